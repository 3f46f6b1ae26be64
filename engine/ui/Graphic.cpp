#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Image::draw(CanvasSystem& system, UiDrawList& out) {
    auto* rt = getComponent<RectTransform>();
    if (!rt) return;
    Vec2 c[4];
    rt->canvasCorners(c);
    UiQuad q;
    float s = system.drawScale();
    for (int i = 0; i < 4; ++i) q.corners[i] = c[i] * s;
    q.uvs[0] = {0, 1};
    q.uvs[1] = {0, 0};
    q.uvs[2] = {1, 0};
    q.uvs[3] = {1, 1};
    q.color = color * system.drawTint();
    bool plain = sprite.empty() || sprite == "white";
    q.texture = plain ? UiTexture::None : UiTexture::Sprite;
    q.sprite = plain ? std::string() : sprite;
    if (material && material->main_texture) {
        q.texture = UiTexture::Picture;
        q.picture = material->main_texture;
        q.sprite.clear();
        // On the GPU a texture's first row is the picture's bottom one (render textures as drawn,
        // pictures as uploaded), so v grows upwards here.
        q.uvs[0] = {0, 0};
        q.uvs[1] = {0, 1};
        q.uvs[2] = {1, 1};
        q.uvs[3] = {1, 0};
    }
    q.additive = material && material->effectiveBlend() == MaterialBlend::Additive;
    out.quads.push_back(std::move(q));
}

}  // namespace eng
