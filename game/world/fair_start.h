#pragma once
// A ride's opening is kept fair: on the stretch the hero rides in his first seconds (and that an
// oncoming car covers meanwhile) no car is laid in the lane he sits in. A ride reset marks the
// stretch ahead of the hero's standing bike before the road is laid; each car laid on it in his
// lane takes the neighbouring lane on its own side of the road instead, so that it keeps its
// direction and no random draw of the ride is added or left out.
class road_builder;

namespace fair_start {

inline constexpr float seconds = 3;

// Marks the stretch of road `bld`: the hero stands at x, `lane` across from the centre line,
// and rides at up to `speed`.
void begin(const road_builder* bld, float x, float lane, float speed);
// No stretch any more (the world's origin moved: the stretch would lie ahead again).
void end(const road_builder* bld);
// The lane a car takes that drew `line` (`car::line`: it drives at -line across the road) at x on
// the road of `bld`.
int line_for(const road_builder* bld, float x, int line);

}  // namespace fair_start
