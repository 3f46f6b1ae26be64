#pragma once
// The main camera component (hub field camS): the shake and the smoothing state the camera rig
// writes, the shaken camera transform, the joint and the sky backdrop. The display set-up, the
// shake step and the backdrop placement come with the main camera's own work.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class cam_collider;

class cam : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> background;
    eng::Vec2 default_resolution{};  // the screen's resolution when the camera started
    eng::Vec2 resolution{};          // the resolution the game runs at
    float cam_shake = 0;
    eng::Ref<eng::Transform> camt;
    eng::Ref<eng::Transform> cam_joint;
    float cam_ang_x = 0;
    float cam_ang_z = 0;
    float cam_ang_z_go = 0;
    float cam_off_z = 0;
    float cam_off_z_go = 0;
    eng::Ref<cam_collider> CAMCOL;

    template <class V> void fields(V& v) {
        v("background", background)("resolution", resolution)("cam_shake", cam_shake)("camt", camt)("cam_joint", cam_joint)
         ("cam_ang_x", cam_ang_x)("cam_ang_z", cam_ang_z)("cam_ang_z_go", cam_ang_z_go)("cam_off_z", cam_off_z)
         ("cam_off_z_go", cam_off_z_go)("CAMCOL", CAMCOL);
    }
    // Display set-up: takes the screen's resolution.
    void ManualStart();
    // Places the sky backdrop (at once when `immediately`).
    void update_backgroundT(bool /*immediately*/) {}
};
