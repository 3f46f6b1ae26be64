#pragma once
// The actions a combat script uses to direct the ride: the camera's mode, shake and turns, the
// backwards view, sounds and music, a combatant's animation clip and a full-screen flash. Most act
// in their start and move the script on there; the backwards view and the camera turn run a
// timed swing in their per-frame step and move on when it is over.
#include "game/tasks/combat_actions.h"

// Adds CLIP (under its own name, once) to the animation of the first living combatant named
// STR1 that has one, and cross-fades to it. "hero" is not a combatant: nothing is played.
class CA_play_animation : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
    const char* missing_slot(const ACT_t& ACT) const override { return ACT.CLIP ? "" : "CLIP"; }
};

// Plays SOUNDUNIT at the hero rider's position moved by V1. Only an empty STR1 plays: a sound
// placed at anyone else is not offered.
class CA_play_sound : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    const char* missing_slot(const ACT_t& ACT) const override { return ACT.SOUNDUNIT ? "" : "SOUNDUNIT"; }
};

// BOOL1 true turns the camera round to look back along the road (the reverse ride), false turns
// it forward again; either way a 2 s swing of the camera joint, the inner camera and the field of
// view, while the combatants keep their places.
class CA_reverse_ride_mode : public combat_actions {
public:
    // The length of the swing, in scaled seconds.
    static constexpr float swing_time = 2;
    // The field of view the backwards view holds.
    static constexpr float reverse_fov = 80;

    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
};

// Turns the inner camera from the local angles V1 to V2 over FLT1 seconds, while the combatants
// keep their places. A length of 0 or less puts it at V2 at once.
class CA_rotate_cam_lerp : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
};

// Switches the camera to the mode named STR1.
class CA_set_camera_mode : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};

// Sets the camera's shake strength to FLT1 (it decays by itself).
class CA_shake_cam : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};

// Flashes the screen with the preset SCREENFX.
class CA_show_screenfx : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    const char* missing_slot(const ACT_t& ACT) const override { return ACT.SCREENFX ? "" : "SCREENFX"; }
};

// Asks for SOUNDUNIT as the music, played once: the current song fades out first.
class CA_music_play : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    const char* missing_slot(const ACT_t& ACT) const override { return ACT.SOUNDUNIT ? "" : "SOUNDUNIT"; }
};

// BOOL1 true fades the music out and pauses it; false resumes it.
class CA_music_fade_off : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};
