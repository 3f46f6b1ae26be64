#pragma once
// The glyphs a text is drawn with: the text font, the icon font on top of it and a fallback box
// under both, and one GlyphAtlas that holds every bitmap, so that the renderer draws any text
// with the pages of one atlas. Which source draws a code point: the icon font when it has the
// code point (its icons replace the letters of the Greek and Coptic block), else the text font,
// else the hollow fallback box.
//
// Metrics are in em units and exact at any size; bitmaps are rasterised on first use at the
// raster size just above the requested pixel size (a small set of sizes, so that many font sizes
// share bitmaps) and scaled to the exact size when placed. Not thread-safe: one thread lays out
// and draws text.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/GlyphSource.h"
#include "engine/text/IconFont.h"

namespace eng {

struct GlyphInfo {
    char32_t codePoint = 0;
    GlyphSource source = GlyphSource::Fallback;
    int fontGlyph = 0;                 // the text font's glyph index (Font source)
    const IconGlyph* icon = nullptr;   // the drawing (Icon and Fallback sources)
    float advance = 0;                 // em units
    bool hasInk = false;               // false for spaces: nothing to draw
    int slot = 0;                      // the cache's bitmap slot
};

// Where a glyph's bitmap lies in the atlas at one raster size.
struct GlyphImage {
    int page = -1;  // -1: nothing to draw (no ink, or the atlas is full)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // The bitmap box relative to the pen on the baseline, y down, in pixels of rasterSize.
    float x0 = 0, y0 = 0, width = 0, height = 0;
    float rasterSize = 0;
};

class GlyphCache {
public:
    static constexpr std::array<float, 20> RASTER_SIZES = {8,  10, 12, 14, 16, 18, 20, 24, 28,  32,
                                                           36, 40, 48, 56, 64, 72, 80, 96, 112, 128};

    // font may be null: then every code point the icon font lacks shows the fallback box.
    explicit GlyphCache(std::shared_ptr<const Font> font, std::shared_ptr<const IconFont> icons = std::make_shared<IconFont>(),
                        GlyphAtlas::Options atlas = {});
    // DejaVu Sans and the built-in icons; null with error set when the font cannot be loaded.
    static std::unique_ptr<GlyphCache> createDefault(std::string& error);

    const Font* font() const { return font_.get(); }
    const IconFont& icons() const { return *icons_; }
    GlyphAtlas& atlas() { return atlas_; }
    const GlyphAtlas& atlas() const { return atlas_; }

    // Line metrics in em units: the text font's, or typical values without one.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }

    const GlyphInfo& glyph(char32_t codePoint);
    // Kerning between two neighbours in em units (text-font pairs only).
    float kerning(const GlyphInfo& left, const GlyphInfo& right);
    // The glyph's bitmap for drawing at pixelSize, packed into the atlas on first use.
    const GlyphImage& image(const GlyphInfo& glyph, float pixelSize);
    static int rasterSizeIndex(float pixelSize);

private:
    GlyphInfo makeGlyph(char32_t codePoint);
    GlyphImage rasterize(const GlyphInfo& glyph, float rasterSize);
    void buildAsciiKerning();

    std::shared_ptr<const Font> font_;
    std::shared_ptr<const IconFont> icons_;
    GlyphAtlas atlas_;
    float ascent_ = 0.93f, descent_ = -0.24f, lineGap_ = 0;

    std::deque<GlyphInfo> glyphs_;
    std::array<std::int32_t, 128> asciiGlyphs_;
    std::unordered_map<char32_t, std::int32_t> otherGlyphs_;
    int fallbackSlot_ = -1;

    std::vector<std::array<std::int32_t, RASTER_SIZES.size()>> slots_;  // per slot and raster size: index into images_
    std::deque<GlyphImage> images_;

    std::vector<float> asciiKerning_;  // 128 x 128, em units, built on first use
    std::unordered_map<std::uint64_t, float> otherKerning_;
    bool warnedFull_ = false;
};

}  // namespace eng
