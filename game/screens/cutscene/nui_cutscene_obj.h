#pragma once
// A stage actor of a cut-scene: moves into its place on the stage, turns to the yaw of its side
// (+50 degrees on the right, -50 on the left) and, once told to leave, leaves and destroys its
// object. Actors are found by their object's name.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class nui_cutscene_obj : public eng::Behaviour {
public:
    int x_side = 0;         // -1 left, +1 right, 0 not a side actor
    int y_side = 0;         // +1 dropped in from the top, -1 risen from the bottom
    eng::Ref<eng::Transform> TR;
    float hide_phase = 0;   // 0 on stage; grows while leaving; destroyed past 1
    float ang = 0;          // intermediate yaw, degrees
    float ang_go = 0;       // displayed yaw, degrees
    eng::Vec3 POS;          // the local stage position it moves to

    template <class V> void fields(V& v) {
        v("x_side", x_side)("y_side", y_side)("TR", TR)("hide_phase", hide_phase)("ang", ang)("ang_go", ang_go)("POS", POS);
    }

    // Starts the actor's exit.
    void hide_this();
    // Takes over the state and pose of another actor (when a step replaces an actor's object).
    void clone_from(const nui_cutscene_obj* NCO);
    void update() override;
};
