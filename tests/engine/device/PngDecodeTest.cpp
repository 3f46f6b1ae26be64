// PNG decoding: every colour type and bit depth comes out as the same RGBA8, and files whose
// chunk headers lie about their sizes are refused before decoding.
#include <gtest/gtest.h>

#include <spng.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "engine/device/Device.h"
#include "tests/engine/device/TempDir.h"

using eng::Device;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Encodes raw scanline data with libspng (the decoder's own library, writing the format).
Bytes encode(const spng_ihdr& ihdr, const Bytes& raw, const spng_plte* plte = nullptr, const spng_trns* trns = nullptr) {
    // The context owns the encoder's state and goes away with the unique_ptr on return, but the
    // finished PNG is handed over separately and needs its own free().
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // The libspng setters take pointers to non-const structs, so the const arguments are copied
    // into locals first.
    spng_ihdr h = ihdr;
    spng_set_ihdr(ctx.get(), &h);
    spng_plte p{};
    spng_trns t{};
    if (plte) spng_set_plte(ctx.get(), &(p = *plte));
    if (trns) spng_set_trns(ctx.get(), &(t = *trns));
    // The pixels must already be in the header's own colour type and depth, with each row padded
    // to whole bytes, because SPNG_FMT_PNG asks for no colour conversion. A wrong size shows up
    // here as an error code.
    int rc = spng_encode_image(ctx.get(), raw.data(), raw.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    EXPECT_EQ(rc, 0) << spng_strerror(rc);
    std::size_t size = 0;
    int error = 0;
    // The caller owns this malloc'd buffer from here on, so it is copied into the vector and then
    // released with free(), not delete.
    void* buffer = spng_get_png_buffer(ctx.get(), &size, &error);
    Bytes out(static_cast<std::uint8_t*>(buffer), static_cast<std::uint8_t*>(buffer) + size);
    std::free(buffer);
    return out;
}

// Packs one row of samples of `bits` bits each, most significant first (PNG's order).
void packRow(Bytes& out, const std::vector<unsigned>& samples, int bits) {
    // Two bytes per sample never leave a partly filled byte, so this depth needs no accumulator.
    if (bits == 16) {
        for (unsigned v : samples) {
            out.push_back(static_cast<std::uint8_t>(v >> 8));
            out.push_back(static_cast<std::uint8_t>(v));
        }
        return;
    }
    unsigned acc = 0;
    int used = 0;
    for (unsigned v : samples) {
        acc = (acc << bits) | v;
        used += bits;
        // The test for exactly 8 works because the depths that get here (1, 2, 4 and 8) divide 8.
        // A 3-bit sample would step from 6 to 9 and miss it.
        if (used == 8) {
            out.push_back(static_cast<std::uint8_t>(acc));
            acc = 0;
            used = 0;
        }
    }
    // PNG rows start on a byte boundary, so a short tail is moved to the high bits and padded with
    // zeros. The 1-bit row 0,1,0,1,0 leaves acc = 01010 with 5 bits used, and the shift by 3
    // writes 0x50.
    if (used) out.push_back(static_cast<std::uint8_t>(acc << (8 - used)));
}

// Five pixels take 5, 10 or 20 bits at depths 1, 2 and 4, so rows at those depths end in the
// middle of a byte and exercise the padding.
constexpr int W = 5, H = 3;

// The reference picture: levels 0..3 per channel, so that every bit depth can hold it exactly.
std::array<unsigned, 4> level(int x, int y) {
    // The channels follow different formulas, so swapped channels or axes change the result: pixel
    // (2, 1) is {2, 3, 1, 3}.
    return {unsigned(x % 4), unsigned((x + y) % 4), unsigned(y % 4), unsigned((x * y + 1) % 4)};
}

// Spreads the levels 0..3 over the full range of a depth. The division is exact for even depths,
// whose maximum is a multiple of 3: level 2 is 2, 10, 170 and 43690 at 2, 4, 8 and 16 bits. The
// high byte of 43690 is again 170, so a 16-bit file must decode to the same 8-bit value.
unsigned scaled(unsigned lvl, int bits) { return lvl * ((1u << bits) - 1) / 3; }

struct Case {
    const char* name;
    std::uint8_t colorType;
    std::uint8_t bits;
    bool gray;   // the picture reduced to gray (channel 0)
    bool alpha;  // the file carries the alpha levels
};

}  // namespace

TEST(PngDecode, EveryColourTypeAndDepthGivesTheSameRgba) {
    // PNG allows depths below 8 only for gray and palette images. One-bit gray is left out because
    // it cannot hold four levels; the palette test covers that depth.
    const Case cases[] = {
        {"gray 2", SPNG_COLOR_TYPE_GRAYSCALE, 2, true, false},
        {"gray 4", SPNG_COLOR_TYPE_GRAYSCALE, 4, true, false},
        {"gray 8", SPNG_COLOR_TYPE_GRAYSCALE, 8, true, false},
        {"gray 16", SPNG_COLOR_TYPE_GRAYSCALE, 16, true, false},
        {"gray+alpha 8", SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 8, true, true},
        {"gray+alpha 16", SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 16, true, true},
        {"rgb 8", SPNG_COLOR_TYPE_TRUECOLOR, 8, false, false},
        {"rgb 16", SPNG_COLOR_TYPE_TRUECOLOR, 16, false, false},
        {"rgba 8", SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, false, true},
        {"rgba 16", SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 16, false, true},
    };
    // The raw rows are the same in both rounds and only the header flag changes, so the decoder
    // has to put interlaced pixels back in plain row order.
    for (bool interlaced : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (interlaced ? " interlaced" : ""));
            Bytes raw;
            for (int y = 0; y < H; ++y) {
                std::vector<unsigned> row;
                for (int x = 0; x < W; ++x) {
                    auto l = level(x, y);
                    // Samples are interleaved by pixel: one gray or three colour samples, then
                    // alpha if the file has it.
                    for (int ch = 0; ch < (c.gray ? 1 : 3); ++ch) row.push_back(scaled(l[ch], c.bits));
                    if (c.alpha) row.push_back(scaled(l[3], c.bits));
                }
                packRow(raw, row, c.bits);
            }
            ASSERT_EQ(raw.size() % H, 0u);
            spng_ihdr ihdr{W, H, c.bits, c.colorType, 0, 0, std::uint8_t(interlaced ? 1 : 0)};
            Bytes png = encode(ihdr, raw);
            int w = 0, h = 0;
            Bytes rgba;
            std::string error;
            ASSERT_TRUE(Device::decodePng(png, w, h, rgba, &error)) << error;
            ASSERT_EQ(w, W);
            ASSERT_EQ(h, H);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    auto l = level(x, y);
                    // The output is tightly packed, four bytes per pixel and row after row,
                    // whatever the file's own layout was.
                    const std::uint8_t* p = &rgba[(y * W + x) * 4];
                    // The expected value is computed at 8 bits for every source depth. Gray files
                    // must repeat channel 0 in red, green and blue.
                    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(p[ch], scaled(l[c.gray ? 0 : ch], 8)) << x << "," << y;
                    EXPECT_EQ(p[3], c.alpha ? scaled(l[3], 8) : 255u) << x << "," << y;
                }
        }
    }
}

TEST(PngDecode, PaletteAndTransparencyKeys) {
    // A 1-, 2-, 4- and 8-bit palette with per-entry alpha: the first four entries are used.
    spng_plte plte{};
    plte.n_entries = 4;
    const std::uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
    for (int i = 0; i < 4; ++i) plte.entries[i] = {colours[i][0], colours[i][1], colours[i][2], 0};
    spng_trns trns{};
    trns.n_type3_entries = 3;
    trns.type3_alpha[0] = 0;
    trns.type3_alpha[1] = 128;
    trns.type3_alpha[2] = 255;  // entry 3 has no alpha entry: opaque
    for (std::uint8_t bits : {1, 2, 4, 8}) {
        SCOPED_TRACE(int(bits));
        // A 1-bit index reaches only entries 0 and 1, so the pixels and the palette are cut down
        // to two entries for that depth.
        const unsigned entries = bits == 1 ? 2 : 4;
        Bytes raw;
        for (int y = 0; y < H; ++y) {
            std::vector<unsigned> row;
            for (int x = 0; x < W; ++x) row.push_back(unsigned(x + y) % entries);
            packRow(raw, row, bits);
        }
        spng_ihdr ihdr{W, H, bits, SPNG_COLOR_TYPE_INDEXED, 0, 0, 0};
        spng_plte p = plte;
        p.n_entries = entries;
        spng_trns t = trns;
        // The transparency list may not be longer than the palette: two entries at 1 bit, three
        // otherwise.
        t.n_type3_entries = std::min(3u, entries);
        Bytes png = encode(ihdr, raw, &p, &t);
        int w = 0, h = 0;
        Bytes rgba;
        std::string error;
        ASSERT_TRUE(Device::decodePng(png, w, h, rgba, &error)) << error;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const unsigned i = unsigned(x + y) % entries;
                const std::uint8_t* px = &rgba[(y * W + x) * 4];
                EXPECT_EQ(px[0], colours[i][0]);
                EXPECT_EQ(px[1], colours[i][1]);
                EXPECT_EQ(px[2], colours[i][2]);
                // Index 3 lies past the three alpha entries, so its expected 255 is written out
                // instead of being read from the zero-filled rest of the array.
                EXPECT_EQ(px[3], i < 3 ? trns.type3_alpha[i] : 255);
            }
    }

    // A gray key colour becomes transparent, every other level stays opaque.
    Bytes raw = {0, 7, 200, 7};
    spng_ihdr ihdr{4, 1, 8, SPNG_COLOR_TYPE_GRAYSCALE, 0, 0, 0};
    spng_trns key{};
    key.gray = 7;
    Bytes png = encode(ihdr, raw, nullptr, &key);
    int w = 0, h = 0;
    Bytes rgba;
    ASSERT_TRUE(Device::decodePng(png, w, h, rgba));
    // The key colour changes only alpha; the gray value 7 stays in the colour channels.
    EXPECT_EQ(rgba, (Bytes{0, 0, 0, 255, 7, 7, 7, 0, 200, 200, 200, 255, 7, 7, 7, 0}));
}

namespace {

// The CRC-32 that PNG chunks carry, computed bit by bit. The mask 0 - (c & 1) is all ones when the
// low bit is set and zero otherwise, so the polynomial is applied without a branch.
std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Big-endian, as PNG stores its integers: 100000 becomes 00 01 86 A0.
void put32(Bytes& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// A chunk with the given declared length (which may differ from the data it carries).
void chunk(Bytes& out, const char* type, const Bytes& data, std::uint32_t declared) {
    put32(out, declared);
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    // The checksum covers the type and the data actually written, not the length, so a false
    // length is the chunk's only defect.
    put32(out, crc32(body.data(), body.size()));
}
void chunk(Bytes& out, const char* type, const Bytes& data) { chunk(out, type, data, std::uint32_t(data.size())); }

// Splits a PNG into its chunks (type, data) after the signature.
std::vector<std::pair<std::string, Bytes>> chunksOf(const Bytes& png) {
    std::vector<std::pair<std::string, Bytes>> out;
    // Starts after the 8-byte signature. Each chunk adds 12 bytes to its data: length, type and
    // CRC. The length is used unchecked, so the input must be well formed, as encode() produces
    // it.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::uint32_t n = (std::uint32_t(png[at]) << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
        out.emplace_back(std::string(png.begin() + at + 4, png.begin() + at + 8),
                         Bytes(png.begin() + at + 8, png.begin() + at + 8 + n));
        at += 12 + n;
    }
    return out;
}

// Lengths and checksums are computed afresh, so a test can edit chunk data and still get a
// consistent file.
Bytes rebuild(const std::vector<std::pair<std::string, Bytes>>& chunks) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (const auto& [type, data] : chunks) chunk(out, type.c_str(), data);
    return out;
}

}  // namespace

TEST(PngDecode, RefusesChunkLengthsThatDoNotFitTheFile) {
    Bytes raw(4 * 4 * 3, 90);
    const Bytes good = encode(spng_ihdr{4, 4, 8, SPNG_COLOR_TYPE_TRUECOLOR, 0, 0, 0}, raw);
    auto chunks = chunksOf(good);
    ASSERT_TRUE(chunks.size() >= 3 && chunks[0].first == "IHDR" && chunks[1].first == "IDAT");
    int w = 0, h = 0;
    Bytes rgba;
    std::string error;
    // Shows that the unedited file decodes, and leaves w, h and rgba filled, so the checks after
    // the next refusal prove that it resets them.
    ASSERT_TRUE(Device::decodePng(good, w, h, rgba, &error)) << error;

    // An image-data chunk that claims 2 GiB in a file of under a hundred bytes.
    Bytes huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    chunk(huge, "IHDR", chunks[0].second);
    // 0x7FFFFFF0 is the 2147483632 expected in the message. It is still below PNG's own limit of
    // 2^31 - 1 for a chunk length.
    chunk(huge, "IDAT", chunks[1].second, 0x7FFFFFF0u);
    chunk(huge, "IEND", {});
    EXPECT_FALSE(Device::decodePng(huge, w, h, rgba, &error));
    EXPECT_NE(error.find("IDAT declares 2147483632 bytes"), std::string::npos) << error;
    EXPECT_TRUE(rgba.empty());
    EXPECT_EQ(w, 0);

    // An empty image-data chunk before the real one.
    auto withEmpty = chunks;
    withEmpty.insert(withEmpty.begin() + 1, {"IDAT", {}});
    EXPECT_FALSE(Device::decodePng(rebuild(withEmpty), w, h, rgba, &error));
    EXPECT_NE(error.find("empty image-data chunk"), std::string::npos) << error;

    // Cut anywhere: refused with a reason, never a crash.
    for (std::size_t n : {std::size_t(0), std::size_t(7), std::size_t(20), good.size() / 2, good.size() - 1}) {
        // Cleared on each round, so a message left by an earlier refusal cannot pass for this one.
        error.clear();
        EXPECT_FALSE(Device::decodePng(std::span(good.data(), n), w, h, rgba, &error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

TEST(PngDecode, RefusesImagesBeyondTheTextureLimit) {
    // The header claims 100000 × 100000 pixels over a tiny image-data chunk.
    Bytes raw(4 * 4 * 3, 90);
    auto chunks = chunksOf(encode(spng_ihdr{4, 4, 8, SPNG_COLOR_TYPE_TRUECOLOR, 0, 0, 0}, raw));
    Bytes& ihdr = chunks[0].second;
    const Bytes side = {0x00, 0x01, 0x86, 0xA0};  // 100000
    // IHDR data begins with the width and then the height, four bytes each; the other header
    // fields keep their valid values.
    std::copy(side.begin(), side.end(), ihdr.begin());
    std::copy(side.begin(), side.end(), ihdr.begin() + 4);
    int w = 0, h = 0;
    Bytes rgba;
    std::string error;
    EXPECT_FALSE(Device::decodePng(rebuild(chunks), w, h, rgba, &error));
    EXPECT_NE(error.find("larger than 4096x4096"), std::string::npos) << error;

    // The limit is the caller's: a 5-pixel-wide image is refused below 5 and read at 5.
    Bytes wide = encode(spng_ihdr{5, 1, 8, SPNG_COLOR_TYPE_GRAYSCALE, 0, 0, 0}, Bytes(5, 1));
    // The last argument bounds each side and is inclusive: width 5 fails against 4 although the
    // height is 1, and passes against 5.
    EXPECT_FALSE(Device::decodePng(wide, w, h, rgba, &error, 4));
    EXPECT_TRUE(Device::decodePng(wide, w, h, rgba, &error, 5)) << error;

    // The file reader names a missing file.
    test::TempDir tmp;
    // The folder has just been created and is empty, so the file is certain to be missing.
    EXPECT_FALSE(Device::readPng(tmp.file("none.png"), w, h, rgba, &error));
    EXPECT_NE(error.find("none.png"), std::string::npos) << error;
}
