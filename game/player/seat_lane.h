#pragma once
// Where the hero sits across the road when he is put (back) on his bike: the seat he would take
// by default when it is clear ahead of him, else the nearest lane that is. A seat is clear when
// nothing he can run into (road obstacles, the middle decor, cars, tunnel walls) stands across his
// bike's width on the stretch ahead that he rides in his first seconds, both along the lane (he
// follows the road) and along the line he keeps across the world when he does not steer (the
// road's bends take him off his lane, up to its hard edge); cars are looked for farther, since
// they come toward him, and met where they will be. Used by the hero's bike restart.
#include <array>
#include <string>
#include <vector>

namespace seat_lane {

// The four lanes, as offsets across the road from its centre line.
inline constexpr std::array<float, 4> lanes = {-1, 1, -3, 3};
// How long a fresh seat must stay clear when the hero rides straight on.
inline constexpr float clear_seconds = 2.5f;

// The seat across the road the hero takes by default: an event's ride (not a race) starts with
// him one lane off the centre line; a race's start and a re-seat during the ride put him on it.
float default_seat();

// The distance from x to the first thing the hero's bike would hit riding on at `offset` from the
// centre line, looked for up to `reach` ahead; `reach` itself when the way is clear.
float clear_ahead(float x, float offset, float reach);

// The offset to seat the hero at: `preferred` when it is clear for `reach`, else the clear lane
// nearest to it, else (nothing clear) the lane whose way is clear the farthest.
float choose(float x, float preferred, float reach);

// The stretch a seat must be clear for, for a bike whose top speed is `speed`: what he rides in
// `clear_seconds` plus what an oncoming car drives in that time.
float reach_for(float speed);

// The pooled road obstacles a re-seat may take off the road around the hero (cones, signs, the
// tunnel's separators and the like; the road itself, its barrier and decor stay).
const std::vector<std::string>& pooled_obstacles();

// The seat for a hero put back on his bike during a ride: `choose`, and when no lane is clear for
// `reach`, the pooled obstacles on that stretch go back to the pool and the lane is chosen again,
// so a tunnel portal crowded with separators does not knock him off again at once. When traffic
// still fills every lane, the seat is the one whose way is the longest but for cars, and the cars
// in that way leave the road (each says so in the log).
float choose_clearing(float x, float preferred, float reach);

}  // namespace seat_lane
