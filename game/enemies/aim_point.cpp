/*
 * Runs a road marker from placement to the slow-motion aiming it starts and back to normal time.
 * reset places the marker and lateUpdate then drives it each frame: grow or hide, look for
 * targets, trigger on contact, and hand over to aiming_run while the hero holds this point. The
 * hero's aimpoint reference is the shared switch; the indicator and the bombs read it too, and
 * end_aim_timer is how other code closes an attempt. An aiming ends through end_aiming when it has
 * run its course, or through release_aiming when it is cut short, and both must undo what trigger
 * turned on.
 */
#include "game/enemies/aim_point.h"
#include "game/enemies/bomb_aiming.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/animation/Animation.h"
#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/pool_controller.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/core/soundUnit.h"
#include "game/enemies/bomb.h"
#include "game/enemies/gun_props.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/tasks/task_combat.h"
#include "game/ui/nui.h"
#include "game/ui/nui_game.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

using eng::Quat;
using eng::Vec3;
using eng::math::clamp01;

namespace {

// Names used in the aiming frames, made once so that a frame allocates nothing.
const std::string kGun = "gun_aiming";
const std::string kBomb = "bomb_aiming";
const std::string kJump = "jump_aiming";
const std::string kFlash = "se_aim_point";
const std::string kClipJumpPrepare = "jump_prepare";
const std::string kClipBombPrepare = "bomb_prepare";
const std::string kSoundThrow = "throw";
const std::string kSoundBombFlame = "bomb_start_flame";
const std::string kPoolBomb = "bomb";
const std::string kCauseShot = "hero_shoot";
const std::string kCauseBomb = "bomb_bang";
// The road obstacles a placed marker clears around itself.
const std::vector<std::string> kRoadObstacles = {"rb_sign", "rb_stop", "rb_dirt_tramplin", "rb_cone"};

// One line of the aiming's course in the log, stamped with the real time of the run.
void log_aiming(const char* what, const std::string& kind) {
    // snprintf cuts a longer text to fit, so a long group name shortens the line and cannot
    // overrun the buffer.
    char line[128];
    std::snprintf(line, sizeof line, "aiming %.2fs: %s %s (time scale %.2f)", eng::Time::unscaledTime(), kind.c_str(), what,
                  eng::Time::timeScale());
    eng::Log::info(line);
}

// A kinematic body means the bike is being ridden; a crash hands it to the physics. A missing bike
// or body counts as not ridden.
bool kinematic(const bike* B) { return B && B->bike_RB && B->bike_RB->isKinematic(); }

// A missing object or life property counts as 0, so callers treat it like a dead enemy.
float life_of(const obj* o) { return o && o->life_prop_ID ? o->life_prop_ID->count : 0.0f; }

debug* dbg() { return G::get(&G::DBG); }

nui_game* ride_hud() {
    player* pl = G::get(&G::PL);
    return pl ? pl->nuiGAME.get() : nullptr;
}

void holdable(bool on) {
    if (nui_game* hud = ride_hud()) hud->enable_holdable(on);
}

void overlay(const std::string& name, bool on) {
    nui* ui = G::get(&G::NUI);
    if (!ui) return;
    if (on) ui->add_group(name);
    else ui->remove_group(name);
}

}  // namespace

biker* aim_point::hero() const {
    player* pl = G::get(&G::PL);
    return pl ? pl->bikerS.get() : nullptr;
}

bool aim_point::is_current() const {
    const biker* H = hero();
    return H && H->aimpoint.get() == this;
}

// Under the alternative fire a gun aiming runs at normal speed and without crash immunity, so each
// step that touches the time scale asks here first.
bool aim_point::altfire() const {
    const debug* d = dbg();
    return d && d->altfire && group_name == kGun;
}

// Placement needs the hub's centre line and a built road, so enabling the point before either
// exists leaves it unplaced until start or a later enable.
void aim_point::onEnable() {
    road_builder* bld = G::get(&G::BLD);
    if (G::AME && bld && !bld->road_prts.empty()) reset();
}

void aim_point::start() { reset(); }

void aim_point::onDisable() {
    if (player* pl = G::get(&G::PL)) pl->on_scene_aim = nullptr;
    // Switched off while its aiming still runs (the hero's bike crashed, or the marker hid or was
    // passed mid-aiming): the aiming ends with it.
    biker* H = hero();
    // A normal end has already cleared aimpoint by now, so this runs for an interrupted aiming
    // only.
    if (H && H->aimpoint.get() == this) release_aiming(H);
}

// Ends an aiming cut short, so that no slow motion, frozen buttons, overlay, music filter or
// crash immunity outlive it.
void aim_point::release_aiming(biker* H) {
    // The hero may be null here, when he vanished mid-aiming; the HUD, time and music still have
    // to be restored.
    if (H) {
        // Another point may have taken over the hero's aiming, and its references must stay.
        if (H->aimpoint.get() == this) {
            H->aimpoint = nullptr;
            H->aim_T = nullptr;
        }
        if (bike* B = H->BIKE.get()) B->ignor_crash = false;
    }
    // A ramp left above 0 would make lateUpdate take this point for an orphaned aiming again.
    start_aim_timer = 0;
    holdable(true);
    overlay(group_name, false);
    // A time scale of 0 is a full stop set elsewhere, and ending the aiming must not restart the
    // game.
    if (!altfire() && eng::Time::timeScale() != 0) eng::Time::setTimeScale(1);
    if (audio* au = G::get(&G::AUDIO)) au->set_AimMusic(1);
    log_aiming("ends", group_name);
}

void aim_point::reset() {
    change_aim_timer = 0;
    set_gun_props();
    Ygo = 0;
    if (tube) tube->setLocalPosition({0, -2.5f, 0});
    if (cross) cross->setLocalScale({0, 0, 0});
    // Cleared before check_targets below, which may raise it again at once. Within this class
    // nothing else clears it, so a point that starts hiding does not come back until its next
    // reset.
    request_hide = false;
    show_timer = start_aim_timer = end_aim_timer = 0;
    // Loads the attempts of a bomb or jump point, for which set_gun_props returns early.
    bullets_count = max_bullets_count;
    // One of the four lane middles, 1 or 3 to either side of the centre line.
    const int f = eng::Random::range(0, 2);
    const int g = eng::Random::range(1, 3);
    // The sign comes from f and the size from g: f = 0 and g = 2 give h = -2, then off = -4 + 1 =
    // -3, which puts the marker at +3 from the centre line.
    const int h = g * (2 * f - 1);
    if (G* hub = G::AME) {
        const float off = static_cast<float>(2 * h) - eng::math::sign(static_cast<float>(h));
        // The offset starts from the centre line and not from the old position, so repeated resets
        // do not add up.
        transform()->setPosition(hub->line_pos(transform()->position().x) - Vec3{0, 0, off});
        const Vec3 at = transform()->position();
        char line[128];
        std::snprintf(line, sizeof line, "aim point %.2fs: %s placed at x %.1f, %+.0f off the centre line", eng::Time::unscaledTime(), group_name.c_str(),
                      static_cast<double>(at.x), static_cast<double>(-off));
        eng::Log::info(line);
    }
    biker* H = hero();
    if (H) check_targets();
    player* pl = G::get(&G::PL);
    if (pl) pl->on_scene_aim = this;
    const debug* d = dbg();
    if (d && d->autoplay && H && !target_objs.empty()) autoplay_resolve(H);
}

// The developers' autoplay: the aiming's outcome at once, without a trigger.
void aim_point::autoplay_resolve(biker* H) {
    if (group_name == kGun) {
        for (const auto& r : target_objs)
            if (obj* o = r.get()) o->change_life(-1, kCauseShot);
        switch_off();
    } else if (group_name == kJump) {
        obj* target = H->gun_aimed ? H->gun_aimed.get() : target_objs.front().get();
        if (target) autoplay_capture(H, target);
    } else if (group_name == kBomb) {
        // The bomb hurts the first target alone, while the gun branch above hits the whole list.
        if (obj* o = target_objs.front().get()) o->change_life(-1, kCauseBomb);
        switch_off();
    }
}

// The capture jump's landing without the flight: the target's rider is knocked off, takes the
// hero's bike, and the hero sits on the captured one.
void aim_point::autoplay_capture(biker* H, obj* target) {
    H->try2capture = target;
    biker* owner = target->gameObject()->getComponent<biker>();
    bike* taken = owner ? owner->BIKE.get() : nullptr;
    biker* rider = taken ? taken->BIKER.get() : nullptr;
    // Without a rider, or when the hero himself is the rider, there is nothing to capture, and the
    // attempt is withdrawn below. Left set, try2capture would keep the indicator idle and speed up
    // the return from slow motion.
    if (rider && rider != H) {
        H->take_bike_of(rider, taken);
        return;
    }
    H->try2capture = nullptr;
    if (player* pl = G::get(&G::PL)) pl->update_pl_state_controller();
}

void aim_point::set_gun_props() {
    biker* H = hero();
    if (group_name != kGun || !H || !H->gunS) return;
    bullets_count = max_bullets_count = H->gunS->get_actual_lvl("bullets");
    if (gun_bullets_counter) H->gunS->print_bullets(this, gun_bullets_counter->text);
}

void aim_point::prepare() {
    constexpr size_t kTargetRoom = 16;       // enemies ahead at once
    constexpr size_t kBulletRowRoom = 256;   // a full row of bullet glyphs with its colour tags
    // Clearing a vector keeps its storage, so the refills in check_targets allocate nothing up to
    // this size.
    target_objs.reserve(kTargetRoom);
    if (gun_bullets_counter) gun_bullets_counter->text.reserve(kBulletRowRoom);
    if (BOMB_AIMING) BOMB_AIMING->prepare();
}

void aim_point::check_targets() {
    target_objs.clear();
    biker* H = hero();
    player* pl = G::get(&G::PL);
    // On a crash the list stays empty. During an aiming, the hide request raised here makes
    // lateUpdate shrink the marker and switch it off, and onDisable then releases the aiming.
    if (H && H->BIKE && H->BIKE->bike_RB && !H->BIKE->bike_RB->isKinematic()) {
        request_hide = true;
        return;
    }
    if (H && pl) {
        const float x = H->transform()->position().x;
        for (const auto& r : pl->ene_objs) {
            obj* o = r.get();
            if (!o || life_of(o) <= 0 || !o->aiming_point) continue;
            const float ax = o->aiming_point->position().x;
            // Ahead means larger x. Both bounds are exclusive: with the hero at 100, an aiming
            // point at 101 or 115 is left out and one at 101.5 is taken.
            if (ax > x + 1 && ax < x + 15) target_objs.emplace_back(o);
        }
    }
    // While an aiming runs, an empty list is no reason to hide; aiming_run then winds the slow
    // motion down.
    if (target_objs.empty() && !(H && H->aimpoint)) request_hide = true;
}

void aim_point::minus_bullet() {
    --bullets_count;
    biker* H = hero();
    // The stored count is only ever lowered: with 3 bullets left, a stored 5 becomes 3 and a
    // stored 2 stays.
    if (H && H->PROPS)
        if (property* p = H->PROPS->GET_ID("gun_bullets"); p && p->count > bullets_count)
            properties::SET_COUNT(p, static_cast<float>(bullets_count));
    if (H && H->gunS && gun_bullets_counter) H->gunS->print_bullets(this, gun_bullets_counter->text);
    // From 0.49 the end timer needs (1 - 0.49) / 2, about a quarter of a second of real time, to
    // reach 1.
    if (bullets_count <= 0 && H && H->aimpoint) H->aimpoint->end_aim_timer = 0.49f;
}

void aim_point::clear_roadpool_around() {
    const float x = transform()->position().x;
    if (pool_controller* pool = G::get(&G::POOL)) pool->clear_range(x - 5, x + 3, kRoadObstacles);
}

void aim_point::switch_off() {
    // Deactivating leads to onDisable, which releases the aiming if the hero still holds this
    // point.
    gameObject()->setActive(false);
    overlay(group_name, false);
}

void aim_point::show(float s) {
    // The beam rises out of the ground: s = 0 puts it 2.5 down, s = 0.5 puts it 1.25 down, s = 1
    // at its place.
    if (tube) tube->setLocalPosition({0, (1 - s) * -2.5f, 0});
    // While this point's aiming runs the cross is the aim cross, placed by the player's camera step.
    if (cross && !is_current()) cross->setLocalScale({s, s, s});
}

void aim_point::marker_look(biker* H, float dt) {
    const Vec3 p = transform()->position();
    cam* cs = G::get(&G::camS);
    const bool aiming_here = H->aimpoint.get() == this;
    if (cs && cs->camt) {
        const Vec3 d = (p - cs->camt->position()).normalized();
        // The yaw from camera to marker in degrees, shifted so that a camera looking straight
        // along +x gives 0. The cross follows half of this turn.
        const float yaw = std::atan2(d.x, d.z) * 57.29578f - 90;
        if (tube) tube->setRotation(Quat::euler(-90, yaw, 0));
        if (cross && !aiming_here) cross->setLocalRotation(Quat::euler(0, yaw * 0.5f - 90, 0));
    }
    // The first 1.5 of height difference is ignored and the rest capped at 2: a difference of 2.5
    // gives 1. Ygo eases towards it, so the beam and cross do not jump on bumps.
    const float over = std::clamp(std::fabs(p.y - H->transform()->position().y) - 1.5f, 0.0f, 2.0f);
    Ygo = eng::math::lerp(Ygo, over, 4 * dt);
    if (tube) tube->setLocalScale({1, 1, 1 + 0.6f * Ygo});
    if (cross && !aiming_here) cross->setLocalPosition({0, 1.4f + 1.1f * Ygo, 0});
}

void aim_point::lateUpdate() {
    biker* H = hero();
    // Its slow motion runs but the hero is gone or no longer holds it: the aiming ends here.
    if (start_aim_timer > 0 && (!H || H->aimpoint.get() != this)) {
        release_aiming(H);
        switch_off();
        return;
    }
    if (!H) return;
    const float dt = eng::Time::deltaTime();
    marker_look(H, dt);
    // Hiding takes half a second and returns early, so a shrinking marker can neither trigger nor
    // advance an aiming.
    if (request_hide) {
        show_timer = clamp01(show_timer - 2 * dt);
        show(show_timer);
        if (show_timer == 0) {
            if (!H->aimpoint) log_aiming("hides", group_name);
            switch_off();
        }
        return;
    }
    if (show_timer < 1) {
        show_timer = clamp01(show_timer + 2 * dt);
        show(show_timer);
    }
    bike* B = H->BIKE.get();
    if (kinematic(B) && !target_objs.empty() && !H->aimpoint) {
        const Vec3 a = transform()->position(), b = B->transform()->position();
        // Height is left out, so a hero in the air over the marker triggers it too.
        if (std::hypot(a.x - b.x, a.z - b.z) < 1) trigger(H, B);
    }
    // A point triggered just above gets its first aiming step in the same frame.
    if (H->aimpoint.get() == this) {
        aiming_run(H, B);
    } else if (!H->aimpoint) {
        // Before the aiming the targets are refreshed each frame; during it, only when an attempt
        // has ended.
        check_targets();
        G* g = G::AME;
        if (g && g->camT && g->camT->position().x > transform()->position().x + 3) {
            log_aiming("passed", group_name);
            switch_off();
        }
    }
}

void aim_point::trigger(biker* H, bike* B) {
    // A pick left from an earlier aiming must not count as aimed in this one.
    H->gun_aimed = nullptr;
    if (screen_effects* se = G::get(&G::SCREENFX)) se->show_se(kFlash);
    set_gun_props();
    H->aimpoint = this;
    holdable(false);
    if (altfire()) {
        if (H->OBJ) H->OBJ->set_culldown(false, 1);
    } else {
        B->ignor_crash = true;
    }
    overlay(group_name, true);
    const Vec3 hp = H->transform()->position();
    // The hero's sideways distance from the centre line at the start, held to 3: riding 4.2 off
    // stores 3.
    if (G* g = G::AME) H->aim_ride_offset = std::clamp(hp.z - g->line_pos(hp.x).z, -3.0f, 3.0f);
    audio* au = G::get(&G::AUDIO);
    if (group_name == kGun) {
        if (H->gunS && H->gunS->sound_aim) H->gunS->sound_aim->play(H->gunT.get());
    } else if (group_name == kJump) {
        if (H->ANIM) H->ANIM->crossFade(kClipJumpPrepare, 0.1f);
        if (au) au->play(kSoundThrow, hp);
    } else if (group_name == kBomb) {
        if (au) au->play(kSoundBombFlame, H->gunT ? H->gunT->position() : hp);
        if (H->ANIM) H->ANIM->crossFade(kClipBombPrepare, 0.1f);
        take_bomb(H);
    }
    log_aiming("starts", group_name);
}

// The next bomb of the pool into the hero's right hand, turned a little at random, lit anew.
void aim_point::take_bomb(biker* H) {
    pool_controller* pool = G::get(&G::POOL);
    // Without a hand to hold it no bomb is drawn from the pool.
    eng::GameObject* go = pool && H->rh_item ? pool->get(kPoolBomb) : nullptr;
    bomb* b = go ? go->getComponent<bomb>() : nullptr;
    if (!b) return;
    eng::Transform* T = go->transform();
    // A bomb with a parent does not fly, so it has to be in the hand before it is enabled again
    // below.
    T->setParent(H->rh_item.get(), false);
    T->setLocalPosition({});
    // Separate variables fix the order of the three draws, which function arguments would leave
    // open.
    const float rx = eng::Random::range(-20.0f, 20.0f), ry = eng::Random::range(-20.0f, 20.0f), rz = eng::Random::range(-20.0f, 20.0f);
    T->setLocalRotation(Quat::euler(rx, ry, rz));
    // Switching off and on runs the bomb's own reset: onDisable drops its enemy flag, then
    // onEnable refills the fuse and clears the drift.
    go->setActive(false);
    go->setActive(true);
    H->BOMB = b;
}

void aim_point::aiming_run(biker* H, bike* B) {
    // Real time, because this method slows the game clock itself and its ramps would otherwise
    // slow with it.
    const float udt = eng::Time::unscaledDeltaTime();
    // The attempt's end runs on real time; once it stands at 1 each frame costs one bullet or
    // attempt, and a new attempt opens while some are left and a target remains.
    if (end_aim_timer > 0) {
        end_aim_timer = clamp01(end_aim_timer + 2 * udt);
        if (end_aim_timer >= 1) {
            --bullets_count;
            if (target_objs.empty() || life_of(target_objs.front().get()) <= 0) check_targets();
            if (bullets_count > 0 && !target_objs.empty()) {
                // Back at 0 the attempt is open again; otherwise the timer stays at 1 and the
                // branch below winds the slow motion down.
                end_aim_timer = 0;
                obj* first = target_objs.front().get();
                // A nonzero timer starts the pose's move to another target, needed only when the
                // hero is not already aiming at the first one.
                if (!first || H->aim_T.get() != first->aiming_point.get()) change_aim_timer = 0.015f;
            }
        }
    }
    const bool frozen = eng::Time::timeScale() == 0;
    if (end_aim_timer < 1) {
        if (!frozen) {
            const float before = start_aim_timer;
            start_aim_timer = clamp01(start_aim_timer + udt);
            if (before < 1 && start_aim_timer == 1) log_aiming("fully entered", group_name);
        }
    } else {
        // The way back takes a second from a full ramp, or a sixth of that during a capture jump.
        if (!frozen) start_aim_timer = clamp01(start_aim_timer - udt * (H->try2capture ? 6.0f : 1.0f));
        if (start_aim_timer <= 0) end_aiming(H, B);
    }
    // The hero takes no damage while aiming.
    if (B && B->ignor_crash && H->OBJ) H->OBJ->set_culldown(false, 1);
    // A ramp of 0.5 gives 0.55 and a full one 0.1. Since end_aiming runs at a ramp of 0, this line
    // also restores exactly 1 in the last frame. It overwrites a scale of 0 as well, so whoever
    // stops time mid-aiming must set it again each frame.
    if (!altfire()) eng::Time::setTimeScale(1 - 0.9f * start_aim_timer);
    const float ts = eng::Time::timeScale();
    // While winding down the music recovers ahead of the clock: a scale of 0.4 gives 0.7, and full
    // value is reached at about 0.57.
    if (audio* au = G::get(&G::AUDIO)) au->set_AimMusic(end_aim_timer >= 1 && !H->try2capture ? clamp01(ts * 1.75f) : ts);
    if (!is_current() && !gameObject()->activeSelf()) log_aiming("ends", group_name);
}

void aim_point::end_aiming(biker* H, bike* B) {
    H->aim_T = nullptr;
    // Cleared before switch_off, so that onDisable does not take this for an aiming cut short and
    // release it a second time.
    H->aimpoint = nullptr;
    if (B) B->ignor_crash = false;
    holdable(true);
    switch_off();
}

ENG_KIND(aim_point)
