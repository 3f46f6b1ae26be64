#include "game/enemies/bomb.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registration.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/npc.h"
#include "game/player/biker.h"
#include "game/player/effects.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/tasks/task_combat.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

using eng::Vec3;

namespace {

constexpr float kGravity = 35;           // the enemy's lob
constexpr float kDropGravity = 30;       // the hero's bomb once its fuse has run out (times its 40)
constexpr float kRollSpeed = 40;         // the hero's bomb, units per second along VEL
constexpr float kRoadHalfWidth = 4.4f;   // sideways from the centre line
constexpr float kEnemyReach = 1.5f;      // a hero bomb passing this close to an enemy bursts
constexpr float kHomingLead = 0.75f;     // a homing bomb aims this far beyond its target
constexpr float kCorrectorSpeed = 10;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float camera_x() {
    G* g = G::AME;
    return g && g->camT ? g->camT->position().x : 0.0f;
}

Vec3 aiming_point_of(obj* o) { return o->aiming_point ? o->aiming_point->position() : o->transform()->position(); }

biker* hero_rider() {
    player* pl = G::get(&G::PL);
    return pl ? pl->bikerS.get() : nullptr;
}

// The first target of the hero's aim point, or null while he holds none or it has no targets.
obj* first_target() {
    biker* H = hero_rider();
    aim_point* ap = H ? H->aimpoint.get() : nullptr;
    if (!ap || ap->target_objs.empty()) return nullptr;
    return ap->target_objs.front().get();
}

bool homing_event() {
    event_controller* ev = G::get(&G::EVENT);
    return ev && ev->current && ev->current->bomb_100_percent_targeting;
}

// An enemy stops the bomb once the bomb has passed its aiming point and is close to it.
bool stops(obj* o, Vec3 p) {
    if (!o) return false;
    const Vec3 a = aiming_point_of(o);
    return a.x < p.x && Vec3::distance(a, p) < kEnemyReach;
}

// Keeps p within the road's width of the centre line, on its side.
void clamp_to_road(Vec3& p, Vec3 line) {
    if (p.z > line.z + kRoadHalfWidth) p.z = line.z + kRoadHalfWidth;
    else if (p.z < line.z - kRoadHalfWidth) p.z = line.z - kRoadHalfWidth;
}

bool off_road(Vec3 p, Vec3 line) { return std::fabs(p.z - line.z) > kRoadHalfWidth; }

void grow(eng::Transform* T, float dt) {
    const float s = std::clamp(T->localScale().x + 2 * dt, 1.0f, 2.5f);
    T->setLocalScale({s, s, s});
}

}  // namespace

eng::Transform* bomb::body() { return TR ? TR.get() : transform(); }

void bomb::onEnable() {
    angVel = {eng::Random::range(-800.0f, 800.0f), eng::Random::range(-800.0f, 800.0f), eng::Random::range(-800.0f, 800.0f)};
    b_timer = 2;
    if (glow) {
        glow->gameObject()->setActive(ene);
        glow->setLocalScale({0.1f, 0.1f, 0.1f});
    }
    corrector = {};
    use_corrector = false;
    if (ene) {
        if (TRAIL) TRAIL->play();
        // A lit bomb keeps the world in place until it has burst.
        if (road_builder* b = G::get(&G::BLD)) b->set_xpos_delay(2);
    }
    if (TRAIL) TRAIL->clear();
    if (player* pl = G::get(&G::PL)) player::add_once(pl->bombs, this);
}

void bomb::onDisable() {
    body()->setLocalScale({1, 1, 1});
    ene = false;
    if (TRAIL) TRAIL->stop(true);
    if (player* pl = G::get(&G::PL)) player::remove(pl->bombs, this);
}

void bomb::update() {
    eng::Transform* T = body();
    const float dt = eng::Time::deltaTime();
    if (!T->parent()) {
        if (!(ene ? fly_enemy(dt) : fly_hero(dt))) return;
        T->setRotation(T->rotation() * eng::Quat::euler(0, angVel.x * dt, 0));
        T->setRotation(T->rotation() * eng::Quat::euler(-angVel.y * dt, 0, 0));
    }
    if (ene && glow) {
        glow->setLocalScale(Vec3::lerp(glow->localScale(), {1, 1, 1}, 2 * dt));
        if (G* g = G::AME; g && g->camT) glow->lookAt(g->camT->position());
    }
    old_cam_x = camera_x();
}

bool bomb::fly_enemy(float dt) {
    eng::Transform* T = body();
    grow(T, dt);
    b_timer -= dt;
    VEL.y -= kGravity * dt;
    // The bomb keeps pace with the ride fully for its first half second, then falls behind.
    Vec3 p = T->position() + VEL * dt + Vec3{camera_x() - old_cam_x, 0, 0} * clamp01(b_timer - 0.5f);
    G* g = G::AME;
    lineV3 = g ? g->line_pos(p.x) : Vec3{};
    clamp_to_road(p, lineV3);
    if (p.y < lineV3.y + 0.2f) {
        p.y = lineV3.y + 0.2f;
        VEL.y = -0.5f * VEL.y;
        angVel = angVel * 0.5f;
    }
    T->setPosition(p);
    if (b_timer < -0.5f) {
        burst(p);
        return false;
    }
    // Once the hero has come level with it, it bursts just ahead of him on its own line.
    biker* H = hero_rider();
    if (b_timer < 1.65f && H && H->OBJ) {
        const float hero_x = aiming_point_of(H->OBJ.get()).x;
        if (p.x < hero_x + 0.5f) {
            burst({hero_x + 0.5f, p.y, p.z});
            return false;
        }
    }
    return true;
}

bool bomb::fly_hero(float dt) {
    eng::Transform* T = body();
    if (TRAIL && !TRAIL->isPlaying()) {
        TRAIL->play();
        if (road_builder* b = G::get(&G::BLD)) b->set_xpos_delay(4);
    }
    grow(T, dt);
    b_timer -= dt;
    Vec3 p = T->position() + VEL * (kRollSpeed * dt) + Vec3{camera_x() - old_cam_x, 0, 0} * 0.25f;
    guide(p);
    G* g = G::AME;
    lineV3 = g ? g->line_pos(p.x) : Vec3{};
    if (b_timer > 0) {
        // Rolling just above the road.
        VEL.y = 0;
        p = Vec3::lerp(p, {p.x, lineV3.y + 0.6f, p.z}, 5 * dt);
        p.y = std::max(p.y, lineV3.y + 0.25f);
        T->setPosition(p);
    } else {
        VEL.y -= kDropGravity * dt;
        T->setPosition(p);
        if (lineV3.y > p.y || b_timer < -2) {
            burst(p);
            return false;
        }
    }
    if (off_road(p, lineV3)) {
        if (p.y - lineV3.y <= 2) {
            burst(p);
            return false;
        }
        clamp_to_road(p, lineV3);
        T->setPosition(p);
    }
    if (ene_collide()) {
        burst(p);
        return false;
    }
    return true;
}

// Steers the hero's bomb: homing under the story event's full targeting, otherwise a drift in
// real time towards the first target of a well-aimed throw.
void bomb::guide(Vec3& p) {
    obj* target = use_corrector ? first_target() : nullptr;
    const Vec3 aim = target ? aiming_point_of(target) : Vec3{};
    if (target && homing_event() && aim.x > p.x) {
        VEL = (aim + Vec3{kHomingLead, 0, 0} - p).normalized();
        return;
    }
    if (target && aim.x > p.x) {
        corrector = (aim - p).normalized() * kCorrectorSpeed;
        corrector.x *= 0.5f;
    }
    // The last drift keeps acting once the target is behind or the aiming has ended.
    p += corrector * eng::Time::unscaledDeltaTime();
}

bool bomb::ene_collide() {
    const Vec3 p = body()->position();
    G* g = G::AME;
    if (task_combat* combat = g ? g->COMBAT() : nullptr) {
        // The enemies of the running combat, except those held in front for a scripted moment.
        for (const auto& rec : combat->NPCS) {
            if (rec.hold_front || !rec.NPC) continue;
            if (stops(rec.NPC->OBJ.get(), p)) return true;
        }
        return false;
    }
    player* pl = G::get(&G::PL);
    if (!pl) return false;
    for (const auto& r : pl->ene_objs)
        if (stops(r.get(), p)) return true;
    return false;
}

void bomb::bang() { burst(body()->position()); }

void bomb::burst(Vec3 at) {
    if (effects* ef = G::get(&G::EF)) ef->bang(at.x, at.y, at.z, "bomb");
    gameObject()->setActive(false);
}

// The world moved back under the bomb (its marker moved the transform): the camera's last x
// moves with it, and the smoke left at the old place is dropped.
void bomb::offset_xpos() {
    if (road_builder* b = G::get(&G::BLD)) old_cam_x -= b->xoffset_max;
    if (TRAIL) TRAIL->clear();
}

ENG_KIND(bomb)
