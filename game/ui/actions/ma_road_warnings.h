#pragma once
// Messages that point at something on the road: a danger to dodge (a bomb, an enemy jeep, an
// enemy coming from behind), which may slow time until it has passed, and the next item box
// to catch.
#include "game/ui/message_action.h"

// STR1 "bomb", "jeep" or "back"; BOOL1 slows time while the danger is near; BOOL2 waits until
// the danger has caught up with the hero instead of until it has passed him.
class MA_avoid_obj_msg : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void action_start(message_window::_message_action& MMA) override;
    void action_update(message_window::_message_action& MMA) override;
    void action_end(message_window::_message_action& MMA) override;

    // Nearer than this ahead of the hero the danger is pointed at (and time may slow).
    static constexpr float near_ahead = 25;
    // Passed once it is this far behind the hero.
    static constexpr float passed_behind = 1;

private:
    // Picks the danger into the window's inspected object while it has none.
    static void find(const message_window::_message_action& MMA);
};

// Points at the first item box waiting in the combat's list; closes once the box is drawn to a
// taker or has fallen behind the hero.
class MA_catch_item : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void action_start(message_window::_message_action& MMA) override;
    void action_update(message_window::_message_action& MMA) override;
};
