#include "game/enemies/bomb_aiming.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/content/Registration.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/bomb.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/player.h"
#include "game/world/obj.h"

using eng::Vec3;

namespace {
// Direction on the road plane, normalised (zero stays zero).
Vec3 flat_dir(Vec3 v) {
    v.y = 0;
    return v.normalized();
}
// How close a target's direction must lie to the aim direction to be aimed at.
constexpr float kCaptureAimTolerance = 0.15f;
// A bomb thrown within this many degrees of the first target drifts towards it.
constexpr float kBombDriftAngle = 10;

// The angle in degrees between two directions on the road plane; without a direction, 180.
float flat_angle(Vec3 a, Vec3 b) {
    a = flat_dir(a);
    b = flat_dir(b);
    if (a == Vec3{} || b == Vec3{}) return 180;
    return std::acos(std::clamp(Vec3::dot(a, b), -1.0f, 1.0f)) * 57.29578f;
}
}  // namespace

biker* bomb_aiming::hero() const {
    player* pl = G::get(&G::PL);
    return pl ? pl->bikerS.get() : nullptr;
}

void bomb_aiming::onEnable() {
    phase = 0;
    biker* H = hero();
    if (!H || !AP || !AP->is_current()) return;
    place(H);
    if (AP->group_name == "bomb_aiming") give_bomb(H);
}

void bomb_aiming::give_bomb(biker* H) {
    if (H->BOMB || !H->rh_item) return;
    pool_controller* pool = G::get(&G::POOL);
    eng::GameObject* go = pool ? pool->get("bomb") : nullptr;
    bomb* b = go ? go->getComponent<bomb>() : nullptr;
    if (!b) return;
    go->transform()->setParent(H->rh_item.get(), false);
    go->transform()->setLocalPosition({});
    go->setActive(true);
    H->BOMB = b;
    if (H->ANIM) H->ANIM->crossFade("bomb_prepare", 0.1f);
}

// The hand end at the hero's right arm, the aimed end at the point the hero aims at.
void bomb_aiming::place(biker* H) {
    if (point) point->setPosition(H->aim_V3);
    if (aim) aim->setPosition(H->rh1 ? H->rh1->position() : H->transform()->position());
}

void bomb_aiming::update() {
    biker* H = hero();
    if (!H || !AP || !AP->is_current()) return;
    place(H);
    if (AP->end_aim_timer == 0) phase = std::clamp(phase + aim_speed * eng::Time::unscaledDeltaTime(), 0.0f, 1.0f);
    if (AP->group_name == "jump_aiming") {
        jump_aiming();
        return;
    }
    if (AP->group_name == "bomb_aiming") aim_bomb(H);
    if (AP->group_name == "gun_aiming" && AP->end_aim_timer == 0)
        H->gun_aimed = AP->target_objs.empty() ? nullptr : AP->target_objs.front().get();
    // With the alternative fire the gun shoots by itself each time the gauge is full (the shot
    // starts the gauge again).
    player* pl = G::get(&G::PL);
    if (AP->group_name == "gun_aiming" && phase >= 1 && AP->end_aim_timer == 0 && pl && pl->altfire()) {
        pl->gun_shot();
        return;
    }
    if (phase >= 1 && AP->end_aim_timer == 0) {
        AP->end_aim_timer = 0.49f;
        // A bomb not thrown in time goes back out of the hand.
        if (AP->group_name == "bomb_aiming") H->break_attak();
    }
}

// While the bomb waits in the hand it takes the aim: the throw direction from the hand to the
// point aimed at, and whether that lies within the drift angle of the first target.
void bomb_aiming::aim_bomb(biker* H) {
    bomb* b = H->BOMB.get();
    if (!b || (H->ANIM && H->ANIM->isPlaying("drop_bomb"))) return;
    const Vec3 from = aim ? aim->position() : H->transform()->position();
    const Vec3 to = point ? point->position() : H->aim_V3;
    b->VEL = (to - from).normalized();
    b->use_corrector = false;
    if (AP->target_objs.empty()) return;
    obj* first = AP->target_objs.front().get();
    if (!first) return;
    const Vec3 at = first->aiming_point ? first->aiming_point->position() : first->transform()->position();
    b->use_corrector = flat_angle(to - from, at - from) < kBombDriftAngle;
}

void bomb_aiming::jump_aiming() {
    biker* H = hero();
    if (!H || !AP || AP->end_aim_timer > 0) return;
    bike* B = H->BIKE.get();
    if (!B || !B->bike_RB || !B->bike_RB->isKinematic()) return;
    const Vec3 from = aim ? aim->position() : H->transform()->position();
    const Vec3 to = point ? point->position() : H->aim_V3;
    const Vec3 dir = flat_dir(to - from);
    obj* best = nullptr;
    float best_d = kCaptureAimTolerance;
    for (const auto& r : AP->target_objs) {
        obj* o = r.get();
        if (!o || !o->aiming_point) continue;
        const float d = (flat_dir(o->aiming_point->position() - from) - dir).length();
        if (d < best_d) {
            best_d = d;
            best = o;
        }
    }
    H->gun_aimed = best;
    if (H->OBJ) H->OBJ->veloc = (to - from).normalized();
    if (phase < 1) return;
    // The gauge ran out before the leap: the hero falls off his bike.
    B->ignor_crash = false;
    if (H->OBJ) H->OBJ->culldown = 0;
    H->try2capture = nullptr;
    if (H->ANIM) H->ANIM->play("start_try2capture");
    G* g = G::AME;
    if (g) g->add_effect("hit", H->transform()->position(), 1);
    if (H->OBJ) H->OBJ->change_life(-0.5f, "jump_aiming_timer_end");
    H->KILL();
    if (H->RBS && H->RBS->RB) {
        Vec3 v = H->RBS->RB->velocity();
        v.y *= 0.1f;
        v.z *= 0.25f;
        H->RBS->RB->setVelocity(v);
    }
    AP->end_aim_timer = 0.99f;
    if (player* pl = G::get(&G::PL)) player::remove(pl->combat_wait_list, H->gameObject());
}

void bomb_aiming::_gun_aiming() {}
void bomb_aiming::_bomb_aiming() {}
void bomb_aiming::_jump_aiming() { jump_aiming(); }
void bomb_aiming::normal_rotation() {}
void bomb_aiming::spacing_enes(float /*dist*/) {}

ENG_KIND(bomb_aiming)
