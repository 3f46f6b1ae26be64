/*
 * Steers a plane toward a moving point each frame and fires its tracers. control_flight picks the
 * point and the speed, from the slot fly_dist while special is empty or else from the mode named
 * in special, then turns bank into heading and moves TR forward. It also decides shooting, which
 * control_shooting reads right after, so the two run in that order. lateUpdate finally trims x
 * near the middle slot. The follow methods only set alt and fly_dist, which the next update acts
 * on.
 */
#include "game/enemies/plain_kiwi.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationState.h"
#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/tasks/task_combat.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

using eng::Vec3;
using eng::math::clamp;
using eng::math::clamp01;
using eng::math::lerp;

namespace {
constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 1 / kRad2Deg;
const std::string kPickupClip = "ep1fin_plane";
const std::string kKing = "king";
constexpr float kShotEvery = 0.1f;     // ten shots a second
constexpr float kShotHoldsOrigin = 1.5f;

float hero_speed() {
    const bike* B = player::ride_hero_bike();
    return B ? B->prop_speed : 0.0f;
}
eng::Transform* camera_tr() {
    cam* c = G::get(&G::camS);
    return c ? c->camt.get() : nullptr;
}
// The combatant of every record named "king" in the running combat, in order.
template <class F> void for_each_king(F&& f) {
    // The callback runs for each matching record, so when it stores a point the last king wins.
    // Without a running combat nothing is called and the caller keeps the values it had.
    task_combat* C = G::AME ? G::AME->COMBAT() : nullptr;
    if (!C) return;
    for (auto& rec : C->NPCS)
        if (rec.name == kKing && rec.NPC) f(*rec.NPC);
}
}  // namespace

void plain_kiwi::awake() {
    npc::awake();
    if (!TR) TR = eng::Ref<eng::Transform>(transform());
    // The tracers come one per shot, never as a stream.
    if (bulletsPS) bulletsPS->emission.enabled = false;
}

void plain_kiwi::onEnable() {
    // Puts the pickup back under the plane after "fly_2_cam" detached it, and undoes the clip
    // speed set by catch_heto_ep1fin.
    if (ep1fin_TR && TR) ep1fin_TR->setParent(TR.get(), false);
    if (eng::AnimationState* s = ep1fin_ANIM ? ep1fin_ANIM->state(kPickupClip) : nullptr) s->setSpeed(1);
}

void plain_kiwi::prepare_add_front(int life) { prepare_add(life, 90); }
void plain_kiwi::prepare_add_back(int life) { prepare_add(life, -90); }

void plain_kiwi::prepare_add(int /*life*/, float dist) {
    if (ep1fin_GO) ep1fin_GO->setActive(false);
    axis_pitch_follow = 0;
    aim_dist = -3;
    mid_dist = -7;
    hold_dist = -25;
    axis_roll = axis_roll_follow = 0;
    axis_yaw = 90;  // the forward axis along +x, the road's direction
    axis_pitch = 0;
    alt = 4;
    special.clear();
    const biker* h = player::ride_hero();
    const float hero_x = h ? h->transform()->position().x : 0.0f;
    if (TR) {
        if (G* g = G::AME) TR->setPosition(g->line_pos(hero_x + dist) + Vec3{0, 10, 0});
        TR->setLocalEulerAngles({0, 0, 0});
    }
    // Cleared after the jump to the entry point (hero at x 200: 290 in front, 110 behind), so the
    // plane appears without particles from its former place.
    if (trail1) trail1->clear();
    if (trail2) trail2->clear();
    gameObject()->setActive(true);
    if (OBJ) OBJ->veloc = Vec3{};
}

void plain_kiwi::follow_mid_dist() {
    alt = 4;
    fly_dist = mid_dist;
}

void plain_kiwi::follow_hold_dist() {
    alt = 10;
    fly_dist = hold_dist;
}

void plain_kiwi::remove_front() {
    alt = 5;
    fly_dist = 100;
    const biker* h = player::ride_hero();
    if (!h || !TR) return;
    const player* pl = G::get(&G::PL);
    const float gone_at = pl && pl->reverse_ride_mode ? 25.0f : 45.0f;
    // Tested only inside this call, so a call has to come once the plane is far enough: with the
    // hero at x 100, past 145, or 125 riding backwards. The pickup is attached first so that it
    // goes off with the plane.
    if (TR->position().x > h->transform()->position().x + gone_at) {
        if (ep1fin_TR) ep1fin_TR->setParent(TR.get(), true);
        gameObject()->setActive(false);
    }
}

void plain_kiwi::xpos_offset() {
    if (trail1) trail1->clear();
    if (trail2) trail2->clear();
    const road_builder* BLD = G::get(&G::BLD);
    const Vec3 back{BLD ? -BLD->xoffset_max : 0.0f, 0, 0};
    // In "attack_king_culldown" the target is set once and then kept, so without this shift the
    // plane would steer for a point xoffset_max too far ahead.
    flying_targetV3 = flying_targetV3 + back;
    if (ep1fin_TR) ep1fin_TR->setPosition(ep1fin_TR->position() + back);
}

void plain_kiwi::update() {
    control_flight();
    control_shooting();
}

void plain_kiwi::control_flight() {
    G* g = G::AME;
    biker* h = player::ride_hero();
    if (!g || !h || !TR) return;
    const float dt = eng::Time::deltaTime();
    const float scale = eng::Time::timeScale();
    const Vec3 P = TR->position();
    const Vec3 hero_pos = h->transform()->position();
    eng::Transform* camt = camera_tr();

    // Banking raises the engine's pitch, up to 1.25 from about 33 degrees on; slow motion lowers
    // it to half at most.
    if (engineAS)
        engineAS->pitch = scale > 0 ? clamp(std::fabs(axis_roll) * 0.0075f + 1, 1.0f, 1.25f) * clamp(scale, 0.5f, 1.0f) : 0.0f;
    if (airscrewTR) {
        const float cam_x = camt ? camt->position().x : P.x;
        const float s = clamp01((P.x + 50 - cam_x) * 0.25f);
        airscrewTR->setLocalScale({s, s, s});
        airscrewTR->setLocalEulerAngles({0, 90, std::fmod(eng::Time::time() * 1000, 360.0f)});
    }

    // Gap to the slot, positive when ahead of it. Hero at 100 with slot -7 gives 93; a plane at 90
    // has e = -3 and flies 3 faster than the hero. The clamp limits this to 20 faster or 8 slower.
    const float e = clamp(P.x - fly_dist - hero_pos.x, -20.0f, 8.0f);
    float speed = hero_speed();
    shooting = false;

    if (special.empty()) {
        if (fly_dist > 50) {
            const bool just_behind = P.x > hero_pos.x - 30 && P.x < hero_pos.x - 20;
            flying_targetV3 = g->line_pos(P.x) + (just_behind ? Vec3{20, 10, 10} : Vec3{20, 4, 0});
        } else if (e < -5 && fly_dist > -8) {
            // Far behind a near slot: beside the hero, on the plane's side of the centre line.
            const float side = eng::math::sign(P.z - g->line_pos(P.x).z);
            flying_targetV3 = hero_pos + Vec3{0, alt, 5 * side};
        } else {
            // The target is above the hero even for a slot behind him: steering only aims the
            // nose, and the speed correction keeps the distance along x.
            flying_targetV3 = hero_pos + Vec3{0, alt, 0};
        }
    }

    // The climb-out keeps the target set at the end of the dive. Once the plane is more than 10
    // from the point above a king, the mode turns back to "attack_king" and the dive block below
    // runs in the same frame.
    if (special == "attack_king_culldown") {
        speed = 1.5f * hero_speed();
        for_each_king([&](npc& k) {
            if (Vec3::distance(P, k.transform()->position() + Vec3{0, 10, 0}) > 10) special = "attack_king";
        });
    } else {
        speed = hero_speed() - e;
    }

    if (special == "attack_king") {
        for_each_king([&](npc& k) { flying_targetV3 = k.transform()->position() + Vec3{0, 10, 0}; });
        const float m = Vec3::distance(P, flying_targetV3);
        if (m < 20) shooting = true;
        // Within 20 the dive runs at 1.5 times the hero's speed; at 30 the factor is 1.5 * 1.75 =
        // 2.625, and it levels off at 3.
        speed = 1.5f * hero_speed() * (1 + clamp01((m - 20) * 0.075f));
        if (m < 5) {
            special = "attack_king_culldown";
            const float up = static_cast<float>(eng::Random::range(5, 15));
            const float aside = eng::Random::value() < 0.5f ? -10.0f : 10.0f;
            flying_targetV3 = flying_targetV3 + Vec3{0, up, aside};
        }
    }

    if (special == "fly_2_cam") {
        speed = hero_speed();
        if (ep1fin_GO && !ep1fin_GO->activeSelf()) {
            ep1fin_GO->setActive(true);
            if (ep1fin_TR) ep1fin_TR->setParent(nullptr, true);
        }
        if (ep1fin_TR && camt) {
            ep1fin_TR->setPosition(camt->position() + Vec3{0, 0.25f, 0});
            ep1fin_TR->setEulerAngles({0, 0, 0});
        }
        if (ep1fin_targetTR) flying_targetV3 = ep1fin_targetTR->position();
        catch_heto_ep1fin();
    }

    // Steering: bank toward the target, the heading follows the bank.
    const Vec3 d = P - flying_targetV3;
    // b is the direction from the target to the plane, so the nose is on the target when err is
    // 180 degrees and c is -1. Using sine and cosine lets whole turns in axis_yaw drop out.
    const float b = std::atan2(d.x, d.z) * kRad2Deg;
    const float err = (b - axis_yaw) * kDeg2Rad;
    float s = std::sin(err);
    const float c = std::cos(err);
    if (c > -0.75f) shooting = false;  // the nose points within about 41 degrees of the target
    // With the target behind, the sine would shrink the closer it lies to dead astern; its sign
    // keeps the bank heading for the full 45 degrees, which turns the plane by 225 degrees per
    // second.
    if (c > 0) s = eng::math::sign(s);
    axis_roll = lerp(axis_roll, 45 * s, 5 * dt);
    axis_roll_follow = lerp(axis_roll_follow, axis_roll, 5 * dt);
    axis_yaw -= axis_roll * 5 * dt;
    const float climb = std::asin(clamp(d.normalized().y, -1.0f, 1.0f)) * kRad2Deg;
    axis_pitch = lerp(axis_pitch, climb, 5 * dt);
    axis_pitch_follow = lerp(axis_pitch_follow, axis_pitch, 3 * dt);
    if (rootTR) rootTR->setLocalEulerAngles({1.5f * axis_roll_follow, -90, 0});
    TR->setEulerAngles({axis_pitch_follow, axis_yaw, 0});
    TR->setPosition(TR->position() + TR->forward() * (speed * dt));

    if (special == "fly_2_cam" && ep1fin_targetTR) {
        const eng::AnimationState* st = ep1fin_ANIM ? ep1fin_ANIM->state(kPickupClip) : nullptr;
        // The blend is complete at a third of the clip: at 0.2, t is 0.6. It comes after the
        // steering so that it has the last word on the pose.
        const float t = clamp01((st ? st->normalizedTime() : 0.0f) * 3);
        const float k = g->curves.plane_ep1fin_poslerp.evaluate(t);
        TR->setPosition(Vec3::lerp(TR->position(), ep1fin_targetTR->position(), k));
        const eng::Quat to = eng::Quat::euler(ep1fin_targetTR->eulerAngles()) * eng::Quat::euler(0, 90, 0);
        TR->setRotation(eng::Quat::slerp(TR->rotation(), to, t));
    }
}

void plain_kiwi::control_shooting() {
    if (!shooting) return;
    // The count runs only while the guns fire, so a broken-off burst resumes with its remaining
    // wait. At most one shot leaves per frame.
    bullets_phase -= eng::Time::deltaTime();
    if (bullets_phase >= 0) return;
    if (bulletsTR) {
        Vec3 p = bulletsTR->localPosition();
        p.z = -p.z;  // the next shot from the other wing
        bulletsTR->setLocalPosition(p);
    }
    if (bulletsPS) bulletsPS->emit(1);
    if (shot) shot->play(bulletsTR.get());
    bullets_phase = kShotEvery;
    if (road_builder* BLD = G::get(&G::BLD)) BLD->set_xpos_delay(kShotHoldsOrigin);
}

void plain_kiwi::catch_heto_ep1fin() {
    G* g = G::AME;
    biker* h = player::ride_hero();
    bike* B = player::ride_hero_bike();
    if (!g || !h || !B || !TR) return;
    const float dt = eng::Time::deltaTime();
    eng::AnimationState* st = ep1fin_ANIM ? ep1fin_ANIM->state(kPickupClip) : nullptr;
    const float T = st ? st->normalizedTime() : 0.0f;
    // The clip plays at 1.5 until 0.3 of its length and slows to 1 by about 0.47; at 0.4 the speed
    // is 1.2.
    if (st) st->setSpeed(1.5f - clamp((T - 0.3f) * 3, 0.0f, 0.5f));

    Vec3 vel = B->OBJ ? B->OBJ->veloc : Vec3{};
    vel = Vec3{lerp(vel.x, 0, 1.5f * dt), 0, 0};
    if (B->OBJ) B->OBJ->veloc = vel;

    Vec3 K{};
    task_combat* C = g->COMBAT();
    if (task_combat::_npc* rec = C ? C->find_npc(kKing, false) : nullptr)
        if (rec->NPC) K = rec->NPC->transform()->position();

    eng::Transform* camt = camera_tr();
    const Vec3 cam_pos = camt ? camt->position() : Vec3{};
    const Vec3 P0 = TR->position();
    if (eng::Transform* root = g->camT.get()) {
        // The camera root eases toward x 10 past the king while the camera is at most 5 above him,
        // and toward his own x from 15 up.
        const float hgt = clamp(cam_pos.y - K.y - 5, 0.0f, 10.0f);
        const float top = std::min(K.y + 20, P0.y);
        root->setPosition(Vec3::lerp(root->position(), {K.x + 10 - hgt, top, K.z}, 0.75f * dt) + vel * dt);
    }

    // The switched-off hero marks the lift as done; the clip, the bike's slowing and the camera
    // above still go on.
    if (!h->gameObject()->activeSelf()) return;
    const float real_dt = eng::Time::unscaledDeltaTime();
    // Eased in unscaled time, because the game's own step shrinks with the scale being changed
    // here.
    eng::Time::setTimeScale(T > 0.3f ? 1.0f : lerp(eng::Time::timeScale(), 0.1f, 4 * real_dt));
    eng::Transform* BT = B->transform();
    Vec3 P = P0;
    const bool passed = BT->position().x > cam_pos.x;
    if (passed) {
        P.x = cam_pos.x + 1;
        P.z = cam_pos.z;
    }
    const float height = K.y < P.y - 18 ? K.y + 18 : P.y;
    // Between 0.2 and 0.4 of the clip the lifting point moves from beside the camera to beside the
    // plane. The bike follows it ever faster, at a rate of 5 at the start and 15 at 0.2.
    const Vec3 lifted = Vec3::lerp(cam_pos + Vec3{-1, 0.5f, 0}, Vec3{P.x, height, P.z} + Vec3{1, 0.5f, 0}, clamp01((T - 0.2f) * 5));
    BT->setPosition(Vec3::lerp(BT->position(), lifted, (10 * T + 1) * 5 * dt));
    if (passed) {
        if (biker* back = B->BACKBIKER.get()) {
            if (pool_controller* POOL = G::get(&G::POOL)) POOL->parent_back(back->transform());
            back->gameObject()->setActive(false);
        }
        BT->setLocalScale({0.01f, 0.01f, 0.01f});
        eng::Log::info("finale: the plane has lifted the hero off the road");
        h->gameObject()->setActive(false);
    }
}

void plain_kiwi::lateUpdate() {
    if (!special.empty() || fly_dist != mid_dist || !TR) return;
    const biker* h = player::ride_hero();
    if (!h) return;
    const float hero_x = h->transform()->position().x;
    Vec3 p = TR->position();
    // The pull fades with the gap: 4 or more off leaves x to the flight speed, while 1 off pulls
    // at a rate of 0.75 * 5 = 3.75 per second.
    const float c = clamp01(std::fabs(clamp(p.x - fly_dist - hero_x, -20.0f, 8.0f)) * 0.25f);
    p.x = lerp(p.x, hero_x + fly_dist, (1 - c) * 5 * eng::Time::deltaTime());
    TR->setPosition(p);
}

ENG_KIND(plain_kiwi)
