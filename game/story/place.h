#pragma once
// A special place (a motel, a tavern, an airport) at the end of the road: the component on the
// place's object. Its arrival is staged when the hero enters: the bike brakes along a short trail
// from hero_from to hero_to while the camera rig moves along its own trail looking at a moving
// point; after a fixed timeline the place's screen group is shown. A tap speeds the arrival up.
// The place itself is abstract: its objects carry a tavern (also the motel's kind) or an airport.
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class soundUnit;
namespace eng {
class AudioClipAsset;
}

class place : public eng::Behaviour {
public:
    // The timeline's end and its marks: the hide object goes, the braking starts and ends.
    static constexpr float timeline_end = 1.15f;
    static constexpr float mark_hide_go = 0.01f;
    static constexpr float mark_start_braking = 0.2f;
    static constexpr float mark_end_braking = 0.8f;

    std::string nui_group;          // the place's screen group, shown when the arrival ends
    bool debug = false;             // run the timeline without moving camera or bike
    bool hide_left_decor = false;
    bool hide_right_decor = false;
    eng::Ref<eng::Transform> cam_from, cam_mid, cam_to;     // the camera rig's trail; mid optional
    eng::Ref<eng::Transform> look_from, look_mid, look_to;  // the look point's trail; mid optional
    eng::Ref<eng::Transform> hero_from, hero_to;            // the hero bike's start and end pose
    float fov_from = 40, fov_to = 40;
    float speed = 1;
    float speed_up = 1;             // the tap acceleration, 1 when none runs
    eng::AnimationCurve cam_curve;  // the camera's phase along its trail over the timeline
    soundUnit* place_music = nullptr;
    eng::Ref<eng::GameObject> GO;   // the place's object
    float timer_look_at = 0;        // the arrival's timeline, up to 1.15
    float old_timer_look_at = 0;
    eng::Vec3 look_at_V3;
    eng::Ref<eng::GameObject> hide_go;  // shown while the place is on, gone once the arrival starts
    eng::AudioClipAsset* MUSIC = nullptr;

    template <class V> void fields(V& v) {
        v("nui_group", nui_group)("debug", debug)("hide_left_decor", hide_left_decor)("hide_right_decor", hide_right_decor)
         ("cam_from", cam_from)("cam_mid", cam_mid)("cam_to", cam_to)("look_from", look_from)("look_mid", look_mid)("look_to", look_to)
         ("hero_from", hero_from)("hero_to", hero_to)("fov_from", fov_from)("fov_to", fov_to)("speed", speed)("speed_up", speed_up)
         ("cam_curve", cam_curve)("place_music", place_music)("GO", GO)("timer_look_at", timer_look_at)
         ("old_timer_look_at", old_timer_look_at)("look_at_V3", look_at_V3)("hide_go", hide_go)("MUSIC", MUSIC);
    }

    // Before an arrival: the hero's road-line fitting suspended, the timeline at its start (near
    // its end when the shop was just left for this place), the ride's shadows.
    void reset();
    // Puts the bike and the camera rig at the trails' starts, the rig looking at the hero.
    virtual void start_inplace();
    // One frame of the arrival; at its end the place's screen group is shown. Afterwards only the
    // bike's final pose is kept.
    virtual void update_inplace();

    void onEnable() override;

protected:
    place() = default;

private:
    // The bike's pose between hero_from and hero_to at the timeline's braking phase.
    void pose_hero();
    // The camera rig looks at look_at_V3, turned a quarter about its own up axis as the rig's
    // camera looks along its local x.
    void aim_rig();
    static bool tapped();
};

// A tavern (or a motel): a place with nothing of its own.
class place_taverna : public place {
public:
    template <class V> void fields(V& v) { place::fields(v); }
};

// An airport: a place with an aeroplane standing in its hangar, shown when the story asks for it.
class place_airport : public place {
public:
    eng::Ref<eng::GameObject> plane;

    template <class V> void fields(V& v) {
        place::fields(v);
        v("plane", plane);
    }
    // Takes the place of the place's own enable step: only the plane is shown or hidden.
    void onEnable() override;
};
