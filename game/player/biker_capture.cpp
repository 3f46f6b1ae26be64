// The rider's two flights that end on another bike: the hero's capture jump onto an enemy's bike,
// and the flight of a hostage thrown from a destroyed jeep toward the hero.
#include <cstdio>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/animation/Animation.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/property.h"
#include "game/core/timed_mark.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/arcade.h"
#include "game/story/event_controller.h"
#include "game/story/game_event_reporters.h"
#include "game/story/s_event.h"
#include "game/tasks/task_combat.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

using eng::Vec3;

namespace {

// Clip, sound and effect names used every frame, made once so a flight allocates nothing.
const std::string clip_ready2capture = "ready2capture";
const std::string clip_capture_bike = "capture_bike";
const std::string clip_falling = "falling";
const std::string clip_rolling = "rolling";
const std::string clip_landing = "landing";
const std::string effect_hit = "hit";
const std::string sound_gun_hit_ene = "gun_hit_ene";
const std::string sound_rubber_toy = "rubber_toy";
const std::string sound_throw = "throw";
const std::string cause_try2capture_miss = "try2capture_miss";

// A tumble rate: a random whole number of degrees per second in [-360, 360).
float random_spin() { return static_cast<float>(eng::Random::range(-360, 360)); }

}  // namespace

// ---- capture jump --------------------------------------------------------------------------

void biker::control_try2capture() {
    obj* target = try2capture.get();
    if (!target) return;
    G* g = G::AME;
    const float dt = eng::Time::deltaTime();
    eng::Transform* T = transform();
    const bool ready = ANIM && ANIM->isPlaying(clip_ready2capture);
    // The speed closes a share 5 * dt of the gap to its target each frame, about a twelfth at 60
    // frames per second.
    try2capture_speed = eng::math::lerp(try2capture_speed, ready ? 35.0f : 30.0f, 5 * dt);
    // The lift shrinks as the speed builds: 20 units per second at speed 0, 5 at speed 30 and 2.5
    // at 35, so the leap starts steep and flattens out.
    const Vec3 rise{0, (40 - try2capture_speed) * 0.5f * dt, 0};
    // During the leap OBJ->veloc holds a direction, not a velocity. With an aimed target it is the
    // offset from the target back to the hero; without one it is the way he flies.
    Vec3* leap = OBJ ? &OBJ->veloc : nullptr;
    const bool aimed = static_cast<bool>(gun_aimed);

    if (aimed) {
        // A target that has lost its aiming point cannot be reached: the leap fails.
        if (!target->aiming_point) {
            try2capture_miss();
            return;
        }
        const Vec3 d = T->position() - target->aiming_point->position();
        if (leap) *leap = d;
        T->setPosition(T->position() - d.normalized() * (try2capture_speed * 1.1f * dt) + rise);
        if (d.length() < 5 && ANIM) {
            // The clip runs at speed 1 up to normalized time 0.45, at 0.5 by 0.7, and stands still
            // from 0.95.
            if (eng::AnimationState* st = ready ? ANIM->state(clip_ready2capture) : nullptr) {
                // Full speed up to half-way, then slowing to a hold near the clip's end.
                st->setSpeed(eng::math::clamp01(1 - eng::math::clamp01(2 * st->normalizedTime() - 0.9f)));
            } else if (eng::AnimationState* s = ANIM->state(clip_ready2capture)) {
                // The slowing above may have left this state at speed 0 in an earlier leap, so the
                // speed is restored before the clip plays.
                s->setSpeed(1);
                ANIM->play(clip_ready2capture);
            }
        }
    } else {
        const Vec3 from = T->position();
        // Pulls the free leap down. The direction is multiplied by the speed below, so at speed 30
        // this acts like a fall of 15 units per second squared.
        if (leap) leap->y -= 0.5f * dt;
        const Vec3 dir = leap ? *leap : Vec3{};
        const Vec3 to = from + dir * (try2capture_speed * dt) + rise;
        T->setPosition(to);
        road_builder* bld = G::get(&G::BLD);
        // The whole step is swept, not just its end, because at speed 30 a frame covers about half
        // a unit and could jump over thin geometry. On a hit he is put 0.15 off the surface before
        // the miss.
        if (g && bld && g->is_sphere_coll(from, to, 0.3f, bld->collide_world_mask)) {
            T->setPosition(g->cur_hit_point + g->cur_hit_normal * 0.15f);
            try2capture_miss();
            return;
        }
    }

    const Vec3 look = leap ? *leap : Vec3{};
    // The quarter turn changes sign because the aimed direction points away from the target while
    // the free one points along the flight.
    if (eng::Quat::canLookAlong(look)) T->setRotation(eng::Quat::lookRotation(look) * eng::Quat::euler(0, aimed ? 90.0f : -90.0f, 0));

    if (target->aiming_point && (T->position() - target->aiming_point->position()).length() < 1) capture_target(target);
}

// A leap that ends without a bike under the hero: he is knocked off and loses a life.
void biker::try2capture_miss() {
    eng::Log::info("capture: the leap misses, the hero is knocked off");
    // Clearing the target makes control_try2capture return at once on later frames.
    try2capture = nullptr;
    if (ANIM) ANIM->blend(clip_falling, 1, 0.1f);
    if (G* g = G::AME) g->add_effect(effect_hit, transform()->position(), 2);
    if (OBJ) {
        OBJ->culldown = 0;
        OBJ->change_life(-1, cause_try2capture_miss);
    }
    KILL(true);
}

// Goes from the target to its rider, to his bike, and back to the rider that bike names; that last
// one is the victim. All checks come before any change, so a refused capture leaves both riders'
// bikes as they were.
void biker::capture_target(obj* target) {
    biker* victim_owner = target ? target->gameObject()->getComponent<biker>() : nullptr;
    bike* victim_bike = victim_owner ? victim_owner->BIKE.get() : nullptr;
    biker* victim = victim_bike ? victim_bike->BIKER.get() : nullptr;
    // A target that is not a rider riding a bike (no rider, no bike, or a bike that has crashed
    // under him meanwhile) has no bike to take: the leap ends as a miss.
    const bool rides = victim_bike && victim_bike->bike_RB && victim_bike->bike_RB->isKinematic();
    if (!victim || victim == this || !rides) {
        try2capture_miss();
        return;
    }
    if (audio* au = G::get(&G::AUDIO)) au->play(sound_gun_hit_ene, transform()->position());
    if (eng::Log::infoWanted()) eng::Log::info("capture: the hero takes the bike of " + victim->gameObject()->name);
    take_bike_of(victim, victim_bike);
    if (OBJ) OBJ->set_culldown(false, 1);
    if (player* pl = G::get(&G::PL)) pl->set_hit_culldown(0.6f, 0.1f, 0.3f);
}

void biker::take_bike_of(biker* victim, bike* victim_bike) {
    G* g = G::AME;
    if (task_combat* combat = g ? g->COMBAT() : nullptr) {
        const std::string& name = victim_bike->gameObject()->name;
        // Names are kept once, so catching a bike of the same name again does not raise the count.
        if (std::find(combat->catched_bikes.begin(), combat->catched_bikes.end(), name) == combat->catched_bikes.end())
            combat->catched_bikes.push_back(name);
    }
    eng::Transform* VT = victim->transform();
    VT->setPosition(VT->position() + Vec3{0.24f, 0.24f, 0});
    if (g) g->add_effect(effect_hit, VT->position(), 2);
    // Life goes to zero before the knock-off, so the victim is already dead when KILL runs.
    if (victim->OBJ) victim->OBJ->set_life(0);
    victim->KILL(true);

    // The old bike must be read before assign_bike replaces BIKE. The victim gets it and the hero
    // gets the victim's, which completes the swap.
    bike* old_bike = BIKE.get();
    victim->assign_bike(old_bike, true, true);
    assign_bike(victim_bike, false, false);
    if (victim_bike->OBJ) victim_bike->OBJ->veloc = victim_bike->OBJ->veloc * 0.3f;
    to_bike(false);
    if (victim_bike->ANIM) victim_bike->ANIM->crossFade(clip_landing, 0.1f);
    if (ANIM) ANIM->play(clip_capture_bike);
    try2capture = nullptr;
    if (player* pl = G::get(&G::PL)) pl->update_pl_state_controller();
}

// After a capture the hero slides into the new bike's seat.
void biker::capture_settle() {
    // At 60 frames per second this closes a quarter of the remaining distance each frame. The
    // position target is local zero, so his parent must already be the seat.
    const float f = 15 * eng::Time::deltaTime();
    eng::Transform* T = transform();
    T->setLocalPosition(Vec3::lerp(T->localPosition(), {}, f));
    if (BIKE && BIKE->biker_root) T->setRotation(eng::Quat::lerp(T->rotation(), BIKE->biker_root->rotation(), f));
}

void biker::capture_speed_decay() {
    try2capture_speed = eng::math::lerp(try2capture_speed, 0, 5 * eng::Time::deltaTime());
    // The easing alone only approaches zero, so the tail is cut off. From 35 this takes about 0.85
    // seconds.
    if (try2capture_speed < 0.5f) try2capture_speed = 0;
}

// ---- hostage thrown to the hero ------------------------------------------------------------

void biker::set_hero_catching() {
    player* pl = G::get(&G::PL);
    if (pl) pl->falling_biker = this;
    // This is the flight's clock in seconds. It starts just above zero because zero is the value
    // it is reset to when the flight is lost.
    hero_catching = 0.01f;
    hero_catching_distance = 5;
    if (ANIM) ANIM->crossFade(clip_falling, 0.2f);
    transform()->setParent(nullptr, true);
    if (OBJ) {
        const float x = random_spin(), y = random_spin(), z = random_spin();
        // In this flight OBJ->veloc holds tumble rates in degrees per second about three axes;
        // doubled, they lie between -720 and 720.
        OBJ->veloc = Vec3{x, y, z} * 2;
    }
    if (pl) player::add_once(pl->combat_wait_list, gameObject());
}

void biker::control_hero_catching() {
    G* g = G::AME;
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    if (!g || !hero) return;
    const float dt = eng::Time::deltaTime();
    eng::Transform* T = transform();
    const Vec3 h = hero->transform()->position();

    const float before = hero_catching;
    hero_catching += dt;
    event_controller* ev = G::get(&G::EVENT);
    // In trial mode the clock is held at 3, so the loss at 4.5 is not reached.
    if (hero_catching > 3 && ev && ev->current && ev->current->game_trial_mode) hero_catching = 3;
    const float t = hero_catching;

    Vec3 p = T->position();
    // The point he is drawn to starts 5 ahead of the hero and closes by 1.35 per second: 2.3 ahead
    // at 2 seconds, level at about 3.7. The pull also tightens with time, from rate 10 to 19 at 3
    // seconds.
    const float x = eng::math::lerp(p.x, h.x + hero_catching_distance - 1.35f * t, dt * (3 * t + 10));
    const Vec3 c = g->line_pos(x + 2);
    // He is first held within 4 of the road line, then eased to it: with the line at 10, a z of 16
    // becomes 14 before easing.
    const float z = eng::math::lerp(eng::math::clamp(p.z, c.z - 4, c.z + 4), c.z, 2 * dt);
    const float y = eng::math::lerp(p.y, g->line_pos(p.x).y + g->curves.hero_catching.evaluate(t), 20 * dt);
    if (t >= 1.85f && ANIM) ANIM->crossFade(clip_falling, 0.2f);
    // Once per flight, in the frame whose clock passes 1.75.
    if (passed_mark(before, t, 1.75f)) {
        if (OBJ) {
            const float sx = random_spin(), sy = random_spin(), sz = random_spin();
            OBJ->veloc = {sx, sy, sz};
        }
        if (ANIM) ANIM->crossFade(clip_rolling, 0.1f);
        if (audio* au = G::get(&G::AUDIO)) au->play(sound_rubber_toy, T->position());
    }
    T->setPosition({x, y, z});

    if (OBJ) {
        const Vec3 spin = OBJ->veloc * dt;
        T->setRotation(T->rotation() * eng::Quat::angleAxis(spin.x, Vec3::up()) * eng::Quat::angleAxis(spin.y, Vec3{-1, 0, 0}) *
                       eng::Quat::angleAxis(spin.z, Vec3{0, 0, 1}));
        OBJ->veloc = Vec3::lerp(OBJ->veloc, {}, 0.25f * dt);
    }

    if (t > 4.5f) {
        // Nobody caught him: the rescue is lost.
        if (eng::Log::infoWanted())
            eng::Log::info(std::string("game event ") + std::string(game_events::hostage_lost) + ": " + gameObject()->name + " falls uncaught");
        catch_event = {};
        if (arcade* A = G::get(&G::ARCADE)) A->challenge_event(game_events::hostage_lost);
        if (pl->falling_biker.get() == this) pl->falling_biker = nullptr;
        standing = false;
        hero_catching = 0;
        // Replaces the tumble rates with a small push before KILL, so degrees per second are not
        // left behind as a velocity.
        if (OBJ) OBJ->veloc = {0.4f, 0, 0};
        KILL();
        player::remove(pl->combat_wait_list, gameObject());
        return;
    }
    bike* B = hero->BIKE.get();
    const bool riding = B && B->bike_RB && B->bike_RB->isKinematic();
    // The x test has no lower limit, so a hostage who has dropped behind the hero still counts.
    // With the hero at x 100, z 0, he is caught below x 100.5 with z within 1.5, provided the
    // hero's bike has not crashed.
    if (x < h.x + 0.5f && std::abs(z - h.z) < 1.5f && riding) {
        if (audio* au = G::get(&G::AUDIO)) au->play(sound_throw, T->position());
        pl->falling_biker = nullptr;
        to_backbike(false, B);
        // Saved: the win his jeep's death held is reported now.
        if (const std::string_view ev = std::exchange(catch_event, {}); !ev.empty()) {
            if (eng::Log::infoWanted())
                eng::Log::info(std::string("game event ") + std::string(ev) + ": " + gameObject()->name + " caught");
            // The event was emptied as it was read, so one catch reports it once.
            if (arcade* A = G::get(&G::ARCADE)) A->challenge_event(ev);
        }
    }
}
