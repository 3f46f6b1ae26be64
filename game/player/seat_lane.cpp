#include "game/player/seat_lane.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/G.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/core/pool_controller.h"
#include "game/player/player.h"
#include "game/world/car.h"
#include "game/world/car_turn_lights.h"
#include "game/world/road_builder.h"

namespace seat_lane {

namespace {
constexpr float half_width = 0.45f;          // the bike's half width, with a little room
constexpr float heights[] = {0.3f, 0.8f};    // low road items and the middle barrier's rail
constexpr float step = 3;                    // the road bends: the lane is followed in short pieces
constexpr float behind = 1;                  // what stands right at the seat counts too
}  // namespace

float default_seat() {
    event_controller* ev = G::get(&G::EVENT);
    road_builder* bld = G::get(&G::BLD);
    return ev && ev->current && !ev->current->is_race() && bld && !bld->GAME_START ? -1.0f : 0.0f;
}

namespace {
// The car under the turn lights will stand in the lane it is heading for before the casts can see
// it there: the distance to it when that lane is the seat's, else `reach`.
float turning_car_ahead(float x, float offset, float reach) {
    player* pl = G::get(&G::PL);
    const car_turn_lights* L = pl ? pl->CAR_LIGHTS.get() : nullptr;
    const int lane = L ? L->heading_lane() : 0;
    const car* C = L ? L->CAR.get() : nullptr;
    // A car drives at the centre line minus its lane, the hero at the centre line plus his offset.
    if (!C || lane == 0 || std::fabs(static_cast<float>(-lane) - offset) > 0.5f) return reach;
    const float d = (C->TR ? C->TR->position().x : C->transform()->position().x) - x;
    return d >= -behind && d < reach ? std::max(0.0f, d) : reach;
}
}  // namespace

float clear_ahead(float x, float offset, float reach) {
    G* g = G::AME;
    road_builder* bld = G::get(&G::BLD);
    if (!g || !bld || reach <= 0) return reach;
    // What a bike rides into: the road's own hazards and the cars (the layers the bike's side lines
    // test); the bike and the rider are on layers these casts leave out.
    const int mask = bld->collide_side_mask;
    // A cast that starts inside a box does not see it: what stands at the seat itself is asked for.
    const eng::Vec3 seat = g->line_pos(x) + eng::Vec3{0, 0.55f, offset};
    if (!eng::Physics::overlapBox(seat, {behind, 0.35f, half_width}, eng::Quat::identity(), mask).empty()) return 0;
    reach = turning_car_ahead(x, offset, reach);
    for (float from = -behind; from < reach; from += step) {
        const float to = std::min(from + step, reach);
        const eng::Vec3 a = g->line_pos(x + from);
        const eng::Vec3 b = g->line_pos(x + to);
        for (float dz : {0.0f, -half_width, half_width})
            for (float h : heights) {
                eng::RaycastHit hit;
                const eng::Vec3 up{0, h, offset + dz};
                if (eng::Physics::linecast(a + up, b + up, mask, hit)) return std::max(0.0f, hit.point.x - x);
            }
    }
    return reach;
}

float choose(float x, float preferred, float reach) {
    const float preferred_way = clear_ahead(x, preferred, reach);
    if (preferred_way >= reach) return preferred;
    // The other lanes, nearest to the preferred seat first (the inner lanes before the outer on a
    // tie, as they come in the list).
    std::array<float, lanes.size()> order = lanes;
    std::stable_sort(order.begin(), order.end(),
                     [&](float a, float b) { return std::fabs(a - preferred) < std::fabs(b - preferred); });
    float best = preferred, best_way = preferred_way;
    for (float lane : order) {
        if (lane == preferred) continue;
        const float way = clear_ahead(x, lane, reach);
        if (way >= reach) return lane;
        if (way > best_way) {
            best = lane;
            best_way = way;
        }
    }
    return best;
}

const std::vector<std::string>& pooled_obstacles() {
    static const std::vector<std::string> names = {"rb_asphalt_paver", "rb_sign", "rb_stop", "rb_dirt_tramplin", "rb_cone",
                                                   "tunnel_separator"};
    return names;
}

float choose_clearing(float x, float preferred, float reach) {
    const float seat = choose(x, preferred, reach);
    if (clear_ahead(x, seat, reach) >= reach) return seat;
    pool_controller* pool = G::get(&G::POOL);
    if (!pool) return seat;
    pool->clear_range(x - behind, x + reach, pooled_obstacles());
    // The physics world sees the hidden colliders go at once, so the lanes can be asked again.
    return choose(x, preferred, reach);
}

float reach_for(float speed) { return clear_seconds * (std::max(speed, 0.0f) + car::kTopSpeed); }

}  // namespace seat_lane
