#pragma once
// The photo-camera tutorial: its steps (STR1) stop time, take the photo, wait for the hero's jump
// to open the camera in mid-air, move the combat on and close once the photo is dismissed.
#include "game/ui/message_action.h"

class MA_mnl_camera : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void action_start(message_window::_message_action& MMA) override;
    void action_update(message_window::_message_action& MMA) override;
    void button_action(message_window::_message_action& MMA) override;

    // The combat phase the tutorial's last photo moves on to.
    static constexpr int phase_after_photo = 3;
};
