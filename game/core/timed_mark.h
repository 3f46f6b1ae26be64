#pragma once
// Timed steps of scripts and effects: a step at `mark` on a clock that rises frame by frame fires
// in the one frame whose clock moves from below the mark to at or past it. A clock that lands
// exactly on the mark fires in that frame and not again in the next one, however long the frame.
// (No step sits at 0, where a clock starts.)
inline constexpr bool passed_mark(float previous, float now, float mark) { return previous < mark && mark <= now; }
