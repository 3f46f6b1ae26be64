#pragma once
// A curve-driven animation of one interface element: position, scale and angle offsets played
// over a phase running from 0 to 1, once, in a loop, or once and then hiding the element. Every
// showing (and hiding) of the element puts it back to its start pose and replays from 0. It runs
// on real time unless told to follow the game's time, so it keeps playing in a paused game.
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

class nui_part : public eng::Behaviour {
public:
    float speed = 1;  // phase units per second
    float phase = 0;  // 0..1
    bool ignore_move = false;
    eng::AnimationCurve Xmove;  // x offset over the phase (x velocity without use_startpos)
    eng::AnimationCurve Ymove;
    bool ignore_scale = false;
    eng::AnimationCurve Xscale;  // scale offsets over the phase
    eng::AnimationCurve Yscale;
    bool scale_Y_by_X = false;  // Yscale follows Xscale
    bool ignore_angle = false;
    eng::AnimationCurve angle;  // degrees about the screen axis
    eng::Vec3 start_pos;
    eng::Vec3 start_scale;
    eng::Vec3 start_angle;
    bool start_prop = false;    // the start pose has been taken
    bool hide_on_end = false;
    bool loop = false;
    bool use_startpos = true;   // offsets from the start position; else velocities added per frame
    bool isCoinsComponent = false;  // on the game's scaled time
    bool isClamped = false;     // no frame step above 0.2 s

    template <class V> void fields(V& v) {
        v("speed", speed)("phase", phase)("ignore_move", ignore_move)("Xmove", Xmove)("Ymove", Ymove)("ignore_scale", ignore_scale)
         ("Xscale", Xscale)("Yscale", Yscale)("scale_Y_by_X", scale_Y_by_X)("ignore_angle", ignore_angle)("angle", angle)
         ("start_pos", start_pos)("start_scale", start_scale)("start_angle", start_angle)("start_prop", start_prop)
         ("hide_on_end", hide_on_end)("loop", loop)("use_startpos", use_startpos)("isCoinsComponent", isCoinsComponent)
         ("isClamped", isClamped);
    }

    // This frame's step: scaled or real time, at most 0.2 s when clamped.
    float DeltaTime() const;
    // Takes the start pose once (and starts the phase at 0).
    void get_start_prop();
    // Gives the y scale curve room for the x curve's keys that the first start copies into it
    // (with scale_Y_by_X), so that an element first shown mid-ride builds nothing. Its keys stay
    // what they are until then.
    void make_room();
    // Puts the element in the pose of the current phase.
    void update_prop();

    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;

private:
    // The element's position: under a canvas rectangle its anchored position (which the layout
    // keeps), else its local position.
    eng::Vec3 element_pos() const;
    void set_element_pos(eng::Vec3 p);
    void rewind();
};
