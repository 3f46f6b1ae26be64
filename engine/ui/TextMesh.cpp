#include "engine/ui/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasSystem.h"

namespace eng {

const std::vector<TextMesh::WorldQuad>& TextMesh::worldQuads() {
    quads_.clear();
    World* w = world();
    if (!w || text.empty()) return quads_;
    TextSettings s = textSettingsFor(anchor);
    s.fontSize = fontSize;
    s.color = color;
    s.richText = richText;
    layoutText(text, s, w->system<CanvasSystem>().glyphs(), layout_);
    // Anchor the text block on the object's origin: the block's bounds are shifted so that the
    // anchor point of the bounds sits at (0, 0).
    const TextBounds& b = layout_.bounds;
    int a = static_cast<int>(anchor);
    float ax = b.x + b.width * (a % 3) * 0.5f;
    float ay = b.y + b.height * (a / 3) * 0.5f;
    Mat4 m = transform()->localToWorldMatrix();
    auto toWorld = [&](Vec2 p) { return m.multiplyPoint3x4({(p.x - ax) * characterSize, (ay - p.y) * characterSize, 0}); };
    for (const GlyphQuad& g : layout_.quads) {
        if (g.page < 0) continue;
        WorldQuad q;
        glyphCorners(g, toWorld, q.corners, q.uvs);
        q.color = g.color;
        q.page = g.page;
        quads_.push_back(q);
    }
    return quads_;
}

}  // namespace eng
