/*
 * Follows a world point with a screen image, using the camera's distance along x for its place,
 * size and opacity. set_pos arms it, ManualUpdate runs it each frame until the camera has passed,
 * and xpos_off keeps the point valid when the world is shifted.
 */
#include "game/world/tonnel_spot_controller.h"

#include "engine/content/Registration.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/core/G.h"
#include "game/world/road_builder.h"
#include "game/world/theme_controller.h"

void tonnel_spot_controller::set_pos() {
    if (IM) IM->color = {1, 1, 1, 0};
    gameObject()->setActive(true);
    // The light hangs 5 beyond and 2 above the point the road has reached.
    if (road_builder* B = G::get(&G::BLD)) spot_pos = B->road_pos + eng::Vec3{5, 2, 0};
    if (RT) RT->anchoredPosition = {0, 0};
}

void tonnel_spot_controller::ManualUpdate() {
    eng::Camera* c = G::get(&G::cam);
    if (!c) return;
    const float cx = c->transform()->position().x;
    float t = 0;
    if (spot_pos.x > cx) {
        // Ahead: 0 at 50 before the spot, 1 at it; drawn at its screen point, drawn to the centre
        // over the last stretch.
        t = eng::math::clamp01((cx - spot_pos.x) * 0.02f + 1);
        if (RT) {
            G* g = G::AME;
            const eng::Vec2 at = g ? g->WP2SP(spot_pos) : eng::Vec2{};
            // The pull to the centre starts at t = 0.7, 15 before the spot. At 0.8 it is 0.45, and
            // it is complete at about 0.92, so the image is centred before the camera arrives.
            RT->anchoredPosition = eng::Vec2::lerp(at, {0, 0}, std::min(1.0f, eng::math::clamp01(t - 0.7f) * 4.5f));
            const float s = scale.evaluate(t);
            RT->transform()->setLocalScale({s, s, s});
        }
    } else {
        // Past the spot t falls back from 1, reaching 0.5 at 2.5 and 0 at 5.
        t = eng::math::clamp01(1 - 0.2f * (cx - spot_pos.x));
        if (RT) RT->anchoredPosition = {0, 0};
        if (t <= 0) {
            gameObject()->setActive(false);
            if (theme_controller* TC = G::get(&G::THEME)) TC->set_PS();
        }
    }
    if (IM) {
        const eng::Color fog = eng::RenderSettings::fogColor();
        // The fog only tints a dark grey: each channel runs from 0.15 for black fog to 0.3 for
        // white.
        IM->color = {fog.r * 0.15f + 0.15f, fog.g * 0.15f + 0.15f, fog.b * 0.15f + 0.15f, alpha.evaluate(t)};
    }
}

void tonnel_spot_controller::onDisable() {
    if (IM) IM->color.a = 0;
}

void tonnel_spot_controller::xpos_off() {
    if (road_builder* B = G::get(&G::BLD)) spot_pos.x -= B->xoffset_max;
}

ENG_KIND(tonnel_spot_controller)
