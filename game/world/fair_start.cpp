#include "game/world/fair_start.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/physics/Rigidbody.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/player.h"
#include "game/world/car.h"

namespace fair_start {

namespace {
struct stretch {
    const road_builder* bld = nullptr;  // the road it lies on; none: no stretch
    float x = 0, to = 0;                // road x: the hero's start and the stretch's end
    float lane = 0;                     // the hero's seat across the road at the start
    float speed = 0;
};
stretch cur;

// A car and the bike overlap when their lines across the road are nearer than this.
constexpr float overlap = 1.5f;
// The road edge turns the bike back about here.
constexpr float edge = 3.5f;

// Where the hero's world z is at the start: his seated bike's, else where the reset will seat him.
float start_z() {
    player* pl = G::get(&G::PL);
    const bike* b = pl ? pl->hero_bike() : nullptr;
    if (b && b->bike_RB && b->bike_RB->isKinematic()) return b->transform()->position().z;
    return G::AME ? G::AME->line_pos(cur.x).z + cur.lane : cur.lane;
}

// Whether a car driving at `across` from the centre line, at x now, meets the hero riding for
// `time` from road x `hx`, seated `lane` across at world z `z0`, at up to `speed`.
bool in_his_way(float x, float across, int line, float hx, float lane, float z0, float speed, float time) {
    // An oncoming car (line < 0) and the hero close in on each other between where it is and
    // where they would meet. A car ahead going his way drives on until he catches it up, farther
    // on, where the road has bent under his straight line: up to where it gets in that time, and
    // no farther than he gets himself.
    float from = x, to = x;
    if (line < 0)
        from = hx + (x - hx) * speed / (speed + car::kTopSpeed);
    else
        to = std::fmax(x, std::fmin(x + time * car::kTopSpeed, hx + time * speed));
    // A player who steers along the road keeps his seat's lane; one who does not keeps his line
    // across the world (and is bounced back off the edge): both ways are kept free.
    if (std::fabs(across - lane) < overlap) return true;
    constexpr int samples = 8;
    for (int i = 0; i <= samples; ++i) {
        const float at = from + (to - from) * static_cast<float>(i) / samples;
        if (std::fabs(across - unsteered_line(at, z0)) < overlap) return true;
    }
    return false;
}

bool in_his_way(float x, float across, int line, float z0) {
    return in_his_way(x, across, line, cur.x, cur.lane, z0, cur.speed, seconds);
}
}  // namespace

float unsteered_line(float x, float z0) {
    const float c = G::AME ? G::AME->line_pos(x).z : 0.0f;
    return std::clamp(z0 - c, -edge, edge);
}

void begin(const road_builder* bld, float x, float lane, float speed) {
    cur.bld = bld;
    cur.x = x;
    cur.speed = std::fmax(speed, 1.0f);
    cur.to = x + seconds * (cur.speed + car::kTopSpeed);
    cur.lane = lane;
}

void end(const road_builder* bld) {
    if (cur.bld == bld) cur = {};
}

bool in_opening(float x, float hx, float speed) { return x > hx - 5 && x < hx + seconds * speed + 5; }

bool on_his_way(const road_builder* bld, float x) { return bld && cur.bld == bld && in_opening(x, cur.x, cur.speed); }

bool meets_hero(float x, int line, float hx, float hz, float speed, float time) {
    if (time <= 0 || !G::AME) return false;
    speed = std::fmax(speed, 1.0f);
    // Only a car he can reach in that time: one coming toward him, or one going his way that is no
    // farther than he rides (he catches it up sooner or not at all).
    const float reach = time * (line < 0 ? speed + car::kTopSpeed : speed);
    if (x < hx - 1 || x - hx > reach) return false;
    const float lane = hz - G::AME->line_pos(hx).z;
    return in_his_way(x, static_cast<float>(-line), line, hx, lane, hz, speed, time);
}

int line_for(const road_builder* bld, float x, int line) {
    if (!bld || cur.bld != bld || x < cur.x - 5 || x > cur.to) return line;
    const float z0 = start_z();
    if (!in_his_way(x, static_cast<float>(-line), line, z0)) return line;
    // The nearest other lane out of his way, one on the car's own side of the road first.
    const int side = line >= 0 ? 1 : -1;
    const int others[] = {std::abs(line) == 1 ? 3 * side : side, -side, -3 * side};
    for (int l : others)
        if (l != line && !in_his_way(x, static_cast<float>(-l), l, z0)) return l;
    return line;
}

}  // namespace fair_start
