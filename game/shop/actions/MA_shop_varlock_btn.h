#pragma once
// A label step of the shop's lock messages: the message says the inspected item's name.
#include "game/ui/message_action.h"

class MA_shop_varlock_btn : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void action_start(message_window::_message_action& MMA) override;
    // A press does nothing.
    void button_action(message_window::_message_action&) override {}
};
