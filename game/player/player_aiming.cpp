// The hero's aiming actions: the first press in an aim point, the gun shot, the manual's aiming
// message gate, the alternative fire and the aim cross.
#include <cstdio>
#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/soundUnit.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/bomb_aiming.h"
#include "game/enemies/gun_props.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/story/arcade.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/world/obj.h"
#include "game/core/property.h"

using eng::Vec3;

namespace {
float clamp01(float f) { return std::clamp(f, 0.0f, 1.0f); }
// The raw debug flag, off when no debug object is registered. altfire() narrows it to a hero in a
// gun aim point, while gun_shot() also uses it alone to pick the trail.
bool debug_altfire() {
    debug* d = G::get(&G::DBG);
    return d && d->altfire;
}
void flash(const std::string& name) {
    if (screen_effects* se = G::get(&G::SCREENFX)) se->show_se(name);
}
// Made once: a shot mid-ride names its flash without a string of its own.
const std::string flash_skull_shot = "se_challenge_yellow";
const std::string flash_hero_shot = "se_hero_shot";
// ... and the capture jump its clip.
const std::string clip_start_capture = "start_try2capture";
}  // namespace

// While this holds, aiming_trigger() ignores presses and placing_camera() leaves the rig and the
// field of view to the plain ride. Bomb and jump points are unaffected by the flag here.
bool player::altfire() const {
    const biker* H = bikerS.get();
    return debug_altfire() && H && H->aimpoint && H->aimpoint->group_name == "gun_aiming";
}

// Answers whether the message is still holding the aiming back. With check false it only looks;
// with check true it may also close the window and restart time, so callers that only want to know
// must leave check off.
bool player::msg_aim_manual(bool check) {
    const biker* H = bikerS.get();
    // The message never holds the gun back. Without an aim point (the hero has left it) the
    // message still answers for itself, so that its window can be tapped away.
    if (H && H->aimpoint && H->aimpoint->group_name == "gun_aiming") return false;
    message* M = G::get(&G::MESSAGE);
    if (!M || !M->GO || !M->GO->activeInHierarchy() || !M->current) return false;
    const bool shown = M->current->name == "mnl_aim_point_trigged";
    if (!shown || !check) return shown;
    // A count of exactly 1 keeps a finger that was already down from closing the message.
    // Returning false lets aiming_trigger() go on with the same press, and time restarts at a
    // tenth of its speed, not at full.
    if (eng::Time::timeScale() == 0 && (hold_left_btn == 1 || hold_right_btn == 1) && M->showen_timer > 2) {
        eng::Log::info("tutorial: the press lets time run again");
        eng::Time::setTimeScale(0.1f);
        M->GO->setActive(false);
        return false;
    }
    return true;
}

void player::aiming_trigger() {
    biker* H = bikerS.get();
    if (!H || !H->aimpoint) return;
    aim_point* ap = H->aimpoint.get();
    bike* B = H->BIKE.get();
    // Aim actions need a bike whose body is kinematic, the same state in which follow() may take
    // the bike as its target.
    if (!B || !B->bike_RB || !B->bike_RB->isKinematic()) return;
    // The message gate stands before the press test because it may consume its own condition: it
    // closes the window on this press and lets the action below run in the same frame.
    if (msg_aim_manual(true) || altfire()) return;
    if (hold_left_btn != 1 && hold_right_btn != 1) return;
    // Only a fully raised aim (start 1) that is not yet ending (end 0) accepts a press. The bomb
    // and jump branches set end_aim_timer above 0, which blocks a second press, while the gun
    // leaves it at 0 as long as targets remain, so it can fire again.
    if (ap->end_aim_timer != 0 || ap->start_aim_timer != 1) return;
    if (ap->group_name == "gun_aiming") {
        eng::Log::info("aiming: the press fires the gun");
        gun_shot();
    } else if (ap->group_name == "bomb_aiming") {
        eng::Log::info("aiming: the press drops the bomb");
        ap->end_aim_timer = 0.49f;
        if (H->ANIM) H->ANIM->play("drop_bomb");
    } else if (ap->group_name == "jump_aiming") {
        eng::Log::info("aiming: the press starts the capture jump");
        B->KILL(false);
        H->transform()->setParent(nullptr, true);
        // The target under the gun comes first, then the front of the point's list. With neither,
        // try2capture keeps its earlier value and the jump still starts.
        if (H->gun_aimed) H->try2capture = H->gun_aimed;
        else if (!ap->target_objs.empty()) H->try2capture = ap->target_objs.front();
        ap->end_aim_timer = 0.99f;
        if (H->ANIM) H->ANIM->blend(clip_start_capture, 0.1f);
        if (audio* au = G::get(&G::AUDIO)) au->play("whoosh", H->transform()->position());
    }
}

// Resolves one shot in order: aim phase, trail, damage, then the costs shared by hit and miss. It
// checks only the hero and his aim point, so timing and press rules are left to the caller.
void player::gun_shot() {
    biker* H = bikerS.get();
    if (!H || !H->aimpoint) return;
    aim_point* ap = H->aimpoint.get();
    G* g = G::AME;
    bomb_aiming* BA = ap->BOMB_AIMING.get();
    const bool alt = altfire();
    if (BA) {
        if (alt) {
            BA->phase = 0.025f;
        } else {
            // Each normal shot takes 0.3 off the phase and stops at 0, so 0.8 becomes 0.5 and 0.2
            // becomes 0. hend_v3 is refreshed here because a miss draws its trail along it.
            BA->phase = clamp01(BA->phase - 0.3f);
            if (BA->aim && BA->point) H->hend_v3 = BA->aim->position() - BA->point->position();
        }
    }
    const char* trail = debug_altfire() ? "shot_trail_hero" : "shot_trail";
    // Falls back from the muzzle particles to the gun and then to the hero himself, so the trail
    // has a start point even on a rider without gun parts.
    const Vec3 muzzle = H->gunPS ? H->gunPS->transform()->position() : (H->gunT ? H->gunT->position() : H->transform()->position());
    audio* au = G::get(&G::AUDIO);
    if (obj* target = H->gun_aimed.get()) {
        const Vec3 aimed = target->aiming_point ? target->aiming_point->position() : target->transform()->position();
        if (g) g->add_effect(trail, muzzle, aimed, 1);
        target->culldown = 0;
        // Tested before the damage below, so this means a target already out of life. A shot that
        // takes life from 1 to 0 still sees 1 and gets the ordinary hero flash.
        if (target->life_prop_ID && target->life_prop_ID->count <= 0) {
            if (arcade* a = G::get(&G::ARCADE)) a->challenge_event("ch_skull_shot");
            flash(flash_skull_shot);
        } else {
            flash(flash_hero_shot);
        }
        // The amount is negative because it is taken from life; a hero without gunS hits for 1.
        target->change_life(-(H->gunS ? H->gunS->get_power() : 1.0f), "hero_shoot");
        char line[128];
        // Life is read after the damage and the bullet count before minus_bullet(). snprintf cuts
        // a long object name to fit the buffer.
        std::snprintf(line, sizeof line, "aiming: the shot hits %s (life %.1f left, %d bullets before this one)",
                      target->gameObject()->name.c_str(), static_cast<double>(target->life_prop_ID ? target->life_prop_ID->count : 0.0f),
                      ap->bullets_count);
        eng::Log::info(line);
        if (au) au->play("gun_hit_ene", (H->transform()->position() + aimed) * 0.5f);
        // The list is checked after the damage, so its emptiness reflects this hit; an empty list
        // starts the end of the aiming.
        ap->check_targets();
        if (ap->target_objs.empty()) ap->end_aim_timer = 0.49f;
    } else if (g) {
        eng::Log::info("aiming: the shot misses");
        g->add_effect(trail, muzzle, muzzle - H->hend_v3, 1);
    }
    if (H->gunPS) H->gunPS->emit(2);
    H->shot_hend_phase = 1;
    if (H->gunS && H->gunS->sound_shot) H->gunS->sound_shot->play(H->gunT ? H->gunT->position() : muzzle);
    // Reached by hits and misses alike, so a missed shot costs a bullet too.
    ap->minus_bullet();
}

void player::place_aim_cross() {
    biker* H = bikerS.get();
    if (!H || !H->aimpoint || !H->aimpoint->cross) return;
    aim_point* ap = H->aimpoint.get();
    G* g = G::AME;
    cam* cs = G::get(&G::camS);
    if (!g || !cs || !cs->camt) return;
    // An aim that is ending counts as fully raised, so the cross keeps its full weight whatever
    // start_aim_timer does meanwhile.
    const float s = ap->end_aim_timer > 0 ? 1.0f : ap->start_aim_timer;
    // The cross trails its goal only at the start: s = 0.1 moves it 0.7 of the way, and from s =
    // 1/7 on it sits exactly on the goal.
    const float f = clamp01(7 * s);
    eng::Transform* cross = ap->cross.get();
    cross->setEulerAngles({0, 90, 0});
    float size = 0;
    Vec3 goal;
    if (debug_altfire() && ap->group_name == "gun_aiming") {
        size = g->curves.cross_aimpoint_scale.evaluate(s);
        goal = cs->camt->transformPoint({0, 0.65f, 1.45f});
    } else {
        eng::Camera* c = G::get(&G::cam);
        // Size and height shrink with the field of view so that the cross looks about the same on
        // screen under zoom: at 35 degrees q is 0.5 and the height 0.275. Without a camera q is 1.
        const float q = (c ? c->field_of_view : 70.0f) / 70.0f;
        size = q * g->curves.cross_aimpoint_scale.evaluate(s);
        goal = cs->camt->transformPoint({0, 0.55f * q, 1.45f});
    }
    cross->setLocalScale({size, size, size});
    cross->setPosition(Vec3::lerp(cross->position(), goal, f));
}
