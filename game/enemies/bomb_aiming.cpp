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
#include "engine/render/Material.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/core/game_state.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/bomb.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/player.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/world/obj.h"

using eng::Vec3;
using eng::math::clamp01;

namespace {
// Riders further than this off the centre line keep their own line when others are spaced.
constexpr float kSpacingLane = 3.5f;
// How close a target's direction must lie to the arm's to be aimed at.
constexpr float kAimedBound = 0.15f;
// The swing: its amplitude in degrees and its clock rate (a full swing takes pi seconds).
constexpr float kSwingDegrees = 35;

bool debug_altfire() {
    debug* d = G::get(&G::DBG);
    return d && d->altfire;
}
bool living(const obj* o) { return o && o->life_prop_ID && o->life_prop_ID->count > 0; }
Vec3 aim_pos(const obj* o) { return o->aiming_point ? o->aiming_point->position() : o->transform()->position(); }
// The unit direction on the road plane from `from` to `to`, as (x, z).
Vec3 flat_dir(Vec3 from, Vec3 to) { return Vec3{to.x - from.x, 0, to.z - from.z}.normalized(); }
bool bike_ridden(const biker* H) {
    const bike* B = H->BIKE.get();
    return B && B->bike_RB && B->bike_RB->isKinematic();
}
void leave_wait_list(biker* H) {
    if (player* pl = G::get(&G::PL)) player::remove(pl->combat_wait_list, H->gameObject());
}
}  // namespace

biker* bomb_aiming::hero() const {
    player* pl = G::get(&G::PL);
    return pl ? pl->bikerS.get() : nullptr;
}

aim_point* bomb_aiming::held_point() const {
    const biker* H = hero();
    aim_point* ap = H ? H->aimpoint.get() : nullptr;
    // With several aim points at once only the held one's indicator acts, so the phase does not
    // run twice.
    if (!ap || (AP && AP.get() != ap)) return nullptr;
    return ap;
}

bool bomb_aiming::riding_with_targets(biker* H, aim_point* ap) { return !ap->target_objs.empty() && bike_ridden(H); }

Vec3 bomb_aiming::pointing() const {
    if (!TR || !point) return {};
    return (point->position() - TR->position()).normalized();
}

void bomb_aiming::prepare() {
    if (MR) MR->material();
}

void bomb_aiming::onEnable() {
    if (TR) TR->setLocalScale({0, 0, 0});
    angle_time = 0;
    phase = 0;
}

void bomb_aiming::lateUpdate() {
    biker* H = hero();
    aim_point* ap = held_point();
    if (!H || !ap || H->try2capture) return;
    const bool altfire = debug_altfire();
    tutorial_freeze(H, ap, altfire);
    G* g = G::AME;
    if (eng::Time::timeScale() != 0) {
        sc = g ? g->curves.bomb_scale.evaluate(2 * clamp01(ap->start_aim_timer - 0.5f)) : 1.0f;
    } else {
        // Time stands still (the tutorial's message): the pointer pulses.
        sc = 1.11f + 0.1f * std::sin(5 * eng::Time::unscaledTime());
    }
    if (TR) {
        TR->setLocalScale({sc, sc, sc});
        const bike* B = H->BIKE.get();
        Vec3 at = B ? B->transform()->position() : H->transform()->position();
        // The alternative fire aims by itself: the pointer is kept out of sight.
        if (altfire) at.y -= 1000;
        TR->setPosition(at);
    }
    if (ap->group_name == "gun_aiming") _gun_aiming();
    if (ap->group_name == "bomb_aiming") _bomb_aiming();
    if (ap->group_name == "jump_aiming") _jump_aiming();
    // The pointer's stripes creep along it as the phase runs out.
    if (MR)
        if (eng::Material* m = MR->material()) m->setTextureOffset("_MainTex", {0, eng::math::lerp(0, -0.03f, phase)});
}

// For the manual's aiming lesson: time stops while its message is up, at the moment a target is
// aimed (or, under the alternative fire, when the swing passes the middle).
void bomb_aiming::tutorial_freeze(biker* H, aim_point* ap, bool altfire) {
    player* pl = G::get(&G::PL);
    message* M = G::get(&G::MESSAGE);
    if (!pl || !M || !M->current || M->current->name != "mnl_aim_point_trigged" || sc < 1) return;
    if (!pl->msg_aim_manual()) return;
    const bool stop = altfire ? ap->group_name != "gun_aiming" && std::abs(std::sin(2 * angle_time)) < 0.1f : H->gun_aimed != nullptr;
    if (!stop) return;
    // One log line for a stop that lasts (other steps may ease the time scale every frame).
    static float last_stop = -1;
    const float now = eng::Time::unscaledTime();
    if (now - last_stop > 0.1f || now < last_stop) {
        char line[96];
        std::snprintf(line, sizeof line, "tutorial %.2fs: time stands still on the aimed target until a press", now);
        eng::Log::info(line);
    }
    last_stop = now;
    eng::Time::setTimeScale(0);
}

void bomb_aiming::advance_phase() {
    // Only once the slow motion is fully built up (the curve's end gives exactly 1).
    if (sc != 1) return;
    player* pl = G::get(&G::PL);
    if (pl && pl->msg_aim_manual()) return;
    game_state* gs = G::get(&G::GSTATE);
    const float perk = gs ? gs->get_player_perks_val("aim_time") : 1.0f;
    const float rate = std::clamp(aim_timer - perk * aim_perk_minus, 0.025f, 1.0f);
    phase = clamp01(phase + eng::Time::unscaledDeltaTime() * rate);
}

void bomb_aiming::normal_rotation() {
    aim_point* ap = held_point();
    G* g = G::AME;
    if (!ap || !g || !TR || !aim || !point || ap->target_objs.empty()) return;
    if (const obj* first = ap->target_objs.front().get()) {
        Vec3 at = aim_pos(first);
        at.y = TR->position().y;
        TR->lookAt(at);
    }
    if (eng::Time::timeScale() > 0) {
        angle_time += eng::Time::unscaledDeltaTime();
        ang = kSwingDegrees * std::sin(2 * angle_time);
    }
    aim->setLocalEulerAngles({-90, ang, 0});
    const Vec3 tip = point->position();
    g->line_pos_normal(tip.x);
    const Vec3 from = TR->position();
    const float y = std::max(g->cur_hit_point.y, from.y - 0.1f);
    const Vec3 along = (Vec3{g->cur_hit_point.x, y, tip.z} - from).normalized();
    if (eng::Quat::canLookAlong(along, g->cur_hit_normal)) TR->setRotation(eng::Quat::lookRotation(along, g->cur_hit_normal));
    aim->setLocalEulerAngles({-90, 0, 0});
}

void bomb_aiming::choose_aimed(biker* H, aim_point* ap) {
    H->gun_aimed = nullptr;
    if (!aim || !point) return;
    const Vec3 arm = aim->position();
    const Vec3 a = flat_dir(arm, point->position());
    float best = kAimedBound;
    for (const auto& r : ap->target_objs) {
        obj* o = r.get();
        if (!living(o)) continue;
        const float d = (a - flat_dir(arm, aim_pos(o))).length();
        if (d < best) {
            H->gun_aimed = o;
            best = d;
        }
    }
}

void bomb_aiming::spacing_enes(float dist) {
    aim_point* ap = held_point();
    G* g = G::AME;
    if (!ap || !g) return;
    const float t = 5 * eng::Time::unscaledDeltaTime();
    auto rider_bike = [](const eng::Ref<obj>& r) -> eng::Transform* {
        const obj* o = r.get();
        const biker* b = o ? o->BIKER.get() : nullptr;
        return b && b->BIKE ? b->BIKE->transform() : nullptr;
    };
    for (const auto& ra : ap->target_objs) {
        eng::Transform* A = rider_bike(ra);
        if (!A) continue;
        Vec3 pa = A->position();
        if (std::abs(pa.z - g->line_pos(pa.x).z) >= kSpacingLane) continue;
        for (const auto& rb : ap->target_objs) {
            eng::Transform* Bt = rider_bike(rb);
            if (!Bt || rb.get() == ra.get()) continue;
            const float bz = Bt->position().z;
            const float d = pa.z - bz;
            if (-dist < d && d < dist) pa.z = eng::math::lerp(pa.z, bz + eng::math::sign(d) * dist, t);
        }
        A->setPosition(pa);
    }
}

void bomb_aiming::_gun_aiming() {
    spacing_enes(1.75f);
    biker* H = hero();
    aim_point* ap = held_point();
    if (!H || !ap || !riding_with_targets(H, ap)) return;
    normal_rotation();
    old_phase = phase;
    const bool altfire = debug_altfire();
    if (altfire) {
        if (ap->start_aim_timer > 0.25f) phase = clamp01(phase + 0.25f * eng::Time::deltaTime());
    } else {
        advance_phase();
    }
    if (!altfire) {
        choose_aimed(H, ap);
    } else {
        // The alternative fire keeps its target while it lives, else takes the nearest one.
        if (H->gun_aimed && !living(H->gun_aimed.get())) H->gun_aimed = nullptr;
        if (!H->gun_aimed) {
            const Vec3 at = H->transform()->position();
            float nearest = 1000;
            for (const auto& r : ap->target_objs) {
                obj* o = r.get();
                if (!living(o)) continue;
                const float d = Vec3::distance(aim_pos(o), at);
                if (d < nearest) {
                    nearest = d;
                    H->gun_aimed = o;
                }
            }
        } else {
            H->hend_v3 = H->transform()->position() - H->gun_aimed->transform()->position();
        }
        player* pl = G::get(&G::PL);
        if (ap->bullets_count < 1 && phase < 1) {
            phase = 1;
        } else if (old_phase < 1 && phase > eng::Random::range(0.085f, 0.15f) && pl) {
            pl->gun_shot();
        }
    }
    if (H->OBJ) H->OBJ->veloc = pointing();
    if (phase == 1 && old_phase < 1) {
        // Out of time: the aiming ends and the slow motion runs back from three quarters.
        eng::Log::info("aiming: the gun's time is over");
        ap->bullets_count = 0;
        ap->end_aim_timer = 1;
        ap->start_aim_timer = 0.75f;
        leave_wait_list(H);
    }
}

void bomb_aiming::_bomb_aiming() {
    spacing_enes(1.2f);
    biker* H = hero();
    aim_point* ap = held_point();
    if (!H || !ap || ap->target_objs.empty() || !H->BOMB || (H->ANIM && H->ANIM->isPlaying("drop_bomb"))) return;
    advance_phase();
    normal_rotation();
    bomb* b = H->BOMB.get();
    b->VEL = pointing();
    // Thrown close to the first target's line, the bomb homes in on it.
    b->use_corrector = std::abs(ang) < 10;
    if (phase < 1) return;
    // Held too long: the bomb bursts in the hand, and nothing shields the hero from it.
    if (bike* B = H->BIKE.get()) B->ignor_crash = false;
    if (H->OBJ) H->OBJ->set_culldown(false, 0);
    b->transform()->setParent(nullptr, true);
    eng::Log::info("aiming: held too long, the bomb bursts in the hero's hand");
    b->bang();
    if (H->PROPS) H->PROPS->CHANGE_COUNT("bombs", -1);
    H->BOMB = nullptr;
    if (H->ANIM) H->ANIM->crossFade("siting", 0.1f);
    ap->end_aim_timer = 0.49f;
}

void bomb_aiming::_jump_aiming() {
    spacing_enes(1.2f);
    biker* H = hero();
    aim_point* ap = held_point();
    if (!H || !ap || !riding_with_targets(H, ap)) return;
    normal_rotation();
    advance_phase();
    choose_aimed(H, ap);
    // A leap without an aimed target flies along the pointer.
    if (H->OBJ) H->OBJ->veloc = pointing();
    if (phase < 1) return;
    // Out of time: the leap fails, the hero is hurt and falls off his bike.
    eng::Log::info("aiming: no leap in time, the hero falls off his bike");
    if (bike* B = H->BIKE.get()) B->ignor_crash = false;
    if (H->OBJ) H->OBJ->set_culldown(false, 0);
    H->try2capture = nullptr;
    if (H->ANIM) H->ANIM->play("start_try2capture");
    if (G* g = G::AME) g->add_effect("hit", H->transform()->position(), 2);
    if (H->OBJ) H->OBJ->change_life(-0.5f, "jump_aiming_timer_end");
    H->KILL(false);
    if (H->RBS && H->RBS->RB) {
        Vec3 v = H->RBS->RB->velocity();
        v.y *= 0.1f;
        v.z *= 0.25f;
        H->RBS->RB->setVelocity(v);
    }
    ap->end_aim_timer = 0.99f;
    leave_wait_list(H);
}

ENG_KIND(bomb_aiming)
