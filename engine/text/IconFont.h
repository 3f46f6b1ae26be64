#pragma once
// The game's icon font: a code point per icon, drawn from the shape lists of IconGlyph.h and
// rasterised with anti-aliasing (each pixel's coverage comes from its signed distance to the
// shapes). Icons have metrics like letters: a square em box standing on the line (see
// ICON_BOX_BOTTOM) and an advance of about one em, or none for backdrops.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/IconGlyph.h"

namespace eng {

class IconFont {
public:
    // The built-in icons.
    IconFont();
    // Any other set of icons (later entries with the same code point replace earlier ones).
    explicit IconFont(std::vector<IconGlyph> glyphs);

    const IconGlyph* find(char32_t codePoint) const;
    bool has(char32_t codePoint) const { return find(codePoint) != nullptr; }
    // The icon of that name ("coin", "heart", ...), or null.
    const IconGlyph* findByName(std::string_view name) const;
    const std::vector<IconGlyph>& glyphs() const { return glyphs_; }

    // Metrics in em units, in the same convention as Font::glyphMetrics.
    static GlyphMetrics metrics(const IconGlyph& icon);
    // The icon's bitmap box at a pixel size, relative to the pen on the baseline, y down.
    static GlyphBitmapBox bitmapBox(const IconGlyph& icon, float pixelSize);
    // Writes the coverage of the icon's bitmap box into out (rows stride bytes apart).
    static void rasterize(const IconGlyph& icon, float pixelSize, std::uint8_t* out, int width, int height, int stride);

private:
    std::vector<IconGlyph> glyphs_;
    std::unordered_map<char32_t, std::size_t> byCodePoint_;
};

}  // namespace eng
