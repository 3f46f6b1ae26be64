// Device services: PNG encoding and decoding, both through libspng.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include <spng.h>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace eng {

// Returns the finished PNG bytes, or an empty vector on any failure, after logging the reason. The
// pixels are checked first, then copied upside down if asked, then encoded into a buffer the
// library allocates.
std::vector<std::uint8_t> Device::encodePng(int width, int height, std::span<const std::uint8_t> rgba,
                                            bool flipVertically) {
    std::vector<std::uint8_t> png;
    if (width <= 0 || height <= 0) {
        Log::error("encodePng: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return png;
    }
    const unsigned long long rowBytes = 4ull * static_cast<unsigned long long>(width);
    const unsigned long long total = rowBytes * static_cast<unsigned long long>(height);
    // The product cannot wrap: two positive ints times 4 stay below 2^64. A 2x3 picture has 8-byte
    // rows and needs exactly 24 bytes; a longer or shorter span is refused, so the row copies
    // below stay inside it.
    if (rowBytes > static_cast<unsigned long long>(std::numeric_limits<int>::max()) || total != rgba.size()) {
        Log::error("encodePng: " + std::to_string(rgba.size()) + " bytes do not match " + std::to_string(width) +
                   "x" + std::to_string(height) + " RGBA8 pixels");
        return png;
    }
    const std::uint8_t* pixels = rgba.data();
    std::vector<std::uint8_t> flipped;
    if (flipVertically) {
        // Flipped into a copy, rows top to bottom as the encoder takes them.
        flipped.resize(rgba.size());
        // With height 3, output rows 0, 1, 2 take source rows 2, 1, 0.
        for (int y = 0; y < height; ++y)
            std::memcpy(flipped.data() + static_cast<size_t>(y) * rowBytes,
                        rgba.data() + static_cast<size_t>(height - 1 - y) * rowBytes, rowBytes);
        pixels = flipped.data();
    }
    // A low zlib level and two cheap row filters: a full-screen picture encodes in a fraction of the
    // time the strongest settings take, at a file of much the same size.
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    // The first error sticks in rc: each later step runs only while rc is 0, so the message below
    // names the step that failed first.
    int rc = ctx ? 0 : SPNG_EMEM;
    if (rc == 0) rc = spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    if (rc == 0) rc = spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 3);
    if (rc == 0) rc = spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_SUB | SPNG_FILTER_CHOICE_UP);
    // Zeroed fields leave the interlace method at 0, meaning no interlacing.
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(width);
    ihdr.height = static_cast<std::uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    if (rc == 0) rc = spng_set_ihdr(ctx.get(), &ihdr);
    // SPNG_FMT_PNG takes the pixels in the layout the header declares, here 8-bit RGBA, so the
    // header must be set before this. Finalizing writes the end chunk, without which the buffer is
    // not a complete file.
    if (rc == 0) rc = spng_encode_image(ctx.get(), pixels, static_cast<size_t>(total), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t size = 0;
    // Ownership of the buffer passes to this function, so destroying the context no longer
    // releases it and both paths below must free it.
    void* out = rc == 0 ? spng_get_png_buffer(ctx.get(), &size, &rc) : nullptr;
    if (rc != 0 || !out) {
        Log::error(std::string("encodePng: encoding failed: ") + spng_strerror(rc));
        std::free(out);
        png.clear();
        return png;
    }
    png.assign(static_cast<const std::uint8_t*>(out), static_cast<const std::uint8_t*>(out) + size);
    std::free(out);
    return png;
}

bool Device::writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba,
                      bool flipVertically) {
    std::vector<std::uint8_t> png = encodePng(width, height, rgba, flipVertically);
    // An empty result means encodePng has already logged why, so nothing is logged again and no
    // file is touched.
    if (png.empty()) return false;
    std::string error;
    if (!writeFileAtomic(path, png, {}, &error)) {
        Log::error("writePng " + path + ": " + error);
        return false;
    }
    return true;
}

namespace {

std::uint32_t bigEndian32(const std::uint8_t* p) {
    // Each byte is widened to unsigned before shifting, since a plain byte would promote to signed
    // int. Bytes 0, 0, 1, 2 give 258.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// Walks the chunk headers before any decoder sees the bytes: every declared length must fit in
// what is left of the file (so nothing is ever allocated for a size the file does not hold), and
// an image-data chunk must carry data.
bool checkChunks(std::span<const std::uint8_t> png, std::string& error) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() < 8 || std::memcmp(png.data(), signature, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    std::size_t at = 8;
    bool first = true;
    while (true) {
        // A chunk takes 12 bytes besides its data: 4 for length, 4 for type and 4 for the
        // checksum. The subtraction cannot wrap, because at never passes the end of the file.
        if (png.size() - at < 12) {
            error = "truncated (no end chunk)";
            return false;
        }
        const std::uint8_t* header = png.data() + at;
        const std::uint32_t length = bigEndian32(header);
        const std::string type(reinterpret_cast<const char*>(header + 4), 4);
        // In a 50-byte file with at = 33, 17 bytes are left and room is 5, so a declared length of
        // 6 is refused.
        const std::size_t room = png.size() - at - 12;
        if (length > room) {
            error = "chunk " + type + " declares " + std::to_string(length) + " bytes but only " +
                    std::to_string(room) + " remain";
            return false;
        }
        if (first && type != "IHDR") {
            error = "does not start with a header chunk";
            return false;
        }
        if (type == "IDAT" && length == 0) {
            error = "empty image-data chunk";
            return false;
        }
        first = false;
        // A 13-byte header chunk moves at from 8 to 33, the start of the next chunk.
        at += 12 + length;
        // The walk succeeds only here; bytes after the end chunk are not looked at. Checksums are
        // left to the decoder.
        if (type == "IEND") return true;
    }
}

}  // namespace

bool Device::decodePng(std::span<const std::uint8_t> png, int& width, int& height, std::vector<std::uint8_t>& rgba,
                       std::string* error, int maxSide) {
    width = height = 0;
    rgba.clear();
    std::string why;
    // Each failure leaves through here, so a caller never sees a size or pixels from a
    // half-finished decode.
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        width = height = 0;
        rgba.clear();
        return false;
    };
    if (!checkChunks(png, why)) return fail(why);

    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(0), spng_ctx_free);
    if (!ctx) return fail("out of memory");
    // No chunk may be larger than the file itself; keep at most a few MB of ancillary chunks.
    spng_set_chunk_limits(ctx.get(), png.size(), 4u << 20);
    // Clamped to 1 before the cast, as a negative maxSide would otherwise become a huge unsigned
    // limit.
    const auto side = static_cast<std::uint32_t>(std::max(maxSide, 1));
    spng_set_image_limits(ctx.get(), side, side);
    int rc = spng_set_png_buffer(ctx.get(), png.data(), png.size());
    spng_ihdr ihdr{};
    if (rc == 0) rc = spng_get_ihdr(ctx.get(), &ihdr);
    // Has to come before the general rc check below, so that a size error gets this message
    // instead of the library's.
    if (rc == SPNG_EWIDTH || rc == SPNG_EHEIGHT || rc == SPNG_EUSER_WIDTH || rc == SPNG_EUSER_HEIGHT ||
        (rc == 0 && (ihdr.width > side || ihdr.height > side)))
        return fail("image larger than " + std::to_string(side) + "x" + std::to_string(side) + " pixels");
    std::size_t bytes = 0;
    // Whatever the file's own color type, the output has 4 bytes per pixel: 2x3 pixels need 24.
    if (rc == 0) rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &bytes);
    if (rc != 0) return fail(spng_strerror(rc));
    rgba.resize(bytes);
    // SPNG_DECODE_TRNS turns a transparency chunk into alpha values; without it such pixels would
    // come out opaque.
    rc = spng_decode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    if (rc != 0) return fail(spng_strerror(rc));
    width = static_cast<int>(ihdr.width);
    height = static_cast<int>(ihdr.height);
    return true;
}

// Reads the file under a size cap and hands it to decodePng. A maxSide of 1024 gives 4 MiB of
// pixels plus 16 MiB of slack, so a cap of 20 MiB.
bool Device::readPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string* error,
                     int maxSide) {
    // A PNG of the largest allowed size, uncompressed, still fits well below this.
    const std::size_t maxBytes = 4ull * maxSide * maxSide + (16u << 20);
    auto bytes = readFile(path, error, nullptr, maxBytes);
    if (!bytes) {
        // decodePng is not reached here, so its promise of zero sizes and no pixels on failure is
        // kept by hand.
        width = height = 0;
        rgba.clear();
        return false;
    }
    return decodePng(*bytes, width, height, rgba, error, maxSide);
}

}  // namespace eng
