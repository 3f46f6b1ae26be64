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
// The lane a car takes that drew `line` (`car::line`: it drives at -line across the road, toward
// the hero when negative) at x on the road of `bld`.
int line_for(const road_builder* bld, float x, int line);

}  // namespace fair_start
