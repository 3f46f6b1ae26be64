#pragma once
// What the message window's step kinds share: the window and the hero they act on, closing the
// window or parking it out of view, and the tutorial slow motion that freezes the ride's
// controls while a danger or an aim point comes near.
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

class bike;
class biker;
class message;
class player;

namespace message_steps {

message* window();
player* hero_player();
biker* hero();
bike* hero_bike();
// The hero's x along the road; 0 without a hero.
float hero_x();

// Switches the window object off.
void close_window();
// Moves the window out of view; it returns two steps later unless kept out again.
void out_of_view();

// The ride's controls are free while the first holdable HUD button takes presses (no HUD or no
// holdable button counts as free).
bool controls_free();
// Freezes the controls, slows time to 0.5 and lets the hero's bike ignore crashes; `why` and then
// `more` name the step in the log line (two pieces, so that a caller joins no text of its own for a
// line that may not be written).
void slow_for(std::string_view why, std::string_view more = {});
// Releases the controls, time back to 1 and crashes count again.
void release(std::string_view why, std::string_view more = {});

}  // namespace message_steps
