#include "game/world/water.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registration.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/cam.h"
#include "game/world/road_builder.h"
#include "game/world/road_prt.h"
#include "game/world/theme.h"
#include "game/world/theme_controller.h"

void water::lateUpdate() {
    road_builder* B = G::get(&G::BLD);
    theme_controller* TC = G::get(&G::THEME);
    if (!B || !TC) return;
    eng::Transform* plane = TR ? TR.get() : transform();
    const eng::Vec3 hero = B->reference_point();
    const theme* t = TC->cur_theme();
    const float base = TC->water_lvl + (t ? t->water_y_offset : -1.0f);
    eng::GameObject* top = B->tonnel_top_holderGO.get();
    const bool topShown = top && top->activeSelf();
    const float topX = topShown ? top->transform()->position().x : 0.0f;

    // The level: the lowest nearby road; away from a tunnel never above the theme's water
    // level (its base is set once, then every nearby part may lower it).
    if (!topShown) lowest_p = base;
    for (auto& ref : B->road_prts) {
        road_prt* p = ref.get();
        if (!p) continue;
        const float x = p->transform()->position().x;
        const bool near = x + 15 > hero.x && (!topShown || x - 25 < topX);
        if (near) lowest_p = std::min(lowest_p, p->lowest_point);
    }
    eng::Vec3 pos = plane->position();
    pos.x = hero.x;  // the plane goes along with the ride (it is not parented to the camera rig)
    pos.y = lowest_p - 0.5f;
    plane->setEulerAngles({-90, 0, 0});
    eng::Shader::setGlobalFloat("_WaterWave", std::fmod(eng::Time::time() * 0.01f, 2.0f));

    // The texture scrolls with the backdrop's motion (the world-origin reset moves waterOLD too).
    cam* C = G::get(&G::camS);
    if (eng::Transform* back = C ? C->background.get() : nullptr) {
        const eng::Vec3 bp = back->position();
        eng::Vec3 o = B->waterOFFSET + (bp - B->waterOLD) * waterSCALE;
        o.x -= std::floor(o.x);
        o.z -= std::floor(o.z);
        o.y = 0;
        B->waterOFFSET = o;
        B->waterOLD = bp;
        if (B->waterMAT) B->waterMAT->setTextureOffset("_MainTex", {o.x, o.z});
    }

    // Before the tunnel at the end of a dry road the plane keeps out of sight.
    const theme* oldTheme = TC->old_road ? TC->old_road->THEME.get() : nullptr;
    if (oldTheme && !oldTheme->water_enable && topShown && topX > hero.x) pos.y = hero.y - 500;
    plane->setPosition(pos);
}

ENG_KIND(water)
