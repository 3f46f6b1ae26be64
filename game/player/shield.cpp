/*
 * Turns the shield perk's value into a whole count and moves the parts by it. update_shields
 * compares the new count with the old one, so flash and sound come only with a change; lateUpdate
 * then spaces the parts by that count and follows the bike.
 */
#include "game/player/shield.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"

namespace {
bike* hero_bike() {
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    return hero ? hero->BIKE.get() : nullptr;
}
}  // namespace

void shield::update_shields() {
    game_state* gs = G::get(&G::GSTATE);
    game_state::_player_perks* perk = gs ? gs->player_perks_shield : nullptr;
    const int old = shields_count;
    shields_count = eng::math::roundToInt(perk ? perk->perk_greater : 0.0f);
    // A perk value of 3.6 rounds to 4, so the count and the perk both become 3.
    if (shields_count >= 4) {
        if (perk) perk->perk_greater = 3;
        shields_count = 3;
    }
    if (GO) GO->setActive(shields_count > 0);
    // The object is switched before this return, so it matches the count even when nothing
    // changed.
    if (shields_count == old) return;
    if (screen_effects* fx = G::get(&G::SCREENFX)) fx->show_se("se_shield");
    if (shields_count > old) return;
    if (audio* a = G::get(&G::AUDIO)) a->play("hero_crash_2d");
    if (bike* b = hero_bike()) b->uncontrol_timer = b->uncontrol_angle = b->uncontrol_force = 0;
}

void shield::lateUpdate() {
    // Only while shown: the spacing divides by the count.
    if (shields_count < 1 || (GO && !GO->activeInHierarchy())) return;
    const float s = eng::Time::time();
    // Three charges stand 120 degrees apart. With two, the parts get 0, 180 and 360 degrees, so
    // the third shares the first one's angle.
    const int spacing = 360 / shields_count;
    for (size_t i = 0; i < shields.size(); ++i) {
        eng::Transform* part = shields[i].get();
        if (!part) continue;
        const float k = static_cast<float>(i);
        part->setLocalEulerAngles({-90, 160 * s + static_cast<float>(spacing) * k, 0});
        part->setLocalPosition({0, 0.05f * std::sin(5 * s + 90 * k), 0});
    }
    for (size_t i = 0; i < trails.size(); ++i)
        if (eng::Transform* t = trails[i].get()) t->setLocalEulerAngles({-90, (i == 0 ? 215 : -215) * s, 0});
    bike* b = hero_bike();
    if (!TR || !b) return;
    TR->setPosition(b->transform()->position() + eng::Vec3{0, 0.4f, 0});
    G* g = G::AME;
    // Read after the ring is placed, so the tilt is taken from the road within half a unit either
    // side of the bike.
    const float x = TR->position().x;
    const float d = g ? g->line_normal(x - 0.5f, x + 0.5f) : 0.0f;
    TR->setEulerAngles({0, 0, -45 * d});
}

ENG_KIND(shield)
