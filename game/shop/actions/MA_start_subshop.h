#pragma once
// A message button that opens the shop's sub-shop named in STR1.
#include "game/ui/message_action.h"

class MA_start_subshop : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void button_action(message_window::_message_action& MMA) override;
};
