#pragma once
// A ride's opening is kept fair: on the stretch the hero rides in his first seconds (and that an
// oncoming car covers meanwhile) no car is laid in his way. A ride reset marks the stretch ahead
// of the hero's standing bike before the road is laid. Riding on untouched he keeps his line
// across the world while the road bends under him, so his way is followed along the road; a car
// laid in it takes the nearest lane out of it (one on its own side of the road first, so that it
// keeps its direction), and no random draw of the ride is added or left out.
class road_builder;

namespace fair_start {

inline constexpr float seconds = 4;

// Marks the stretch of road `bld`: the hero stands at x, `lane` across from the centre line,
// and rides at up to `speed`.
void begin(const road_builder* bld, float x, float lane, float speed);
// No stretch any more (the world's origin moved: the stretch would lie ahead again).
void end(const road_builder* bld);
// Whether x lies on the stretch the hero rides in his fair opening on the road of `bld` (what
// stands in the middle of the road is not laid there).
bool on_his_way(const road_builder* bld, float x);
// Whether x lies on the stretch a hero standing at road x `hx` rides in his first seconds at up to
// `speed` (and a little around it).
bool in_opening(float x, float hx, float speed);
// Where across the road, at road x, a hero is who was at world z `z0` and rides on without a
// touch: he keeps his line across the world while the road bends under him, up to the road edge,
// which turns him back.
float unsteered_line(float x, float z0);
// Whether a car at road x driving in `line` (`car::line`) would meet the hero within `time`: he
// rides from road x `hx` at world z `hz` at up to `speed`, along the lane he is in or, not
// steering, along his line across the world.
bool meets_hero(float x, int line, float hx, float hz, float speed, float time);
// The lane a car takes that drew `line` (`car::line`: it drives at -line across the road, toward
// the hero when negative) at x on the road of `bld`.
int line_for(const road_builder* bld, float x, int line);

}  // namespace fair_start
