#pragma once
// Knockable road debris (cones, signs, barriers, ramps, pavers): it stands still, its body
// kinematic, until a bike comes within reach; then, as its flags say, it hurts the rider, spins
// the bike out, launches it off a ramp, shakes the camera and raises a game event, and flies off
// as a physics body before shrinking away back to the pool. Blasts push it through hit_in_range.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace eng {
class Rigidbody;
class MeshRenderer;
}  // namespace eng
class g_event;
class soundUnit;
class bike;

class phys_garbage : public eng::Behaviour {
public:
    eng::Ref<eng::Rigidbody> RB;  // optional
    eng::Ref<eng::Transform> TR;  // own transform, taken at start
    float activate_range = 0.6f;  // a bike nearer than this touches the object
    eng::Ref<eng::MeshRenderer> MR;
    g_event* hit_event = nullptr;       // raised when the hero's bike touches the intact object
    g_event* dont_hit_event = nullptr;  // raised when the object is hidden still intact
    soundUnit* hit_sound = nullptr;
    bool set_uncontol_bike = false;
    float set_uncontol_bike_timer = 1;
    float RB_vel_multiply = 5;
    bool reset_angle = true;
    float random_y = 10;  // degrees either way of the yaw given when enabled
    bool use_life = true;
    float life = 0;      // remaining shrink time, real seconds
    float life_max = 1;  // shrink time given at each touch, plus up to 0.5
    float cam_shake = 0.5f;
    float substruct_life = 0;  // life change of a touching rider; 0 = none
    bool OnEnableKinematic = true;
    bool jumpable = false;  // a ramp
    bool change_bike_vel_y = false;
    float set_bike_vel_y = 5;

    template <class V> void fields(V& v) {
        v("RB", RB)("TR", TR)("activate_range", activate_range)("MR", MR)("hit_event", hit_event)
         ("dont_hit_event", dont_hit_event)("hit_sound", hit_sound)("set_uncontol_bike", set_uncontol_bike)
         ("set_uncontol_bike_timer", set_uncontol_bike_timer)("RB_vel_multiply", RB_vel_multiply)
         ("reset_angle", reset_angle)("random_y", random_y)("use_life", use_life)("life", life)("life_max", life_max)
         ("cam_shake", cam_shake)("substruct_life", substruct_life)("OnEnableKinematic", OnEnableKinematic)
         ("jumpable", jumpable)("change_bike_vel_y", change_bike_vel_y)("set_bike_vel_y", set_bike_vel_y);
    }
    template <class M> static void methods(M& m) { m("check_hide_event", &phys_garbage::check_hide_event); }

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // A blast push from POS: bodies within Range fly off, harder the nearer the edge they stand.
    void hit_in_range(eng::Vec3 POS, float Range) { hit_in_range(POS, Range, false, false); }
    void hit_in_range(eng::Vec3 POS, float Range, bool isKinematicOnly) { hit_in_range(POS, Range, isKinematicOnly, false); }
    void hit_in_range(eng::Vec3 POS, float Range, bool isKinematicOnly, bool UseHitSound);
    // Reports the object as not hit while its body still stands (bound to its hiding in data).
    void check_hide_event();

    // No body, or a body still standing.
    bool intact() const;

private:
    void touch(bike* b, bool hero_bike, eng::Vec3 d);
    void knock(eng::Vec3 vel_add);
    void restart_life();
    bool may_shake_camera(bool hero_bike) const;
};
