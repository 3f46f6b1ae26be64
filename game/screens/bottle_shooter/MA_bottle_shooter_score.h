#pragma once
// Rewrites the bottle shooter's running state into the message window every frame: one bullet
// glyph for every bullet left (or the "bs_no_bullets_more" text when the gun is empty), and the
// score against the day's goal in the icon text.
#include <string>

#include "game/ui/message_action.h"

class MA_bottle_shooter_score : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void action_update(message_window::_message_action& MMA) override;

private:
    // Rebuilt in place every frame, so that a shown window does not allocate once it has grown.
    std::string txt_;
    std::string ico_;
};
