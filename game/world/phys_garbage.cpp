/*
 * Tests the debris against the listed bikes on each update and hands a near one to touch, which
 * either launches the bike off a ramp or treats the contact as a crash, then may free the body and
 * restart the shrink timer. hit_in_range pushes the body for a blast through the same knock and
 * timer. While the timer runs, update scales the object by it and deactivates it at zero. The
 * body's kinematic flag marks debris as still standing, and onEnable restores the state for the
 * next use.
 */
#include "game/world/phys_garbage.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/text_room.h"
#include "game/core/audio.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/story/arcade.h"
#include "game/story/player_achives_controller.h"
#include "game/tasks/g_event.h"
#include "game/world/obj.h"

using eng::Random;
using eng::Vec3;

namespace {
// The cause a hit names ("garbage_hit: " and the debris' name), written into one kept text.
std::string hit_cause = with_room(64);

// Speed at which a knocked body counts as still at rest (it may be pushed again).
constexpr float kRestSpeed = 1.0f;
constexpr float kRampLaunchSpeed = 7.5f;
constexpr float kShrinkRate = 1.5f;

Vec3 random_spin() {
    return Vec3{Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f)} * 360.0f;
}

// A ridden bike moves by code alone: its body is kinematic.
bool ridden(const bike* b) { return b->bike_RB && b->bike_RB->isKinematic(); }

void note_jump(player* PL) {
    if (PL && PL->PAC) PL->PAC->jump();
}
}  // namespace

void phys_garbage::start() { TR = transform(); }

bool phys_garbage::intact() const { return !RB || RB->isKinematic(); }

void phys_garbage::onEnable() {
    // Undoes the shrinking left from the previous use.
    if (TR) TR->setLocalScale({1, 1, 1});
    if (player* PL = G::get(&G::PL)) PL->phys_garbages.emplace_back(this);
    if (RB) {
        // Motion left from the last flight is cleared before the body is made kinematic.
        RB->setVelocity({});
        RB->setAngularVelocity({});
        if (OnEnableKinematic) RB->setKinematic(true);
    }
    if (MR) MR->setEnabled(true);
    if (reset_angle) transform()->setRotation(eng::Quat::euler(0, Random::range(-random_y, random_y), 0));
    // Zero means the shrink timer is off until restart_life sets it.
    life = 0;
}

void phys_garbage::onDisable() {
    player* PL = G::get(&G::PL);
    if (!PL) return;
    auto& list = PL->phys_garbages;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == this; });
    if (it != list.end()) list.erase(it);
}

void phys_garbage::restart_life() {
    // Each touch sets the timer afresh instead of adding to it; a life_max of 1 gives 1 to 1.5.
    if (use_life) life = life_max + Random::range(0.0f, 0.5f);
}

// RB is used unchecked, so callers must test it first. The push adds to the current velocity,
// while the spin replaces the old one.
void phys_garbage::knock(Vec3 vel_add) {
    if (OnEnableKinematic) RB->setKinematic(false);
    RB->setVelocity(RB->velocity() + vel_add);
    RB->setAngularVelocity(random_spin());
}

bool phys_garbage::may_shake_camera(bool hero_bike) const {
    // The time scale must be exactly 1, so slow motion and pauses bring no shake; a hero in his
    // hit cooldown brings none either.
    if (!hero_bike || cam_shake <= 0 || eng::Time::timeScale() != 1.0f) return false;
    player* PL = G::get(&G::PL);
    biker* hero = PL ? PL->bikerS.get() : nullptr;
    return !(hero && hero->OBJ && hero->OBJ->culldown > 0);
}

void phys_garbage::touch(bike* b, bool hero_bike, Vec3 d) {
    player* PL = G::get(&G::PL);
    const Vec3 pos = transform()->position();
    // Read before the body can be freed, so that the event and the log below belong only to the
    // touch that found it standing.
    const bool was_standing = RB && RB->isKinematic();
    if (was_standing && hero_bike && hit_event)
        if (arcade* A = G::get(&G::ARCADE)) A->challenge_event(hit_event);
    if (hit_sound && intact())
        if (audio* AU = G::get(&G::AUDIO)) AU->play(hit_sound, pos);

    cam* C = G::get(&G::camS);
    if (jumpable && b->ready_for_jump()) {
        if (b->OBJ) b->OBJ->veloc.y = kRampLaunchSpeed;
        // A bike in reach is touched again on later updates; a body already moving at 1 or faster
        // is not pushed again.
        if (RB && RB->velocity().length() < kRestSpeed) {
            if (OnEnableKinematic) {
                RB->setKinematic(false);
                if (audio* AU = G::get(&G::AUDIO)) AU->play("jump", b->transform());
            }
            // Half the push of an ordinary knock: RB_vel_multiply 5 and d.z 0.4 add (3.75, 0.875,
            // 1).
            RB->setVelocity(RB->velocity() + Vec3{1.5f, 0.35f, d.z} * RB_vel_multiply * 0.5f);
            RB->setAngularVelocity(random_spin());
        }
        biker* rider = b->OWNER.get();
        if (ridden(b) && rider && PL && rider == PL->bikerS.get()) note_jump(PL);
        // A ramp shakes at half strength, 0.5 becoming 0.25, and a stronger shake already running
        // is kept.
        if (C && may_shake_camera(hero_bike) && C->cam_shake < cam_shake * 0.5f) C->cam_shake = cam_shake * 0.5f;
    } else {
        if (C && may_shake_camera(hero_bike) && cam_shake > C->cam_shake) C->cam_shake = cam_shake;
        // These effects depend on the object being intact, so they must come before the knock
        // below, which can clear the kinematic flag.
        if (intact()) {
            if (set_uncontol_bike) b->set_uncontol_bike(set_uncontol_bike_timer);
            biker* rider = b->OWNER.get();
            // The value goes to change_life unchanged, so damage must be negative: -1 takes one
            // life.
            if (substruct_life != 0 && !b->ignor_crash && ridden(b) && rider && rider->OBJ)
                rider->OBJ->change_life(substruct_life, write_joined(hit_cause, "garbage_hit: ", gameObject()->name));
            if (change_bike_vel_y) {
                if (b->OBJ) b->OBJ->veloc.y = set_bike_vel_y;
                note_jump(PL);
            }
        }
        if (RB && RB->velocity().length() < kRestSpeed) knock(Vec3{1.5f, 0.35f, d.z} * RB_vel_multiply);
    }
    // was_standing implies that RB is set, so it needs no test here.
    if (was_standing && hero_bike && !RB->isKinematic() && eng::Log::infoWanted()) eng::Log::info("debris: the hero knocked " + gameObject()->name);
    restart_life();
}

void phys_garbage::update() {
    player* PL = G::get(&G::PL);
    if (PL) {
        biker* hero = PL->bikerS.get();
        bike* hero_bike = hero ? hero->BIKE.get() : nullptr;
        const Vec3 pos = transform()->position();
        // By index: a touch may start or end bikes, which changes the list.
        for (size_t i = 0; i < PL->bikes_list.size(); ++i) {
            bike* b = PL->bikes_list[i].get();
            if (!b) continue;
            const Vec3 d = pos - b->transform()->position();
            if (d.length() >= activate_range) continue;
            touch(b, b == hero_bike, d);
            // The touch may have led to this object being hidden; it must then stop touching bikes
            // and leave its timer alone.
            if (!gameObject()->activeInHierarchy()) return;
        }
    }
    if (use_life && life > 0) {
        // At 1.5 per real second, a life of 1.2 is gone after 0.8 seconds.
        life -= kShrinkRate * eng::Time::unscaledDeltaTime();
        if (life <= 0) {
            life = 0;
            gameObject()->setActive(false);
        }
        const float s = G::AME ? G::AME->curves.garbage_hide.evaluate(life) : life;
        if (TR) TR->setLocalScale({s, s, s});
    }
}

void phys_garbage::hit_in_range(Vec3 POS, float Range, bool isKinematicOnly, bool UseHitSound) {
    if (!RB || (!RB->isKinematic() && isKinematicOnly)) return;
    const Vec3 d = transform()->position() - POS;
    const float dist = d.length();
    // A distance is never negative, so a Range of 0 ends here and the division below cannot be by
    // zero.
    if (!(dist < Range)) return;
    const Vec3 n = d.normalized();
    if (UseHitSound && hit_sound)
        if (audio* AU = G::get(&G::AUDIO)) AU->play(hit_sound, transform()->position());
    // The last factor grows from 0.65 at the centre towards 1 at the edge: a distance of 2 in a
    // Range of 4 gives 0.825.
    knock(Vec3{n.x, 0.35f, n.z} * RB_vel_multiply * (0.65f + 0.35f * dist / Range));
    restart_life();
}

void phys_garbage::check_hide_event() {
    // An object without a body is not reported, although intact counts it as standing.
    if (!RB || !RB->isKinematic() || !dont_hit_event) return;
    if (arcade* A = G::get(&G::ARCADE)) A->challenge_event(dont_hit_event);
}

ENG_KIND(phys_garbage)
