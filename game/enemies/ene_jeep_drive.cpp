// The jeep's drive model: no vehicle physics, the driving transform moves kinematically from the
// living object's velocity. A speed law holds the target distance from the hero, a lateral spring
// a lane beside the centre line; the ram turns the jeep round and slides it into the hero's lane,
// gravity and the centre line's height make it jump and land, a hit spins it, and 0.2 s after its
// death it bursts into a wreck.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/pool_controller.h"
#include "game/enemies/ene_jeep.h"
#include "game/player/bike.h"
#include "game/player/bike_nitro_fx.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/effects.h"
#include "game/player/player.h"
#include "game/world/obj.h"
#include "game/world/phys_garbage.h"

using eng::Vec3;
namespace math = eng::math;

namespace {
// The top part's local place on the chassis: resting on the ground, lifted in the air.
constexpr Vec3 kTopOnGround{0.1297002f, 0.4201337f, 0};
constexpr Vec3 kTopInAir{0.1297002f, 0.7f, 0};
constexpr float kGravity = 18;
constexpr float kRoadHalfWidth = 4;
constexpr float kShove = 11;     // sideways speed the hero is pushed away with
constexpr float kRamTurn = 2;    // seconds of a ram during which the jeep turns and slides
constexpr float kRamDrive = 0.5f;  // seconds of a ram during which it still drives
}  // namespace

void ene_jeep::explode() {
    G* g = G::AME;
    const Vec3 p = TR->position();
    if (effects* ef = G::get(&G::EF)) ef->bang(p.x + 2.5f, p.y, p.z, 0, -1.5f, false, "jeep");
    pool_controller* POOL = G::get(&G::POOL);
    if (eng::GameObject* wreck = POOL ? POOL->get("jeep_dmg") : nullptr) {
        eng::Transform* t = wreck->transform();
        if (top_part) {
            t->setPosition(top_part->position() + Vec3{0, 0.5f, 0});
            t->setRotation(top_part->rotation());
        }
        wreck->setActive(true);
        if (eng::Rigidbody* rb = wreck->getComponent<eng::Rigidbody>()) {
            rb->setVelocity((g->line_pos(p.x + 10) - g->line_pos(p.x) + Vec3{0, 1.5f, 0}) * 2);
            const float a = eng::Random::range(-0.3f, 0.3f);
            const float b = eng::Random::range(-1.0f, 1.0f);
            const float c = eng::Random::range(-0.3f, 0.3f);
            rb->setAngularVelocity(Vec3{a, b, c} * 360);
        }
    }
    if (GO) GO->setActive(false);
}

void ene_jeep::control_drive() {
    G* g = G::AME;
    player* pl = G::get(&G::PL);
    biker* h = pl ? pl->bikerS.get() : nullptr;
    bike* HB = h ? h->BIKE.get() : nullptr;
    obj* o = OBJ.get();
    if (!g || !h || !HB || !o || !TR) return;
    const float dt = eng::Time::deltaTime();
    Vec3 p = TR->position();
    const Vec3 hero_pos = h->transform()->position();

    // 1-2. Driving or not; the explosion of a dead jeep.
    if (alive()) {
        if (COLLIDER) COLLIDER->setEnabled(f_dist != hold_dist);
        start_ride = p.x - (f_dist + 5) <= hero_pos.x;
        if (ram_attack > kRamDrive) start_ride = false;
    } else {
        // A dead jeep drifts on through the first half of its last spin.
        const float spin = std::fabs(hit_car);
        if (!(spin > 0 && spin <= 0.5f)) start_ride = false;
        dead_timer += dt;
        // Once: the object is off afterwards, and the rest of this frame's drive still runs.
        if (dead_timer > 0.2f && GO && GO->activeSelf()) explode();
    }

    // 3. Distance error and gap, before the jeep moves.
    float err = math::clamp((p.x - f_dist - hero_pos.x) * 3, -5.0f, 5.0f);
    const float gap = p.x - hero_pos.x;

    // 4. Speed.
    Vec3 v = o->veloc;
    if (start_ride) {
        const float nitro = HB->NITRO ? HB->NITRO->show_phase : 0.0f;
        float T = 0;
        float k = 0;
        if (f_dist >= hold_dist) {
            // Waiting, or leaving ahead (much faster).
            if (f_dist > 50) {
                dirt = 0.25f;
                err *= 7.5f;
            }
            T = HB->actual_prop_speed() - 2 * err;
            k = dt * 10;
        } else if (gap < 0.5f) {
            // Level with or behind the hero: catch up.
            T = nitro < 0.3f ? HB->actual_prop_speed() * 1.35f : HB->prop_speed;
            k = dt * 5;
        } else if (nitro < 0.3f) {
            T = HB->actual_prop_speed() - 2 * err;
            k = dt * 10;
        } else {
            T = HB->prop_speed;
            k = dt * 5;
        }
        v.x = math::lerp(v.x, T, k);
        if (root_stabilizer) {
            const Vec3 at = root_stabilizer->position();
            for (const auto& garbage : pl->phys_garbages)
                if (phys_garbage* pg = garbage.get()) pg->hit_in_range(at, 1.5f, true, true);
        }
    } else {
        v.x *= 0.95f;
    }

    // 5. Left behind.
    if (gap < -6) {
        if (alive()) {
            p.x = hero_pos.x - 6;
            TR->setPosition(p);
        } else if (GO) {
            GO->setActive(false);
        }
    }

    // 6. Lateral: the lane spring, or during a ram the slide into the hero's lane and the turn.
    Zmove = math::lerp(Zmove, (p.z - g->line_pos(p.x + 4).z - line) * 10, dt * 5);
    if (ram_attack == 0 || ram_attack > kRamTurn) {
        v.z = 0.9f * v.z - 3 * Zmove * dt;
        Yangle = Zmove;
    } else {
        v.z = math::lerp(v.z, (hero_pos.z - p.z) * 2, dt * 5);
        Yangle = math::lerp(Yangle, math::sign(Yangle) * 180, dt * 3);
    }

    // 7. Velocity limits, hard then soft, both relative to the forward speed.
    const float vx = v.x;
    v = g->clampV3(v, {-(vx + 10), -10, -15}, {vx + 10, 10, 15});
    v = g->SoftClampV3(v, {-vx, -20, -6}, {vx, 20, 6}, 10);

    // 8. Move.
    p += v * dt;

    // 9. Ground or air.
    g->line_pos_normal(p.x);
    const Vec3 ground = g->cur_hit_point;
    const Vec3 ground_normal = g->cur_hit_normal;
    if (p.y < ground.y + 0.05f) {
        p.y = ground.y;
        NORMAL = ground_normal;
        if (v.y < -0.1f) {
            dirt = 0.5f;
            v.y = 0;
            if (audio* au = G::get(&G::AUDIO)) au->play("bike_hit_ground", p);
        }
        if (top_part) top_part->setLocalPosition(Vec3::lerp(top_part->localPosition(), kTopOnGround, dt * 35));
        if (std::fabs(Yangle) > 10 || hit_car != 0) dirt = std::fmax(dirt, 0.1f);
        if (gap > 2 && start_ride) {
            line_timer -= dt;
            if (line_timer < 0) {
                const float m = eng::Random::range(0, 2) == 0 ? 1.0f : 2.0f;
                const float s = eng::Random::range(0, 2) == 0 ? -1.0f : 1.0f;
                line = m * s;
                line_timer = eng::Random::range(0, 2) == 0 ? 1.0f : 2.0f;
            }
        }
    } else {
        dirt = 0;
        v.y -= kGravity * dt;
        if (top_part) top_part->setLocalPosition(Vec3::lerp(top_part->localPosition(), kTopInAir, dt * 7.5f));
        NORMAL = Vec3::lerp(NORMAL, Vec3{0.5f, 1, 0}, dt);
    }
    TR->setPosition(p);

    // 10. Contact spacing.
    if (hit_hero_culldown > 0) hit_hero_culldown -= dt;

    // 11. Contact with the hero: a hurt now and then, a shove every frame.
    if (alive() && root_stabilizer) {
        const Vec3 rs = root_stabilizer->position();
        Vec3 d = hero_pos - rs;
        d.y *= 0.5f;
        if (d.length() < 1.1f) {
            obj* ho = h->OBJ.get();
            if (hit_hero_culldown <= 0 && ho && ho->culldown <= 0) {
                if (!HB->ignor_crash) ho->change_life(-0.5f, "jeep_ramming");
                if (eng::Log::infoWanted()) eng::Log::info("jeep: " + gameObject()->name + " rams the hero");
                if (cam* c = G::get(&G::camS)) c->cam_shake = 0.6f;
            }
            hit_hero_culldown = 1;
            const float s = math::sign(hero_pos.z - rs.z);
            if (HB->OBJ) HB->OBJ->veloc.z = s * kShove;
            if (audio* au = G::get(&G::AUDIO)) au->play("hit", p);
            if (s > 0) {
                if (HB->side_ang2 < 45) HB->side_ang2 = 45;
            } else if (HB->side_ang2 > -45) {
                HB->side_ang2 = -45;
            }
            HB->side_ang = math::lerpUnclamped(HB->side_ang, HB->side_ang2, 0.35f);
        }
    }

    // 12. Road edges.
    if (p.z < ground.z - kRoadHalfWidth) {
        p.z = ground.z - kRoadHalfWidth;
        v.z += 2;
        TR->setPosition(p);
    } else if (p.z > ground.z + kRoadHalfWidth) {
        p.z = ground.z + kRoadHalfWidth;
        v.z -= 2;
        TR->setPosition(p);
    }

    // 13. The hit spin.
    float K = 0;
    if (hit_car != 0) {
        hit_car += math::sign(hit_car) * dt;
        if (std::fabs(hit_car) > 1) hit_car = 0;
        if (hit_car != 0) K = g->curves.hit_ene_car.evaluate(hit_car) * 360;
    }

    // 14. Orientation: the body follows NORMAL, heads by Yangle and spins by K.
    const float a = (Yangle - 180 + K) * eng::DEG2RAD;
    const eng::Quat target =
        eng::Quat::lookRotation(NORMAL, Vec3{std::sin(a), 0, std::cos(a)}) * eng::Quat::euler(90, 0, 0);
    TR->setRotation(eng::Quat::lerp(TR->rotation(), target, dt * 10));

    o->veloc = v;
}

void ene_jeep::control_dirt() {
    if (dirt <= 0) return;
    dirt -= eng::Time::deltaTime();
    G* g = G::AME;
    if (!g || eng::Time::frameCount() % 2 != 0) return;
    for (const auto& w : wheels)
        if (w) g->add_effect("dirt", w->position() - Vec3{0, 0.1f, 0}, 1);
}

void ene_jeep::control_top_part() {
    if (!root_stabilizer || !top_stabilizer || !top_part) return;
    const float dt = eng::Time::deltaTime();
    const Vec3 rest = root_stabilizer->position();
    stabPOS = Vec3::lerp(stabPOS, rest, dt * 3);
    stabPOS += stabVEL * 10 * dt;
    const float r = 0.75f;
    stabPOS = {math::clamp(stabPOS.x, rest.x - r, rest.x + r), math::clamp(stabPOS.y, rest.y - r, rest.y + r),
               math::clamp(stabPOS.z, rest.z - r, rest.z + r)};
    top_stabilizer->setPosition(stabPOS);
    top_part->setLocalEulerAngles({20 * top_stabilizer->localPosition().z, 0, 0});
    stabVEL = Vec3::lerp(stabVEL, rest - stabPOS, dt * 5);
}
