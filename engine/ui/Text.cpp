/*
 * Lays out a text and turns its glyphs into screen quads. draw() gets the layout from layout(),
 * which repeats the work only when the text or a setting changed, then maps each glyph through the
 * rectangle and the canvas scale.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng {

TextSettings textSettingsFor(TextAnchor anchor) {
    TextSettings s;
    // Relies on anchors being numbered row by row, three to a row: 5 is below 6, so Middle, and 5
    // % 3 is 2, so Right.
    int a = static_cast<int>(anchor);
    s.vertical = a < 3 ? VerticalAlignment::Upper : (a < 6 ? VerticalAlignment::Middle : VerticalAlignment::Lower);
    int h = a % 3;
    s.horizontal = h == 0 ? HorizontalAlignment::Left : (h == 1 ? HorizontalAlignment::Center : HorizontalAlignment::Right);
    return s;
}

TextSettings Text::settings() const {
    TextSettings s = textSettingsFor(alignment);
    s.fontSize = fontSize;
    s.color = color;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.shrinkToFit = shrinkToFit;
    s.minFontSize = minFontSize;
    if (auto* rt = getComponent<RectTransform>()) {
        s.rectSize = rt->rect().size();
        if (wrap) s.wrapWidth = rt->rect().width;
    }
    return s;
}

static bool sameSettings(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.color == b.color && a.horizontal == b.horizontal && a.vertical == b.vertical &&
           a.lineSpacing == b.lineSpacing && a.wrapWidth == b.wrapWidth && a.richText == b.richText && a.rectSize == b.rectSize &&
           a.rasterScale == b.rasterScale && a.shrinkToFit == b.shrinkToFit && a.minFontSize == b.minFontSize;
}

const TextLayout& Text::layout(CanvasSystem& system) {
    TextSettings s = settings();
    // Part of the compared settings, so a change of canvas scale lays the text out again.
    s.rasterScale = system.drawScale();
    if (!laidOnce_ || laidText_ != text || !sameSettings(s, laidSettings_)) {
        layoutText(text, s, system.glyphs(), layout_);
        laidText_ = text;
        laidSettings_ = s;
        laidOnce_ = true;
    }
    return layout_;
}

// Measures anew on each call, without the cached layout or the raster scale.
Vec2 Text::preferredSize(CanvasSystem& system) { return preferredTextSize(text, settings(), system.glyphs()); }

void Text::draw(CanvasSystem& system, UiDrawList& out) {
    auto* rt = getComponent<RectTransform>();
    if (!rt || text.empty()) return;
    const TextLayout& l = layout(system);
    Mat4 m = rt->localToCanvas();
    const Rect& r = rt->rect();
    float s = system.drawScale();
    Color tint = system.drawTint();
    // Layout space: origin at the rectangle's top-left, y down. Local space: pivot origin, y up.
    auto toScreen = [&](Vec2 p) {
        // Flips y: in a rectangle with x -50, y -10 and height 20, the layout origin (0, 0)
        // becomes local (-50, 10), the top-left corner.
        Vec3 local{r.x + p.x, r.y + r.height - p.y, 0};
        return m.multiplyPoint3x4(local).xy() * s;
    };
    for (const GlyphQuad& g : l.quads) {
        if (g.page < 0) continue;
        UiQuad q;
        glyphCorners(g, toScreen, q.corners, q.uvs);
        q.color = g.color * tint;
        q.texture = UiTexture::GlyphPage;
        q.page = g.page;
        out.quads.push_back(std::move(q));
    }
}

}  // namespace eng
