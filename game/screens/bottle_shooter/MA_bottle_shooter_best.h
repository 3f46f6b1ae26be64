#pragma once
// Writes the day's bottle goal into the message window when its preset shows: the text
// "daily_shot", then " Χ" and the goal; the icon text is cleared.
#include "game/ui/message_action.h"

class MA_bottle_shooter_best : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void action_start(message_window::_message_action& MMA) override;
};
