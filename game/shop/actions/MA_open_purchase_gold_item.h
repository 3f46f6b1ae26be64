#pragma once
// The button of the "not_enough_money" message: the perk sub-shop opens with its pre-gold button,
// and the inspector offers the first coin pack that covers what the player lacks.
#include "game/ui/message_action.h"

class MA_open_purchase_gold_item : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void button_action(message_window::_message_action& MMA) override;
};
