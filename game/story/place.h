#pragma once
// A special place (a motel, a tavern, an airport) at the end of the road: the component on the
// place's object. Its arrival is staged when the hero enters: the bike is put at the trail's
// start, the arrival's timeline runs and at its end the place's screen group is shown.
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
    std::string nui_group;          // the place's screen group, shown when the arrival ends
    bool debug = false;             // run the timeline without moving camera or bike
    bool hide_left_decor = false;
    bool hide_right_decor = false;
    eng::Ref<eng::Transform> cam_from, cam_mid, cam_to;
    eng::Ref<eng::Transform> look_from, look_mid, look_to;
    eng::Ref<eng::Transform> hero_from, hero_to;
    float fov_from = 40, fov_to = 40;
    float speed = 1;
    float speed_up = 1;
    eng::AnimationCurve cam_curve;
    soundUnit* place_music = nullptr;
    eng::Ref<eng::GameObject> GO;   // the place's object
    float timer_look_at = 0;        // the arrival's timeline, up to 1.15
    float old_timer_look_at = 0;
    eng::Vec3 look_at_V3;
    eng::Ref<eng::GameObject> hide_go;
    eng::AudioClipAsset* MUSIC = nullptr;

    template <class V> void fields(V& v) {
        v("nui_group", nui_group)("debug", debug)("hide_left_decor", hide_left_decor)("hide_right_decor", hide_right_decor)
         ("cam_from", cam_from)("cam_mid", cam_mid)("cam_to", cam_to)("look_from", look_from)("look_mid", look_mid)("look_to", look_to)
         ("hero_from", hero_from)("hero_to", hero_to)("fov_from", fov_from)("fov_to", fov_to)("speed", speed)("speed_up", speed_up)
         ("cam_curve", cam_curve)("place_music", place_music)("GO", GO)("timer_look_at", timer_look_at)
         ("old_timer_look_at", old_timer_look_at)("look_at_V3", look_at_V3)("hide_go", hide_go)("MUSIC", MUSIC);
    }

    // Before an arrival: the hero's road-line fitting suspended, the timeline at its start.
    void reset();
    // Puts the bike (and the camera) at the trail's start.
    virtual void start_inplace();
    // One frame of the arrival; at its end the place's screen group is shown.
    virtual void update_inplace();

    void onEnable() override;
};
