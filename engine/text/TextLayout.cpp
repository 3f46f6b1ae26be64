/*
 * Turns a text into broken, aligned lines and positioned quads. compute() runs the whole path: it
 * cleans the settings, lets fitLines() build items and break them into spans, once or at several
 * shrinking scales, then walks the final spans to align lines and place quads. Spans are index
 * ranges into the items, and items index the styles, so the scratch lists belong together and must
 * come from the same pass. Item metrics already include font size and scale; later steps only add
 * them up.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/GlyphCache.h"
#include "engine/text/RichText.h"

namespace eng {

namespace {

enum class ItemKind : unsigned char { Glyph, Space, Break };

// One character ready for line breaking: its glyph, its advance and the kerning before it, in
// layout units.
struct Item {
    // Null only for Break items. It is held while further glyphs are looked up, so the cache must
    // keep its glyph entries in place until the layout is done.
    const GlyphInfo* glyph = nullptr;
    float advance = 0;
    float kern = 0;   // applied only when the previous item is on the same line
    float size = 0;
    std::uint32_t style = 0;
    ItemKind kind = ItemKind::Glyph;
};

// Half-open range of items on one line. Breaks and the spaces dropped at a wrap lie between one
// span's end and the next span's begin.
struct LineSpan {
    std::size_t begin = 0, end = 0;
    float width = 0;
    float size = 0;
};

// Working memory kept between calls so that laying out a text every frame allocates nothing.
struct Scratch {
    std::vector<StyledChar> chars;
    std::vector<TextStyle> styles;
    std::vector<Item> items;
    std::vector<LineSpan> lines;
};

// One per thread, and overwritten by every compute() call, so nothing may keep references into it
// afterwards.
thread_local Scratch scratch;

constexpr int TAB_SPACES = 4;

TextSettings sanitized(const TextSettings& in) {
    TextSettings s = in;
    // The negated comparison also catches NaN, and isfinite catches infinity.
    if (!(s.fontSize > 0) || !std::isfinite(s.fontSize)) s.fontSize = 0;
    if (!std::isfinite(s.lineSpacing)) s.lineSpacing = 1;
    if (!(s.wrapWidth > 0) || !std::isfinite(s.wrapWidth)) s.wrapWidth = 0;
    if (!std::isfinite(s.rectSize.x)) s.rectSize.x = 0;
    if (!std::isfinite(s.rectSize.y)) s.rectSize.y = 0;
    if (!(s.rasterScale > 0) || !std::isfinite(s.rasterScale)) s.rasterScale = 1;
    if (!(s.minFontSize > 0) || !std::isfinite(s.minFontSize)) s.minFontSize = 0;
    return s;
}

// scale multiplies every size of the text: the font size and the rich-text sizes alike.
void buildItems(std::string_view text, const TextSettings& settings, GlyphCache& glyphs, float scale, Scratch& s) {
    TextStyle base;
    base.size = settings.fontSize;
    base.color = settings.color;
    parseRichText(text, settings.richText, base, s.chars, s.styles);
    // Scaling the styles rather than the items carries the factor into advances, kerning, line
    // heights and raster sizes alike. The parse above starts from the unscaled size, so repeated
    // passes do not compound it.
    if (scale != 1)
        for (TextStyle& style : s.styles) style.size *= scale;
    s.items.clear();
    const GlyphInfo* previous = nullptr;
    float previousSize = -1;
    for (const StyledChar& c : s.chars) {
        const float size = s.styles[c.style].size;
        if (c.codePoint == '\n') {
            // The Break keeps its size because an empty line has no other item to take its height
            // from.
            s.items.push_back({nullptr, 0, 0, size, c.style, ItemKind::Break});
            previous = nullptr;
            continue;
        }
        if (c.codePoint == '\t') {
            const GlyphInfo& space = glyphs.glyph(' ');
            // A tab has a fixed width and does not snap to tab stops: with a space advance of 0.25
            // at size 20 it takes 20 units. As a Space it also allows a wrap after it.
            s.items.push_back({&space, space.advance * size * TAB_SPACES, 0, size, c.style, ItemKind::Space});
            previous = nullptr;
            continue;
        }
        // Other control characters (including "\r" of "\r\n") take no room and draw nothing.
        if (c.codePoint < 0x20 || (c.codePoint >= 0x7F && c.codePoint < 0xA0)) continue;
        const GlyphInfo& g = glyphs.glyph(c.codePoint);
        // A pair is kerned only at equal sizes; a change of colour alone keeps the kerning.
        // Skipped control characters leave previous as it was, so the glyphs around them still
        // kern.
        const float kern = previous && previousSize == size ? glyphs.kerning(*previous, g) * size : 0;
        s.items.push_back({&g, g.advance * size, kern, size, c.style, c.codePoint == ' ' ? ItemKind::Space : ItemKind::Glyph});
        previous = &g;
        previousSize = size;
    }
}

// The first item's kerning is left out, since its partner is not on this line.
float measure(const std::vector<Item>& items, std::size_t begin, std::size_t end) {
    float width = 0;
    for (std::size_t k = begin; k < end; ++k) width += (k == begin ? 0 : items[k].kern) + items[k].advance;
    return width;
}

float largestSize(const std::vector<Item>& items, std::size_t begin, std::size_t end, float emptySize) {
    if (begin >= end) return emptySize;
    float size = 0;
    for (std::size_t k = begin; k < end; ++k) size = std::max(size, items[k].size);
    return size;
}

// Returns whether a word had to be broken between characters.
bool breakLines(const std::vector<Item>& items, float wrapWidth, std::vector<LineSpan>& lines) {
    lines.clear();
    bool wordBroken = false;
    const std::size_t n = items.size();
    std::size_t begin = 0;
    float x = 0;
    // An index of n stands for no space.
    std::size_t lastSpace = n;  // none on this line
    for (std::size_t i = 0; i < n; ++i) {
        const Item& item = items[i];
        if (item.kind == ItemKind::Break) {
            lines.push_back({begin, i, measure(items, begin, i), largestSize(items, begin, i, item.size)});
            begin = i + 1;
            x = 0;
            lastSpace = n;
            continue;
        }
        // Follows the same kerning rule as measure(), so the wrap test and the stored width agree.
        const float step = (i == begin ? 0 : item.kern) + item.advance;
        // Only glyphs trigger a wrap; spaces may run past the width. Requiring i > begin puts at
        // least one item on each wrapped line, without which a glyph wider than wrapWidth would be
        // retried forever.
        if (item.kind == ItemKind::Glyph && wrapWidth > 0 && x + step > wrapWidth && i > begin) {
            // Wrap at the last run of spaces that follows some glyph on this line, dropping the
            // spaces; without one, break between characters.
            std::size_t end = i, next = i;
            // For "ab  cd" with d overflowing at i = 5, lastSpace is 3 and runStart becomes 2: the
            // line is items 0 to 1 and the next one starts at 4, the c.
            if (lastSpace != n) {
                std::size_t runStart = lastSpace;
                while (runStart > begin && items[runStart - 1].kind == ItemKind::Space) --runStart;
                // A run that reaches the line's start has no glyph before it, and wrapping there
                // would give an empty line, so the break stays at i.
                if (runStart > begin) {
                    end = runStart;
                    next = lastSpace + 1;
                }
            }
            // A wrap at spaces always ends before i, so end == i means a split between characters.
            wordBroken = wordBroken || end == i;
            lines.push_back({begin, end, measure(items, begin, end), largestSize(items, begin, end, item.size)});
            begin = next;
            x = 0;
            lastSpace = n;
            i = next - 1;  // lay out the carried word again from the new line's start
            continue;
        }
        if (item.kind == ItemKind::Space) lastSpace = i;
        x += step;
    }
    // Closes the last line, even an empty one after a final Break: "a\n" gives a second line with
    // the Break's size. No items give no lines.
    if (n > 0) {
        const float emptySize = items.back().size;
        lines.push_back({begin, n, measure(items, begin, n), largestSize(items, begin, n, emptySize)});
    }
    return wordBroken;
}

// A line wider than the rectangle gets a negative offset: width 140 in 100 gives -20 centred and
// -40 right-aligned.
float alignX(HorizontalAlignment a, float rectWidth, float width) {
    switch (a) {
        case HorizontalAlignment::Left: return 0;
        case HorizontalAlignment::Center: return (rectWidth - width) * 0.5f;
        case HorizontalAlignment::Right: return rectWidth - width;
    }
    return 0;
}

float alignY(VerticalAlignment a, float rectHeight, float height) {
    switch (a) {
        case VerticalAlignment::Upper: return 0;
        case VerticalAlignment::Middle: return (rectHeight - height) * 0.5f;
        case VerticalAlignment::Lower: return rectHeight - height;
    }
    return 0;
}

// The last line counts at its natural height, as no line follows it. With lineHeight 1.2, two
// lines of size 10 and spacing 1.5 the block is 18 + 12 = 30.
float blockHeightOf(const std::vector<LineSpan>& lines, float lineHeight, float lineSpacing) {
    float height = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) height += lineHeight * lines[i].size * (i + 1 < lines.size() ? lineSpacing : 1.0f);
    return height;
}

// Breaks the text into lines at the largest scale (1 at most) at which it fits, when asked to
// shrink; returns the scale and whether a word stayed broken.
float fitLines(std::string_view text, const TextSettings& settings, GlyphCache& glyphs, float lineHeight, Scratch& s, bool& wordBroken) {
    float scale = 1;
    // The lowest scale allowed: minimum 10 for font size 20 gives 0.5. Without shrinking it is 1,
    // so the loop below ends after one pass.
    const float least = !settings.shrinkToFit || !(settings.fontSize > 0)
                            ? 1.0f
                            : (settings.minFontSize > 0 ? std::min(1.0f, settings.minFontSize / settings.fontSize) : 0.5f);
    for (;;) {
        buildItems(text, settings, glyphs, scale, s);
        wordBroken = breakLines(s.items, settings.wrapWidth, s.lines);
        const bool tooTall = settings.rectSize.y > 0 && blockHeightOf(s.lines, lineHeight, settings.lineSpacing) > settings.rectSize.y;
        // At the least scale the result is accepted even if it does not fit; wordBroken then stays
        // true when a word is still split.
        if ((!wordBroken && !tooTall) || scale <= least) return scale;
        // Clamping to least makes the last step land exactly on it, which the exit test relies on.
        scale = std::max(least, scale - 0.05f);  // steps of 5 % of the size: a few passes at most
    }
}

// Lays out the text; with place false only the lines and bounds are computed (no bitmaps).
void compute(std::string_view text, const TextSettings& raw, GlyphCache& glyphs, bool place, TextLayout& out) {
    const TextSettings settings = sanitized(raw);
    Scratch& s = scratch;
    const float ascent = glyphs.ascent();
    // Font metrics per unit of font size; descent is subtracted, so it is expected to be negative
    // below the baseline.
    const float lineHeight = glyphs.ascent() - glyphs.descent() + glyphs.lineGap();
    out.scale = fitLines(text, settings, glyphs, lineHeight, s, out.wordBroken);

    // Clearing keeps the capacity, so a reused layout need not allocate again.
    out.quads.clear();
    out.lines.clear();
    const float blockHeight = blockHeightOf(s.lines, lineHeight, settings.lineSpacing);

    float top = alignY(settings.vertical, settings.rectSize.y, blockHeight);
    // These bounds stand for a text without lines: zero width at the aligned position, such as x =
    // 50 when centred in a width of 100.
    out.bounds = {alignX(settings.horizontal, settings.rectSize.x, 0), top, 0, blockHeight};
    float left = 1e30f, right = -1e30f;
    for (std::size_t l = 0; l < s.lines.size(); ++l) {
        const LineSpan& span = s.lines[l];
        TextLine line;
        line.x = alignX(settings.horizontal, settings.rectSize.x, span.width);
        line.top = top;
        line.baseline = top + ascent * span.size;
        line.width = span.width;
        line.height = lineHeight * span.size;
        line.firstQuad = static_cast<int>(out.quads.size());
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
        float pen = line.x;
        for (std::size_t k = span.begin; k < span.end; ++k) {
            const Item& item = s.items[k];
            if (k != span.begin) pen += item.kern;
            // Measuring stops here before any image is requested. Spaces and inkless glyphs skip
            // the quad too but still move the pen.
            if (place && item.kind == ItemKind::Glyph && item.glyph->hasInk && item.size > 0) {
                const GlyphImage& image = glyphs.image(*item.glyph, item.size * settings.rasterScale);
                if (image.width > 0) {
                    const TextStyle& style = s.styles[item.style];
                    // Divides by the size the bitmap really has, which need not be the requested
                    // one. For size 20 and a bitmap rastered at 40 the factor is 0.5, turning
                    // bitmap pixels into layout units.
                    const float scale = item.size / image.rasterSize;
                    GlyphQuad q;
                    q.codePoint = item.glyph->codePoint;
                    q.source = item.glyph->source;
                    q.page = image.page;
                    q.position = {pen + image.x0 * scale, line.baseline + image.y0 * scale};
                    q.size = {image.width * scale, image.height * scale};
                    q.uv0 = {image.u0, image.v0};
                    q.uv1 = {image.u1, image.v1};
                    q.color = style.color;
                    q.fontSize = item.size;
                    q.bold = style.bold;
                    q.italic = style.italic;
                    q.line = static_cast<int>(l);
                    out.quads.push_back(q);
                }
            }
            pen += item.advance;
        }
        line.quadCount = static_cast<int>(out.quads.size()) - line.firstQuad;
        out.lines.push_back(line);
        // Spacing moves only the next line's top; line.height stays natural. This must match
        // blockHeightOf(), or vertical alignment would drift.
        top += line.height * settings.lineSpacing;
    }
    if (!out.lines.empty()) {
        out.bounds.x = left;
        out.bounds.width = right - left;
    }
}

}  // namespace

void layoutText(std::string_view text, const TextSettings& settings, GlyphCache& glyphs, TextLayout& out) {
    compute(text, settings, glyphs, true, out);
}

TextLayout layoutText(std::string_view text, const TextSettings& settings, GlyphCache& glyphs) {
    TextLayout out;
    compute(text, settings, glyphs, true, out);
    return out;
}

Vec2 preferredTextSize(std::string_view text, const TextSettings& settings, GlyphCache& glyphs) {
    // The size the text asks for is its unshrunk one.
    TextLayout measured;
    TextSettings natural = settings;
    natural.shrinkToFit = false;
    TextSettings unwrapped = natural;
    unwrapped.wrapWidth = 0;
    compute(text, unwrapped, glyphs, false, measured);
    const float width = measured.bounds.width;
    // The second pass overwrites measured, which is why the unwrapped width was saved first.
    // Without a wrap width the first pass already has the right height.
    if (natural.wrapWidth > 0) compute(text, natural, glyphs, false, measured);
    return {width, measured.bounds.height};
}

}  // namespace eng
