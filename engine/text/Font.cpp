/*
 * Loads TrueType and OpenType fonts through stb_truetype and answers questions about glyphs:
 * index, metrics, kerning, pixel box and coverage bitmap. A font passes from the file checks in
 * load() to fromMemory(), where the table directory is verified before the library parses
 * anything. Metrics are held per em, so one loaded font serves every pixel size and the sized
 * calls only multiply. Failures while loading give a null pointer and a reason in the error text.
 * To draw a glyph, take its box from bitmapBox() first, then pass a buffer of that size to
 * rasterize().
 */
#include "engine/text/Font.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

// stb_truetype is compiled here, once, with internal linkage so it cannot clash with any other
// copy in the process. Its unused functions would warn.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace eng {

namespace {

// 64 MiB, compared with the file size before the buffer is allocated.
constexpr std::uintmax_t MAX_FONT_BYTES = 64u << 20;

// Font files are big-endian: bytes 00 01 00 00 read as 0x00010000. There is no bounds check here,
// so callers must first prove that the bytes exist.
std::uint32_t readU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}
std::uint16_t readU16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

// Checks the sfnt header and table directory before stb_truetype reads anything: every table
// must lie inside the file and the tables the reader needs must exist. Returns the offset of the
// font inside the file (a collection uses its first font) or -1 with the reason.
long checkTableDirectory(const std::vector<std::uint8_t>& b, std::string& reason) {
    const std::size_t size = b.size();
    if (size < 12) {
        reason = "too short to be a font";
        return -1;
    }
    std::size_t offset = 0;
    if (std::memcmp(b.data(), "ttcf", 4) == 0) {
        if (size < 16 || readU32(b, 8) == 0) {
            reason = "damaged font collection header";
            return -1;
        }
        // In a collection, the offset of the first font is stored at byte 12. Both header fields
        // were covered by the 16-byte check, which also keeps size - 12 below from wrapping.
        offset = readU32(b, 12);
        if (offset > size - 12) {
            reason = "font collection points outside the file";
            return -1;
        }
    }
    const std::uint32_t version = readU32(b, offset);
    if (version != 0x00010000 && version != 0x74727565 /* 'true' */ && version != 0x4F54544F /* 'OTTO' */) {
        reason = "not a TrueType or OpenType font (unknown header)";
        return -1;
    }
    const std::size_t tables = readU16(b, offset + 4);
    // The directory is a 12-byte header plus 16 bytes per table, so 10 tables at offset 0 need 172
    // bytes. This check makes the record reads in the loop safe to index.
    if (tables == 0 || offset + 12 + tables * 16 > size) {
        reason = "damaged table directory";
        return -1;
    }
    bool cmap = false, head = false, hhea = false, hmtx = false, loca = false, glyf = false, cff = false;
    for (std::size_t t = 0; t < tables; ++t) {
        const std::size_t rec = offset + 12 + t * 16;
        // Held in 64 bits so that the sum of two 32-bit values cannot wrap and slip past the size
        // check. Table offsets count from the start of the file, also inside a collection.
        const std::uint64_t at = readU32(b, rec + 8), length = readU32(b, rec + 12);
        if (at + length > size) {
            reason = "table '" + std::string(reinterpret_cast<const char*>(&b[rec]), 4) + "' lies outside the file (truncated?)";
            return -1;
        }
        const auto is = [&](const char* tag) { return std::memcmp(&b[rec], tag, 4) == 0; };
        if (is("head")) {
            // Bytes 18 and 19 hold the units per em. Zero is refused because the em scale divides
            // by it.
            if (length < 54 || readU16(b, at + 18) == 0) {
                reason = "damaged 'head' table";
                return -1;
            }
            head = true;
        }
        if (is("hhea")) {
            if (length < 36) {
                reason = "damaged 'hhea' table";
                return -1;
            }
            hhea = true;
        }
        cmap |= is("cmap");
        hmtx |= is("hmtx");
        loca |= is("loca");
        glyf |= is("glyf");
        // Tags are always four bytes, so the trailing space is part of this one.
        cff |= is("CFF ");
    }
    // Outlines may come from either format: glyf needs loca to locate its glyphs, while CFF stands
    // alone.
    if (!cmap || !head || !hhea || !hmtx || !((loca && glyf) || cff)) {
        reason = "a table the reader needs is missing (cmap, head, hhea, hmtx, glyf/loca or CFF)";
        return -1;
    }
    return static_cast<long>(offset);
}

}  // namespace

struct Font::Impl {
    // The library's font info keeps a raw pointer into these bytes, so they must not be resized or
    // replaced while the font lives.
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    // With an error code the filesystem calls report failure through it and do not throw.
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        error = "font file '" + path + "' not found";
        return nullptr;
    }
    if (!fs::is_regular_file(status)) {
        error = "font file '" + path + "' is not a regular file";
        return nullptr;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot read font file '" + path + "': " + ec.message();
        return nullptr;
    }
    if (size == 0) {
        error = "font file '" + path + "' is empty";
        return nullptr;
    }
    if (size > MAX_FONT_BYTES) {
        error = "font file '" + path + "' is too large (" + std::to_string(size) + " bytes)";
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open font file '" + path + "': " + std::strerror(errno);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // Catches a file that shrank after its size was taken, since fewer bytes arrive than were
    // asked for.
    if (in.gcount() != static_cast<std::streamsize>(size)) {
        error = "cannot read font file '" + path + "': short read";
        return nullptr;
    }
    return fromMemory(std::move(bytes), path, error);
}

std::unique_ptr<Font> Font::fromMemory(std::vector<std::uint8_t> bytes, std::string name, std::string& error) {
    std::string reason;
    const long offset = checkTableDirectory(bytes, reason);
    if (offset < 0) {
        error = "font file '" + name + "' is not usable: " + reason;
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    // The bytes go to their lasting owner before the library is initialised, because it stores
    // their address.
    font->impl_->bytes = std::move(bytes);
    stbtt_fontinfo& info = font->impl_->info;
    if (!stbtt_InitFont(&info, font->impl_->bytes.data(), static_cast<int>(offset))) {
        error = "font file '" + name + "' is not usable: the font reader rejected it";
        return nullptr;
    }
    // Moved only here, after the last error message that needs the name.
    font->name_ = std::move(name);
    // Mapping the em to 1 pixel gives 1 / units per em. With 2048 units, an ascent of 1536 becomes
    // 0.75. The sign of the descent is kept as the font stores it.
    font->emScale_ = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font->ascent_ = static_cast<float>(ascent) * font->emScale_;
    font->descent_ = static_cast<float>(descent) * font->emScale_;
    font->lineGap_ = static_cast<float>(gap) * font->emScale_;
    return font;
}

std::vector<std::string> Font::searchFolders() {
    std::vector<std::string> folders;
#ifdef DUSKROVER_SOURCE_DIR
    folders.push_back(std::string(DUSKROVER_SOURCE_DIR) + "/content/fonts");
#endif
    // Relative, so it depends on the working directory of the process.
    folders.push_back("content/fonts");
    folders.push_back("/usr/share/fonts/truetype/dejavu");
    folders.push_back("/usr/share/fonts/dejavu");
    folders.push_back("/usr/share/fonts/TTF");
    folders.push_back("/usr/local/share/fonts");
    return folders;
}

// The first folder holding a regular file of that name wins, so the order of searchFolders() is
// the priority. An absolute file name replaces the folder when the paths are joined and is then
// tested as it stands.
std::string Font::find(std::string_view fileName, std::string& error) {
    namespace fs = std::filesystem;
    std::string looked;
    for (const std::string& folder : searchFolders()) {
        const fs::path candidate = fs::path(folder) / fileName;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
        looked += (looked.empty() ? "" : ", ") + folder;
    }
    error = "font file '" + std::string(fileName) + "' not found (looked in " + looked +
            "); install the package fonts-dejavu-core";
    return {};
}

std::unique_ptr<Font> Font::loadDefault(std::string& error) {
    const std::string path = find(DEFAULT_FILE, error);
    if (path.empty()) return nullptr;
    return load(path, error);
}

int Font::glyphIndex(char32_t codePoint) const {
    // Values beyond the Unicode range map to glyph 0, the font's missing-glyph entry. The limit
    // also keeps the cast to int from going negative.
    if (codePoint > 0x10FFFF) return 0;
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codePoint));
}

bool Font::isEmpty(int glyph) const { return stbtt_IsGlyphEmpty(&impl_->info, glyph) != 0; }

GlyphMetrics Font::glyphMetrics(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    GlyphMetrics m;
    m.advance = static_cast<float>(advance) * emScale_;
    m.bearingX = static_cast<float>(bearing) * emScale_;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Glyphs without an outline, such as a space, keep the default box but still have their
    // advance and bearing.
    if (!isEmpty(glyph) && stbtt_GetGlyphBox(&impl_->info, glyph, &x0, &y0, &x1, &y1)) {
        // Font units grow upwards while top grows downwards, hence the sign change. With 2048
        // units per em, y0 = 0 and y1 = 1024 give top -0.5 and height 0.5.
        m.top = -static_cast<float>(y1) * emScale_;
        m.width = static_cast<float>(x1 - x0) * emScale_;
        m.height = static_cast<float>(y1 - y0) * emScale_;
    }
    return m;
}

float Font::kerning(int leftGlyph, int rightGlyph) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, leftGlyph, rightGlyph)) * emScale_;
}

// Scales the per-em values without rounding: an advance of 0.6 at 16 pixels is 9.6.
GlyphMetrics Font::metricsAt(char32_t codePoint, float pixelSize) const {
    GlyphMetrics m = glyphMetrics(glyphIndex(codePoint));
    m.advance *= pixelSize;
    m.bearingX *= pixelSize;
    m.top *= pixelSize;
    m.width *= pixelSize;
    m.height *= pixelSize;
    return m;
}

float Font::kerningAt(char32_t left, char32_t right, float pixelSize) const {
    return kerning(glyphIndex(left), glyphIndex(right)) * pixelSize;
}

GlyphBitmapBox Font::bitmapBox(int glyph, float pixelSize) const {
    GlyphBitmapBox box;
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (isEmpty(glyph) || !(pixelSize > 0)) return box;
    const float scale = pixelSize * emScale_;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &box.x0, &box.y0, &box.x1, &box.y1);
    return box;
}

// Uses the same scale as bitmapBox(), so a buffer measured there for the same glyph and size fits
// the whole shape. The stride is the distance in bytes between row starts, which lets a glyph be
// drawn straight into a larger image. On unusable sizes the buffer is left untouched.
void Font::rasterize(int glyph, float pixelSize, std::uint8_t* out, int width, int height, int stride) const {
    if (width <= 0 || height <= 0 || !(pixelSize > 0)) return;
    const float scale = pixelSize * emScale_;
    stbtt_MakeGlyphBitmap(&impl_->info, out, width, height, stride, scale, scale, glyph);
}

}  // namespace eng
