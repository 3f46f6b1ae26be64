#pragma once
// The message step of the first episode's finale: it waits until the allied plane and the king
// have lined up behind the airborne hero (a missing one counts as in place), then hands the bike
// over to the script: crashes and falls ignored, riding stopped, its motion model off, flying on
// at 19 along the road; the screen group and camera mode emptied, the window hidden, and the
// combat jumps to its phase "ep1fin". Until the plane and king are in place, or while the bike is
// too slow, the window is kept out of view.
#include "game/ui/message_action.h"

class MA_ep1fin_kiwi : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void action_update(message_window::_message_action& MMA) override;

    // Where the records stand behind the hero bike, and how near they must be.
    static constexpr float plane_behind = 7;
    static constexpr float king_behind = 19;
    static constexpr float in_place_within = 1.25f;
    static constexpr float hand_over_speed = 19;
};
