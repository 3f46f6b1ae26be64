/*
 * Gives a canvas its layout system when it is enabled and works out how many screen pixels one
 * canvas unit covers.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

namespace eng {

void Canvas::onEnable() {
    if (World* w = world()) w->system<CanvasSystem>();
}

float CanvasScaler::scaleFor(Vec2 screen) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms gives a geometric mean: a 1600x600 screen against 800x600 has logs 1 and
    // 0, so a match of 0.5 yields 2^0.5, about 1.41.
    return std::exp2(math::lerp(logW, logH, matchWidthOrHeight));
}

}  // namespace eng

ENG_KIND(eng::Canvas)
ENG_KIND(eng::CanvasScaler)
ENG_KIND(eng::RectTransform)
ENG_KIND(eng::Image)
ENG_KIND(eng::Text)
ENG_KIND(eng::TextMesh)
ENG_KIND(eng::Button)
