#pragma once
// The aiming tutorial in two messages. The first points at the hero's aim point of one kind while
// it comes near (slowing time on the way) and swaps to "mnl_aim_point_trigged" the moment the
// hero aims; the second explains the aim and, pressed, gives the hero his time back.
#include "game/ui/message_action.h"

// STR1 "gun_aim_point", "bomb_aim_point" or "jump_aim_point"; BOOL1 slows time near it.
class MA_mnl_aim_point : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void action_start(message_window::_message_action& MMA) override;
    void action_update(message_window::_message_action& MMA) override;

    static constexpr float near_ahead = 25;    // nearer than this the aim point is pointed at
    static constexpr float passed_behind = 1;  // this far behind the hero it has been missed
};

class MA_mnl_aim_point_trigged : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void action_update(message_window::_message_action& MMA) override;
    void button_action(message_window::_message_action& MMA) override;
};
