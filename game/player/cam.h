#pragma once
// The main camera component (hub field camS). Sets the display up once (quality, frame rate,
// physics step, the letterbox on screens narrower than 16:9), keeps the physics step in step with
// the time scale, runs the shake that other components raise by writing `cam_shake`, keeps the sky
// backdrop with the camera and turns it with the road, and prints an optional developer readout.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

class cam_collider;

class cam : public eng::Behaviour {
public:
    // Physics step per unit of time scale while the ride runs, and the one set at start.
    static constexpr float physics_step_per_scale = 0.01666f;
    static constexpr float start_physics_step = 0.01f;
    static constexpr float largest_frame_step = 0.0499f;
    static constexpr float shake_cap = 1.5f;
    // A letterbox is drawn only when the screen is clearly narrower than 16:9.
    static constexpr float letterbox_below = 0.975f;

    eng::Ref<eng::Camera> this_cam;
    eng::Ref<eng::Transform> background;
    eng::Ref<eng::MeshRenderer> backgroundMR;
    eng::Ref<eng::Transform> backgroundT;
    float background_lerp1 = 0;
    float background_lerp2 = 0;
    eng::Ref<eng::Transform> cutscene_background_TR;
    bool fix_16x9 = true;
    eng::Vec2 default_resolution{};  // the screen's resolution when the camera started
    eng::Vec2 resolution{};          // the resolution the game runs at
    float cam_shake = 0;
    eng::Ref<eng::Transform> camt;
    eng::Ref<eng::Transform> cam_joint;
    eng::Ref<eng::Text> FPST;
    float frameCount = 0;
    float nextUpdate = 0;
    float updateRate = 4;
    float cam_ang_x = 0;
    float cam_ang_z = 0;
    float cam_ang_z_go = 0;
    float cam_off_z = 0;
    float cam_off_z_go = 0;
    eng::Ref<cam_collider> CAMCOL;
    eng::Ref<eng::GameObject> background_camera_prefab;
    bool background_camera_exist = false;
    bool splash = false;
    eng::Ref<eng::CanvasScaler> CANVASSCALER;
    float targetaspect = 0;
    float windowaspect = 0;
    float scaleheight = 0;
    eng::Ref<eng::Transform> photoTR;

    template <class V> void fields(V& v) {
        v("this_cam", this_cam)("background", background)("backgroundMR", backgroundMR)("backgroundT", backgroundT)
         ("background_lerp1", background_lerp1)("background_lerp2", background_lerp2)
         ("cutscene_background_TR", cutscene_background_TR)("fix_16x9", fix_16x9)("default_resolution", default_resolution)
         ("resolution", resolution)("cam_shake", cam_shake)("camt", camt)("cam_joint", cam_joint)("FPST", FPST)
         ("frameCount", frameCount)("nextUpdate", nextUpdate)("updateRate", updateRate)("cam_ang_x", cam_ang_x)
         ("cam_ang_z", cam_ang_z)("cam_ang_z_go", cam_ang_z_go)("cam_off_z", cam_off_z)("cam_off_z_go", cam_off_z_go)
         ("CAMCOL", CAMCOL)("background_camera_prefab", background_camera_prefab)
         ("background_camera_exist", background_camera_exist)("splash", splash)("CANVASSCALER", CANVASSCALER)
         ("targetaspect", targetaspect)("windowaspect", windowaspect)("scaleheight", scaleheight)("photoTR", photoTR);
    }

    void awake() override;
    void update() override;
    void lateUpdate() override;

    // Display set-up: engine settings, the letterbox or the backdrop scale, the resolution.
    void ManualStart();
    // Recomputes the backdrop yaw from the road (both smoothing stages at once when `immediately`).
    void update_backgroundT(bool immediately);
    // The physics step for a time scale; 0 (a pause) means the physics is not stepped.
    static float physics_step_for(float time_scale);

private:
    void update_readout();
    // Fits the view and the interface to the window's shape: a window narrower than 16:9 is
    // letterboxed with the interface matched to its width, a 16:9 or wider one shows the whole
    // view with the interface matched to its height.
    void fit_window();
    int fitted_width_ = 0, fitted_height_ = 0;  // the window size fit_window() last saw
    std::string readout_;  // reused between prints
};
