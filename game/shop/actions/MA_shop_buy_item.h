#pragma once
// The buy button of the shop's coin-lock message: the inspected item is paid for with coins and
// granted, or, when coins are short, remembered as what the player lacked them for while the
// "not_enough_money" message offers more.
#include "game/ui/message_action.h"

class item;

class MA_shop_buy_item : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void button_action(message_window::_message_action& MMA) override;

    // Grants a paid item: it opens and becomes the current rider, bike or gun, the showroom and the
    // wheel show it, the purchase flashes and says so, and the shop keys are saved.
    static void get_item(item* it);
};
