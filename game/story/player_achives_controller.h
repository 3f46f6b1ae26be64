#pragma once
// The stunt tracker on the player (its `PAC`): close calls, jumps and wheelies become game events
// and short green combo texts in the HUD. The hero's bike drives it each frame (it opens close-call
// windows, reports take-offs and landings, and says whether it rides on its back wheel); the
// tracker's own update judges close calls and jumps. Its counters are reset at every ride reset and
// never saved.
#include <string>

#include "engine/core/Behaviour.h"

class player_achives_controller : public eng::Behaviour {
public:
    float close_call = 0;                   // the open close-call window in seconds; a near pass sets 0.2
    float close_call_culldown = 0;          // while above 0 no near pass opens a window and none counts
    int close_call_greater = 0;             // the close-call combo count
    float close_call_greater_culldown = 0;  // time left before the close-call combo count goes back to 0
    int jump_greater = 0;                   // the jump combo count
    float jump_greater_culldown = 0;        // time left until the current take-off is judged
    int jump_lander = 0;                    // ground contacts left before the jump combo count goes back to 0
    float back_wheel = 0;                   // the current wheelie in seconds
    int ride_close_calls = 0;               // close calls since the ride reset
    int ride_skulls = 0;                    // skulls hit since the ride reset

    template <class V> void fields(V& v) {
        v("close_call", close_call)("close_call_culldown", close_call_culldown)("close_call_greater", close_call_greater)(
            "close_call_greater_culldown", close_call_greater_culldown)("jump_greater", jump_greater)(
            "jump_greater_culldown", jump_greater_culldown)("jump_lander", jump_lander)("back_wheel", back_wheel)("ride_close_calls", ride_close_calls)(
            "ride_skulls", ride_skulls);
    }

    // The close-call check, then the jump check, on the scaled frame time.
    void update() override;

    // A take-off (from a ramp, a car or an obstacle): the jump is judged 0.1 s later, and the
    // close-call state is cleared and blocked for 0.3 s.
    void jump();
    // A ground contact: the fifth one after the last judged jump ends the jump combo.
    void jump_land();
    // A frame on the back wheel: each whole second passed is reported, some with a text.
    void add_back_wheel();
    // A frame off the back wheel, or a hit: the wheelie ends.
    void clear_back_wheel() { back_wheel = 0; }
    // A skull of a crowd hit by the hero: the ride's count goes up and is reported
    // ("ge_skulls" + the count), as close calls report theirs ("ge_close_calls" + the count).
    void skull_hit();

private:
    void close_call_check(float dt);
    void jump_check(float dt);
    // Reports `name` followed by n (when n >= 0) to the game-event sink.
    void report(const char* name, int n);
    // Shows the combo text built in `text_` for 1.75 s in green.
    void show_text();
    // Appends the localised text of ID to `text_`.
    void append_loc(const char* ID);
    void append_int(int n);

    // The combo text under construction; kept so that a combo reuses its buffer.
    std::string text_;
};
