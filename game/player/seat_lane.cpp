#include "game/player/seat_lane.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/G.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/core/pool_controller.h"
#include "game/player/player.h"
#include "game/world/car.h"
#include "game/world/car_turn_lights.h"
#include "game/world/fair_start.h"
#include "game/world/road_builder.h"

namespace seat_lane {

namespace {
constexpr float half_width = 0.45f;          // the bike's half width, with a little room
constexpr float heights[] = {0.3f, 0.8f};    // low road items and the middle barrier's rail
constexpr float step = 3;                    // the road bends: the lane is followed in short pieces
constexpr float behind = 1;                  // what stands right at the seat counts too
constexpr float road_edge = 4.65f;           // the hard road edge, where a bike is hurt
constexpr int debris_layer = 9;              // cones, signs, pavers and ramps standing on the road
}  // namespace

float default_seat() {
    event_controller* ev = G::get(&G::EVENT);
    road_builder* bld = G::get(&G::BLD);
    return ev && ev->current && !ev->current->is_race() && bld && !bld->GAME_START ? -1.0f : 0.0f;
}

namespace {
// What a bike seated at `offset` from the centre line at x meets first within `reach` ahead: its
// distance (`reach` when the way is clear) and its object.
struct hit_ahead {
    float way;
    eng::GameObject* what = nullptr;
};

const car* car_of(const eng::GameObject* o) { return o ? o->getComponentInParent<car>() : nullptr; }

// The car under the turn lights will stand in the lane it is heading for before the casts can see
// it there: it counts as met where it is now when that lane is the seat's. A car that has left the
// road (one a re-seat sent off, say) keeps the lights' mark but is met by no one.
hit_ahead turning_car_ahead(float x, float offset, float reach) {
    player* pl = G::get(&G::PL);
    const car_turn_lights* L = pl ? pl->CAR_LIGHTS.get() : nullptr;
    const int lane = L ? L->heading_lane() : 0;
    car* C = L ? L->CAR.get() : nullptr;
    if (C && !C->gameObject()->activeInHierarchy()) return {reach};
    // A car drives at the centre line minus its lane, the hero at the centre line plus his offset.
    if (!C || lane == 0 || std::fabs(static_cast<float>(-lane) - offset) > 0.5f) return {reach};
    const float d = (C->TR ? C->TR->position().x : C->transform()->position().x) - x;
    if (d >= -behind && d < reach) return {std::max(0.0f, d), C->gameObject()};
    return {reach};
}

// The nearest thing a cast from a to b meets (cars left out when `past_cars`), as a distance
// ahead of x; `nearest` when it meets nothing nearer.
void cast(const eng::Vec3& a, const eng::Vec3& b, int mask, bool past_cars, float x, hit_ahead& nearest) {
    if (!past_cars) {
        eng::RaycastHit hit;
        if (eng::Physics::linecast(a, b, mask, hit) && hit.point.x - x < nearest.way)
            nearest = {std::max(0.0f, hit.point.x - x), hit.gameObject};
        return;
    }
    const eng::Vec3 d = b - a;
    const float length = d.length();
    if (length <= 0) return;
    for (const eng::RaycastHit& hit : eng::Physics::raycastAll(a, d * (1 / length), length, mask)) {
        if (car_of(hit.gameObject)) continue;
        if (hit.point.x - x < nearest.way) nearest = {std::max(0.0f, hit.point.x - x), hit.gameObject};
        return;  // nearest first
    }
}

// The top speed a reach was made for (`reach_for`).
float reach_speed(float reach) { return std::max(0.0f, reach / clear_seconds - car::kTopSpeed); }

hit_ahead first_hit(float x, float offset, float reach, bool past_cars) {
    const float reach_in = reach;
    G* g = G::AME;
    road_builder* bld = G::get(&G::BLD);
    if (!g || !bld || reach <= 0) return {reach};
    // What a bike rides into: the road's own hazards and the cars (the layers the bike's side lines
    // test), and the loose road items that knock him (a stop sign takes a life); the bike and the
    // rider are on layers these casts leave out.
    const int mask = bld->collide_side_mask | (1 << debris_layer);
    // A cast that starts inside a box does not see it: what stands at the seat itself is asked for.
    const eng::Vec3 seat = g->line_pos(x) + eng::Vec3{0, 0.55f, offset};
    for (eng::Collider* c : eng::Physics::overlapBox(seat, {behind, 0.35f, half_width}, eng::Quat::identity(), mask))
        if (!past_cars || !car_of(c->gameObject())) return {0, c->gameObject()};
    hit_ahead turning{reach};
    if (!past_cars) {
        turning = turning_car_ahead(x, offset, reach);
        reach = turning.way;
    }
    // Two ways from the seat: along its lane, as a rider who follows the road rides, and along the
    // line he keeps across the world when he does not steer, which the road's bends take him off.
    const float z0 = g->line_pos(x).z + offset;
    // Off his lane only what stands there is met (the cars are met below), and only as far as he
    // rides himself.
    const float speed = reach_speed(reach_in);
    const float own = speed * clear_seconds;
    for (float from = -behind; from < reach; from += step) {
        const float to = std::min(from + step, reach);
        const eng::Vec3 a = g->line_pos(x + from);
        const eng::Vec3 b = g->line_pos(x + to);
        const float straight_a = fair_start::unsteered_line(x + from, z0);
        const float straight_b = fair_start::unsteered_line(x + to, z0);
        const bool apart = from < own && (std::fabs(straight_a - offset) > 0.05f || std::fabs(straight_b - offset) > 0.05f);
        hit_ahead nearest{reach};
        for (float dz : {0.0f, -half_width, half_width})
            for (float h : heights) {
                cast(a + eng::Vec3{0, h, offset + dz}, b + eng::Vec3{0, h, offset + dz}, mask, past_cars, x, nearest);
                if (apart)
                    cast(a + eng::Vec3{0, h, straight_a + dz}, b + eng::Vec3{0, h, straight_b + dz}, mask, true, x, nearest);
            }
        if (nearest.way < reach) {
            reach = nearest.way;
            turning = nearest;
            break;
        }
        // A bend that takes his unsteered line past the road's hard edge ends that way.
        if (to <= own && std::fabs(z0 - b.z) > road_edge - half_width) {
            reach = std::max(0.0f, to);
            turning = {reach};
            break;
        }
    }
    if (past_cars) return turning;
    // The cars he meets on either way in his first seconds, where they drive by then (a car ahead
    // going his way, or one coming toward him, meets him where the road may have bent under his
    // unsteered line).
    for (car* C : g->gameObject()->world()->live<car>()) {
        if (!C->gameObject()->activeInHierarchy()) continue;
        const float cx = (C->TR ? C->TR.get() : C->transform())->position().x;
        if (cx < x - behind || cx - x >= turning.way) continue;
        if (fair_start::meets_hero(cx, C->line, x, z0, speed, clear_seconds)) turning = {std::max(0.0f, cx - x), C->gameObject()};
    }
    return turning;
}

// `choose`, with the cars left out of the ways when `past_cars`.
float choose_lane(float x, float preferred, float reach, bool past_cars) {
    const float preferred_way = first_hit(x, preferred, reach, past_cars).way;
    if (preferred_way >= reach) return preferred;
    // The other lanes, nearest to the preferred seat first (the inner lanes before the outer on a
    // tie, as they come in the list).
    std::array<float, lanes.size()> order = lanes;
    std::stable_sort(order.begin(), order.end(),
                     [&](float a, float b) { return std::fabs(a - preferred) < std::fabs(b - preferred); });
    float best = preferred, best_way = preferred_way;
    for (float lane : order) {
        if (lane == preferred) continue;
        const float way = first_hit(x, lane, reach, past_cars).way;
        if (way >= reach) return lane;
        if (way > best_way) {
            best = lane;
            best_way = way;
        }
    }
    return best;
}
}  // namespace

float clear_ahead(float x, float offset, float reach) { return first_hit(x, offset, reach, false).way; }

float choose(float x, float preferred, float reach) { return choose_lane(x, preferred, reach, false); }

const std::vector<std::string>& pooled_obstacles() {
    static const std::vector<std::string> names = {"rb_asphalt_paver", "rb_sign", "rb_stop", "rb_dirt_tramplin", "rb_cone",
                                                   "tunnel_separator"};
    return names;
}

float choose_clearing(float x, float preferred, float reach) {
    float seat = choose(x, preferred, reach);
    if (clear_ahead(x, seat, reach) >= reach) return seat;
    if (pool_controller* pool = G::get(&G::POOL)) {
        pool->clear_range(x - behind, x + reach, pooled_obstacles());
        // The physics world sees the hidden colliders go at once, so the lanes can be asked again.
        seat = choose(x, preferred, reach);
        if (clear_ahead(x, seat, reach) >= reach) return seat;
    }
    // Traffic in every lane: he takes the seat whose way is the longest but for cars, and the cars
    // on it leave the road (as a car does that falls behind the camera) under the flash of his
    // return. Without this he would run into one of them at once.
    const float past_cars = choose_lane(x, preferred, reach, true);
    if (first_hit(x, past_cars, reach, true).way > clear_ahead(x, seat, reach)) seat = past_cars;
    for (int left = 16; left > 0; --left) {
        const hit_ahead hit = first_hit(x, seat, reach, false);
        const car* C = hit.way < reach ? car_of(hit.what) : nullptr;
        if (!C) break;
        char line[160];
        std::snprintf(line, sizeof line, "ride: %s in lane %+d at x %.1f leaves the road, it stood in the way of the hero's seat",
                      C->gameObject()->name.c_str(), C->line, static_cast<double>(C->transform()->position().x));
        eng::Log::info(line);
        C->gameObject()->setActive(false);
    }
    return seat;
}

float reach_for(float speed) { return clear_seconds * (std::max(speed, 0.0f) + car::kTopSpeed); }

}  // namespace seat_lane
