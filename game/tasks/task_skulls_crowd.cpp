/*
 * Sends skulls up through the road in waves during one road section. Two calls share _timer:
 * build_road_task draws a wave's distance as road parts are built, and update_task rides it down
 * frame by frame, calling emit_skull when it runs out. A _timer of 0 or less means no wave is
 * running, which lets the next road part draw one.
 */
#include "game/tasks/task_skulls_crowd.h"

#include "engine/content/Registration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/tasks/road_tally.h"
#include "game/tasks/task_controller.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

using eng::Random;
using eng::Vec3;

namespace {
// A wave's distance to ride before a skull, in road units.
float wave_distance() { return Random::range(0.0f, 10.0f); }

// The hero bike's speed along the road, 0 without a hero.
float hero_forward_speed() {
    player* PL = G::get(&G::PL);
    biker* hero = PL ? PL->bikerS.get() : nullptr;
    bike* b = hero ? hero->BIKE.get() : nullptr;
    return b && b->OBJ ? b->OBJ->veloc.x : 0.0f;
}
}  // namespace

void task_skulls_crowd::start_task() {
    less_count = 0;
    _timer = 0;
    _count = 0;
    _x = 0;
    if (PS) return;
    G* g = G::AME;
    if (!g) return;
    PS = g->get_effect("skulls_crowd");
    PScoins = g->get_effect("skulls_crowd_coins");
    PSTR = PS ? PS->transform() : nullptr;
    PScoinsTR = PScoins ? PScoins->transform() : nullptr;
}

void task_skulls_crowd::build_road_task() {
    road_builder* B = G::get(&G::BLD);
    if (!B) return;
    if (B->on_road <= 0) {
        if (task_controller* TASK = G::get(&G::TASK)) TASK->finish_active_task(false);
        return;
    }
    if (_timer > 0) return;  // the wave still runs
    // Sparse rest, counted from 3 once the wave is over: one road part takes it to 2, the next to
    // 1, and both return; the third takes it to 0 and draws a wave.
    if (less_count >= 1) {
        --less_count;
        if (less_count > 0) return;  // resting
    }
    _timer = wave_distance();
    _count = Random::range(0, 2);
    _x = 0;
    if (less) {
        _count = 0;
        less_count = 3;
        _timer *= 0.5f;
    }
}

void task_skulls_crowd::update_task() {
    if (_timer <= 0) return;
    _timer -= hero_forward_speed() * eng::Time::deltaTime();
    road_builder* B = G::get(&G::BLD);
    // A distance ridden out while on_road is outside 1 to 15 emits nothing, and the next wave
    // drawn overwrites whatever _count still held.
    if (!B || B->on_road < emit_on_road_from || B->on_road > emit_on_road_to || _timer > 0) return;
    emit_skull();
    if (_count > 0) {
        _timer = wave_distance();
        --_count;
    }
}

void task_skulls_crowd::emit_skull() {
    G* g = G::AME;
    road_builder* B = G::get(&G::BLD);
    if (!g || !B) return;
    _x += static_cast<float>(Random::range(1, 4));
    const float x = B->build_road_from - behind_build_point + _x;
    const Vec3 P = g->line_pos(x) + Vec3{0, -1, Random::range(-4.0f, 4.0f)};
    const bool coin_skull = Random::range(0, 100) < coins_percents;
    eng::ParticleSystem* ps = coin_skull ? PScoins.get() : PS.get();
    eng::Transform* tr = coin_skull ? PScoinsTR.get() : PSTR.get();
    if (ps && tr) {
        tr->setPosition(P);
        ps->emit(1);
        road_tally::count_at(road_tally::skull, x);
    }
    // P lies 1 below the road line, so the crack is raised back to the line's height; it appears
    // even when the skull's effect is absent.
    g->add_effect("cracked_road", P + Vec3{0, 1, 0}, Random::range(3, 6));
}

ENG_KIND(task_skulls_crowd)
