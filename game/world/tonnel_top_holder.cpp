/*
 * Compares the hero's position with the portal's each frame and lets the distance along x trigger
 * everything else. On the way in it stops the weather and then forces the water change through the
 * theme controller, once each per enabling. In between it fades the portal's top and checks the
 * bikes, and it ends by hiding its own object.
 */
#include "game/world/tonnel_top_holder.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/story/player_achives_controller.h"
#include "game/world/obj.h"
#include "game/world/theme_controller.h"

namespace {

const eng::Color kTint{0.75f, 0.75f, 0.75f, 0};

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void tonnel_top_holder::onEnable() {
    // The object is hidden, not destroyed, so both one-time steps must be armed again each time it
    // is shown.
    switch_off_fx = false;
    change_water = false;
    set_tint(0);
}

void tonnel_top_holder::prepare() {
    if (MR) MR->material();
}

void tonnel_top_holder::set_tint(float alpha) {
    if (!MR) return;
    eng::Color c = kTint;
    c.a = alpha;
    MR->material()->setColor("_TintColor", c);
}

void tonnel_top_holder::update() {
    player* pl = G::get(&G::PL);
    eng::Transform* hero = (pl && pl->bikerS) ? pl->bikerS->transform() : nullptr;
    // At a time scale of 1.5 or more the whole update is skipped, the crash check and the hiding
    // included.
    if (!hero || !(eng::Time::timeScale() < 1.5f)) return;
    eng::Transform* top = TR ? TR.get() : transform();
    const eng::Vec3 h = hero->position();
    const eng::Vec3 t = top->position();

    // The weather stops as the hero comes; the water changes once the hero is inside.
    if (!switch_off_fx && t.x < h.x + 15) {
        if (theme_controller* TC = G::get(&G::THEME)) TC->set_PS_off();
        switch_off_fx = true;
    }
    if (!change_water && t.x < h.x - 3) {
        if (theme_controller* TC = G::get(&G::THEME)) TC->set_water(true);
        change_water = true;
    }

    // Seen only from above and close by: the portal's top fades in over a hero flying high.
    set_tint(clamp01(1.2f - 0.075f * std::fabs(h.x - t.x)) * clamp01(0.2f * (h.y - 3 - t.y)));

    // A ridden bike flying into the portal above its opening stops there and its rider dies.
    for (auto& ref : pl->bikes_list) {
        bike* b = ref.get();
        if (!b) continue;
        eng::Transform* btr = b->TR ? b->TR.get() : b->transform();
        const eng::Vec3 bp = btr->position();
        eng::Rigidbody* rb = b->bike_RB.get();
        // The 0.5 stands for the bike's reach ahead of its position. A body that is not kinematic
        // is not being ridden and is left alone.
        if (!(bp.x + 0.5f > t.x) || !rb || !rb->isKinematic() || !(bp.y > t.y + 4.5f)) continue;
        // The stop comes before the protection test, so a protected bike is also held in front of
        // the wall, but its rider lives. ignor_crash_falling cancels that protection.
        btr->setPosition({t.x - 0.5f, bp.y, bp.z});
        if (b->ignor_crash && !b->ignor_crash_falling) continue;
        biker* rider = b->BIKER.get();
        if (!rider) continue;
        if (rider->OBJ) rider->OBJ->change_life(-1, "tonnel_top_holder_crash");
        // The screen effects and the shake belong to the hero alone; other riders just die.
        if (rider == pl->bikerS.get()) {
            if (pl->PAC) pl->PAC->clear_back_wheel();
            if (G* g = G::AME) {
                g->add_effect("screen_hit", rider->transform()->position(), 1);
                g->add_effect("screen_hit", rider->transform()->position(), 1);
            }
            if (!b->autopilot)
                if (cam* c = G::get(&G::camS)) c->cam_shake = 1;
        }
        rider->KILL();
    }

    if (t.x < h.x - 5) gameObject()->setActive(false);
}

ENG_KIND(tonnel_top_holder)
