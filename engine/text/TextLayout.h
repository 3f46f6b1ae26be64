#pragma once
// Lays out a UTF-8 text, rich or plain, into positioned glyph quads for the canvas Text and
// TextMesh components. Pure computation on the CPU: the same quads come out with or without a
// renderer. Coordinates are layout units (canvas pixels at scale 1) in the text's rectangle:
// origin at its top-left corner, x right, y down. The renderer draws each quad with the atlas
// page it names, tinting the page's coverage with the quad's colour.
//
// Lines break at "\n" and, when a wrap width is set, at the last space that keeps a line within
// it (a word longer than the width breaks between characters). Spaces where a line wraps are
// dropped; other leading and trailing spaces count toward the line's width and alignment. A
// line is as tall as its largest size needs; lineSpacing scales the distance between lines.
// Text overflows its rectangle freely (no clipping), unless shrinkToFit asks for every size of
// the text (rich-text sizes too) to be scaled down until no word breaks and the lines fit the
// rectangle's height, or the font size reaches minFontSize.
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/text/GlyphSource.h"

namespace eng {

class GlyphCache;

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Upper, Middle, Lower };

struct TextSettings {
    float fontSize = 14;
    Color color = Color::white();
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Upper;
    float lineSpacing = 1;
    float wrapWidth = 0;     // > 0: wrap lines longer than this
    bool richText = true;
    Vec2 rectSize;           // the rectangle the text is aligned in
    float rasterScale = 1;   // screen pixels per layout unit: picks the bitmaps' raster size only
    bool shrinkToFit = false;
    float minFontSize = 0;   // the least size shrinkToFit goes to; 0: half the font size
};

struct GlyphQuad {
    char32_t codePoint = 0;
    GlyphSource source = GlyphSource::Font;
    int page = -1;          // atlas page; -1: no bitmap (the atlas is full), nothing to draw
    Vec2 position;          // top-left corner
    Vec2 size;
    Vec2 uv0, uv1;          // top-left and bottom-right in the page; v = 0 is the page's first row
    Color color;
    float fontSize = 0;
    bool bold = false;      // <b> and <i> are carried for the renderer; the layout is the same
    bool italic = false;
    int line = 0;
};

struct TextLine {
    float x = 0;            // left edge after alignment
    float top = 0;
    float baseline = 0;
    float width = 0;
    float height = 0;       // natural height: ascent + descent + line gap of its largest size
    int firstQuad = 0;
    int quadCount = 0;
};

struct TextBounds {
    float x = 0, y = 0, width = 0, height = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;  // visible glyphs only (no spaces), in text order
    std::vector<TextLine> lines;   // an empty text has no lines; "a\n" has two
    TextBounds bounds;             // the aligned line boxes
    float scale = 1;               // what shrinkToFit scaled every size by (1: unscaled)
    bool wordBroken = false;       // a word too long for the wrap width was broken between characters
    int lineCount() const { return static_cast<int>(lines.size()); }
};

TextLayout layoutText(std::string_view text, const TextSettings& settings, GlyphCache& glyphs);
// The same into an existing layout, reusing its memory (for texts laid out every frame).
void layoutText(std::string_view text, const TextSettings& settings, GlyphCache& glyphs, TextLayout& out);

// The size the text asks for: the width of its widest line unwrapped, and its height with the
// settings' wrap width. Touches no bitmaps.
Vec2 preferredTextSize(std::string_view text, const TextSettings& settings, GlyphCache& glyphs);

}  // namespace eng
