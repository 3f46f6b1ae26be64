#pragma once
// The message step of the first episode's finale. Each frame it looks whether the allied plane
// (7 behind) and the king (19 behind) ride in place behind the hero's bike along the road, and
// whether the bike goes at full speed. Lined up and fast: once the bike is airborne (still ridden,
// no ground under the rider) the bike is handed to the script: crashes and falls ignored, the
// combat sent to its phase "ep1fin", every screen group and the window hidden, the camera mode
// emptied, riding stopped, the motion model off and the bike flying on at 19 along the road.
// Not lined up, or too slow: the window is kept out of view for the frame.
//
// Without a combat it does nothing at all. A combatant the combat has no record of counts as in
// place, so a finale staged without the plane or the king still hands the bike over; a record
// whose component is gone is not in place.
#include "game/ui/message_action.h"

class task_combat;

class MA_ep1fin_kiwi : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    // Showing the message starts nothing: the watch runs in action_update.
    void action_start(message_window::_message_action& MMA) override;
    void action_update(message_window::_message_action& MMA) override;

    // Where the plane and the king stand behind the hero bike, and how near they must be.
    static constexpr float plane_behind = 7;
    static constexpr float king_behind = 19;
    static constexpr float in_place_within = 1.25f;
    // How far below the player's normal speed the bike may be and still count as at full speed.
    static constexpr float speed_margin = 0.1f;
    // The ground probe: from this far above the rider to this far below it, on the ground layer.
    static constexpr float probe_above = 0.5f;
    static constexpr float probe_below = 2;
    static constexpr int ground_layer = 8;
    static constexpr float hand_over_speed = 19;

    // Whether the combat's last combatant of that name stands within the band around `behind`
    // units behind `bike_x`; true when the combat has none of that name, false when its component
    // is gone.
    static bool in_place(const task_combat& C, const char* name, float bike_x, float behind);
};
