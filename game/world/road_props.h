#pragma once
// Small props of road objects, places and cut-scene sets: the rainbow spotlight over a cup,
// blinking cut-scene lights, a pass-by sound, the race tribune's crowd and camera-facing sprites.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/soundUnit.h"

// A light cone turning over a cup, cycling through the hues.
class cup_spot : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> TR;
    eng::Ref<eng::Transform> SPOT;
    eng::Ref<eng::MeshRenderer> SPOT_MR;

    template <class V> void fields(V& v) { v("TR", TR)("SPOT", SPOT)("SPOT_MR", SPOT_MR); }
    void update() override;
};

// A light that blinks, out of step with its neighbours along x.
class cutscene_lights : public eng::Behaviour {
public:
    eng::Ref<eng::MeshRenderer> MR;
    float phase = 0;  // radians

    template <class V> void fields(V& v) { v("MR", MR)("phase", phase); }
    void start() override;
    void update() override;
};

// Plays its sound once as the hero passes close by; armed again once the hero is away.
class pass_by : public eng::Behaviour {
public:
    soundUnit* SU = nullptr;
    eng::Ref<eng::Transform> TR;
    bool monitor = true;

    template <class V> void fields(V& v) { v("SU", SU)("TR", TR)("monitor", monitor); }
    void start() override;
    void update() override;
};

// The race tribune: a standing crowd, or jumpers bouncing once the race starts or is won.
class tribune_crowd_controller : public eng::Behaviour {
public:
    struct crowd_jumper {
        eng::Ref<eng::GameObject> GO;
        eng::Ref<eng::Transform> TR;
        float timer = 0;
        template <class V> void fields(V& v) { v("GO", GO)("TR", TR)("timer", timer); }
    };
    eng::AnimationCurve jumpAC;  // a jumper's height over its timer
    eng::Ref<eng::GameObject> crowd_standGO;
    std::vector<crowd_jumper> crowd_jumpers;

    template <class V> void fields(V& v) { v("jumpAC", jumpAC)("crowd_standGO", crowd_standGO)("crowd_jumpers", crowd_jumpers); }
    void onEnable() override;
    void update() override;
    // The crowd starts cheering.
    void crowd_jump();

    template <class M> static void methods(M& m) { m("crowd_jump", &tribune_crowd_controller::crowd_jump); }
};

// A billboard that faces the shaking camera.
class sprite : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> TR;

    template <class V> void fields(V& v) { v("TR", TR); }
    void start() override;
    void lateUpdate() override;
};
