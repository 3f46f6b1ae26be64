#include "game/world/car.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/tasks/task_controller.h"
#include "game/ui/message.h"
#include "game/world/car_turn_lights.h"
#include "game/world/fair_start.h"
#include "game/world/item_box.h"
#include "game/world/loot_controller.h"
#include "game/world/road_builder.h"
#include "game/world/traffic_truck.h"

using eng::Vec3;

namespace {
// The obstacle ray ahead of the bumper, in the car's own frame.
constexpr Vec3 kRayFrom{0, 0.68f, 0.303f};
constexpr Vec3 kRayTo{0, 0.68f, 1.693f};
constexpr float kRoofHeight = 1.55f;

car_turn_lights* lights() {
    player* PL = G::get(&G::PL);
    return PL ? PL->CAR_LIGHTS.get() : nullptr;
}

bool truck_shown() {
    road_builder* BLD = G::get(&G::BLD);
    traffic_truck* T = BLD ? BLD->truck.get() : nullptr;
    return T && T->shown();
}

// The hero's bike counts as ridden while its body is kinematic (a knocked-off hero's is dynamic).
bool ridden(const bike* B) { return B && B->bike_RB && B->bike_RB->isKinematic(); }
bool knocked_off(const bike* B) { return B && B->bike_RB && !B->bike_RB->isKinematic(); }
}  // namespace

void car::note_brake(brake_reason why) {
    if (why == logged_brake_) return;
    logged_brake_ = why;
    static constexpr const char* kWhy[] = {"", "the waiting hero", "the fallen hero", "an obstacle ahead"};
    const eng::Vec3 p = tr()->position();
    char text[160];
    // For an obstacle, what the bumper ray hit.
    const eng::GameObject* hit = why == brake_reason::obstacle && G::AME ? G::AME->cur_hit.gameObject : nullptr;
    std::snprintf(text, sizeof text, "traffic: %s in lane %+d brakes for %s%s%s%s at x %.1f", gameObject()->name.c_str(), line,
                  kWhy[static_cast<int>(why)], hit ? " (" : "", hit ? hit->name.c_str() : "", hit ? ")" : "",
                  static_cast<double>(p.x));
    eng::Log::info(text);
}

void car::onEnable() {
    logged_brake_ = brake_reason::none;
    clear_top_loot();
    speed = 1;
    road_builder* BLD = G::get(&G::BLD);
    if (G::AME && BLD && !BLD->road_prts.empty()) reset();
}

void car::reset() {
    G* g = G::AME;
    if (!g) return;
    // Each of the four lanes is equally likely: a picks outer or inner, b the side.
    const int a = eng::Random::range(0, 2);
    const int b = eng::Random::range(0, 2);
    line = a == 1 ? 6 * b - 3 : 2 * b - 1;

    eng::Transform* t = tr();
    const float x = t->position().x;
    road_builder* BLD = G::get(&G::BLD);
    line = fair_start::line_for(BLD, x, line);
    const Vec3 lane{0, 0, static_cast<float>(line)};
    t->setPosition(g->line_pos(x) - lane);
    lookat = g->line_pos(x + side() * 3) - lane;
    t->lookAt(lookat);
    if (col_GO) col_GO->setLayer(0);

    // A roof box now and then, while the section still runs, the tasks allow it and the loot
    // controller has one ready.
    if (eng::Random::range(0, 4) != 0) return;
    if (!BLD || BLD->on_road <= 2) return;
    if (task_controller* TASK = G::get(&G::TASK)) {
        const task* active = TASK->active_task.get();
        const task* held = TASK->holded_task.get();
        const bool allowed = held ? held->car_loot_enable : (!active || active->car_loot_enable);
        if (!allowed) return;
    }
    loot_controller* LOOT = G::get(&G::LOOT);
    if (LOOT && LOOT->check_available_loot()) add_top_loot();
}

void car::add_top_loot() {
    loot_controller* LOOT = G::get(&G::LOOT);
    pool_controller* POOL = G::get(&G::POOL);
    if (!LOOT || !POOL) return;
    item_box* tpl = LOOT->get_available_loot();
    if (!tpl) return;  // no box ready: nothing goes on the roof
    eng::GameObject* go = POOL->get(tpl->gameObject());
    if (!go) return;
    eng::Transform* t = go->transform();
    t->setPosition(tr()->position());
    t->setParent(tr(), true);
    t->setLocalEulerAngles({0, 90.0f * static_cast<float>(eng::Random::range(0, 4)), 0});
    t->setLocalPosition(t->localPosition() + Vec3{0, kRoofHeight, 0});
    go->setActive(true);
    loot = go->getComponent<item_box>();
    char text[128];
    std::snprintf(text, sizeof text, "loot: %s on the roof of %s in lane %+d", go->name.c_str(), gameObject()->name.c_str(), line);
    eng::Log::info(text);
}

bool car::roof_box_on_car() {
    item_box* box = loot.get();
    return box && box->transform()->parent() == tr();
}

void car::clear_top_loot() {
    if (roof_box_on_car()) {
        eng::GameObject* go = loot->gameObject();
        go->setActive(false);
        if (pool_controller* POOL = G::get(&G::POOL)) POOL->parent_back(go->transform());
    }
    loot = nullptr;
}

void car::pl_jump_check() {
    if (!roof_box_on_car()) return;
    player* PL = G::get(&G::PL);
    biker* hero = PL ? PL->bikerS.get() : nullptr;
    if (hero && hero->BIKE) loot->force_take(hero->BIKE.get());
    clear_top_loot();
}

bool car::into_fresh_hero_lane(const bike* B, const Vec3& h) const {
    if (!B || B->ridden_since_restart >= fair_start::seconds) return false;
    // A car drives at the centre line minus its lane, the hero at the centre line plus his offset.
    const int next = car_turn_lights::next_lane(line);
    const float hero_offset = h.z - G::AME->line_pos(h.x).z;
    if (std::fabs(static_cast<float>(-next) - hero_offset) < 1) return true;
    // A hero who does not steer leaves his lane where the road bends: the car keeps out of where he
    // rides in the rest of his first seconds, too.
    const float x = (TR ? TR.get() : transform())->position().x;
    return fair_start::meets_hero(x, next, h.x, h.z, B->prop_speed, fair_start::seconds - B->ridden_since_restart);
}

bool car::turn_car_enable() {
    car_turn_lights* L = lights();
    if (L && L->shown()) return false;
    if (task_controller* TASK = G::get(&G::TASK)) {
        if (TASK->active_task && !TASK->active_task->car_turn_enable) return false;
        if (TASK->holded_task && !TASK->holded_task->car_turn_enable) return false;
    }
    return !truck_shown();
}

void car::xpos_offset() {
    if (road_builder* BLD = G::get(&G::BLD)) lookat.x -= BLD->xoffset_max;
}

float car::choose_acceleration() {
    player* PL = G::get(&G::PL);
    biker* hero = PL ? PL->bikerS.get() : nullptr;
    if (!hero) return kAccelerate;
    const bike* B = hero->BIKE.get();
    eng::Transform* t = tr();
    const Vec3 p = t->position();
    const Vec3 h = hero->transform()->position();

    // Cars near the waiting hero stop.
    if (ridden(B) && !B->start_ride && HERO_dist_x < 10) {
        note_brake(brake_reason::waiting_hero);
        return kBrake;
    }

    // A fallen hero lying in front of the car stops it, and the driver may ask after him.
    HERO_dist_z = std::fabs(p.z - h.z);
    if (knocked_off(B) && HERO_dist_x < 2 && HERO_dist_z < 2) {
        message* M = G::get(&G::MESSAGE);
        const bool window_free = !(M && M->GO && M->GO->activeSelf());
        if (M && window_free && !hero->transform()->parent() && p.x > h.x)
            M->show("car_help_asking", false, "car_help_asking" + std::to_string(eng::Random::range(1, 11)), t,
                    {0, 0.75f, 0});
        note_brake(brake_reason::fallen_hero);
        return kBrake;
    }

    // Something in front of the bumper.
    if (G::AME->is_coll(t->transformPoint(kRayFrom), t->transformPoint(kRayTo))) {
        note_brake(brake_reason::obstacle);
        return kBrake;
    }

    // Free road: now and then a lane change, for cars a little ahead of the hero; never into his
    // lane in his first seconds on the road (a start or a re-seat), which he could not dodge.
    if (turn_car_enable() && eng::Random::range(0, 400) == 0) {
        car_turn_lights* L = lights();
        const float d = line < 0 ? 23.0f : 13.0f;
        if (L && !L->shown() && p.x > h.x + d && p.x < h.x + d + 20 && !into_fresh_hero_lane(B, h)) L->TurnCar(this);
    }
    return kAccelerate;
}

void car::update() {
    G* g = G::AME;
    if (!g) return;
    eng::Transform* t = tr();
    const float dt = eng::Time::deltaTime();

    // Out of the truck's lane (the car under the turn lights keeps its lane change).
    road_builder* BLD = G::get(&G::BLD);
    traffic_truck* T = BLD ? BLD->truck.get() : nullptr;
    car_turn_lights* L = lights();
    if (T && T->shown() && T->line == static_cast<float>(-line) && !(L && L->CAR.get() == this))
        line += 2 * (line >= 0 ? 1 : -1);

    player* PL = G::get(&G::PL);
    if (biker* hero = PL ? PL->bikerS.get() : nullptr)
        HERO_dist_x = std::fabs(t->position().x - hero->transform()->position().x);

    const float a = choose_acceleration();
    speed = eng::math::clamp01(speed + dt * a);

    Vec3 p = t->position();
    p.y = g->line_pos(p.x).y;
    t->setPosition(p);

    // Steering toward a point 3 units ahead in the lane; a new lane is reached by this blend.
    const Vec3 target = g->line_pos(p.x + side() * 3) - Vec3{0, 0, static_cast<float>(line)};
    lookat = Vec3::lerp(lookat, target, dt * 5);
    t->lookAt(lookat);
    t->translate({0, 0, dt * kTopSpeed * speed});

    eng::Transform* camT = g->camT.get();
    if (camT && t->position().x < camT->position().x - 3) gameObject()->setActive(false);
}

ENG_KIND(car)
