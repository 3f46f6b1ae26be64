#pragma once
// Interface text: UTF-8, rich text with <size=N> and <color=#RRGGBBAA> tags, line breaks and
// icon-font glyphs, laid out in its RectTransform's rectangle.
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
template <> struct EnumNames<TextAnchor> {
    static std::vector<std::string> names() {
        return {"upper_left", "upper_center", "upper_right", "middle_left", "middle_center", "middle_right", "lower_left", "lower_center", "lower_right"};
    }
};

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool richText = true;
    bool wrap = true;  // wrap at the rectangle's width; false lets lines overflow
    // Scale the text down (to min_font_size at the least; 0: half the font size) rather than
    // break a word or overflow the rectangle's height: for labels whose texts differ in length
    // from one language to another.
    bool shrinkToFit = false;
    float minFontSize = 0;
    template <class V> void fields(V& v) {
        Graphic::fields(v);
        v("text", text)("font_size", fontSize)("alignment", alignment)("line_spacing", lineSpacing)("rich_text", richText)("wrap", wrap);
        v("shrink_to_fit", shrinkToFit)("min_font_size", minFontSize);
    }

    // The layout of the current text in canvas units (origin at the rectangle's top-left, y
    // down), recomputed when the text or its settings changed.
    const TextLayout& layout(CanvasSystem& system);
    Vec2 preferredSize(CanvasSystem& system);
    void draw(CanvasSystem& system, UiDrawList& out) override;

private:
    TextSettings settings() const;
    TextLayout layout_;
    std::string laidText_;
    TextSettings laidSettings_;
    bool laidOnce_ = false;
};

TextSettings textSettingsFor(TextAnchor anchor);

// A laid-out glyph's four corners (lower-left, upper-left, upper-right, lower-right) through a
// mapping from layout space (y down), with the matching atlas coordinates.
template <class Point, class Map>
void glyphCorners(const GlyphQuad& g, Map&& toPoint, Point corners[4], Vec2 uvs[4]) {
    corners[0] = toPoint(Vec2{g.position.x, g.position.y + g.size.y});
    corners[1] = toPoint(g.position);
    corners[2] = toPoint(Vec2{g.position.x + g.size.x, g.position.y});
    corners[3] = toPoint(g.position + g.size);
    uvs[0] = {g.uv0.x, g.uv1.y};
    uvs[1] = g.uv0;
    uvs[2] = {g.uv1.x, g.uv0.y};
    uvs[3] = g.uv1;
}

}  // namespace eng
