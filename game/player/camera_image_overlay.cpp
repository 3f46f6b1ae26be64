/*
 * Derives a material's tint from a phase that enabling sets to 1 and each update lowers to 0 at
 * the least.
 */
#include "game/player/camera_image_overlay.h"

#include "engine/content/Registration.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"

// Phase 0.5 gives (2.5, 2, 3, 1).
eng::Color camera_image_overlay::tint_for(float p) { return {1 + 3 * p, 1 + 2 * p, 1 + 4 * p, 1}; }

void camera_image_overlay::onEnable() {
    phase = 1;
    apply();
}

void camera_image_overlay::update() {
    phase = eng::math::clamp01(phase - eng::Time::unscaledDeltaTime());
    apply();
}

void camera_image_overlay::apply() {
    if (OVERLAYMAT) OVERLAYMAT->setColor("_TintColor", tint_for(phase));
}

ENG_KIND(camera_image_overlay)
