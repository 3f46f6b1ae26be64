#pragma once
// The guide messages of the map, the place event menu and the shop: each step (STR1) selects
// the daily or arcade event, plays it, opens the shop or one of its sub-shops, shows a perk pack
// in the inspector or stops time on the map.
#include "game/ui/message_action.h"

class MA_mnl_helper : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void action_start(message_window::_message_action& MMA) override;
    void button_action(message_window::_message_action& MMA) override;

    // The perk guide shows this item of this sub-shop (the shop's perk packs).
    static constexpr int perks_subshop = 2;
    static constexpr int perks_item = 4;
    // The shop guide of a cut-scene's item takes a press only after the message has shown this long.
    static constexpr float item_in_shop_delay = 1.5f;
};
