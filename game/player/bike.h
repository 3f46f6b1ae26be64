#pragma once
// A motorbike (hero, enemy bikers, racers). While ridden its rigid body is kinematic and the bike
// is moved by code alone: steering buttons become side speed and lean, the bike accelerates to a
// target speed, falls, is clamped, moves, keeps to the ground and the road, and is posed. After a
// crash the body is dynamic and physics moves it until the bike is restarted.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/core/ready_copy.h"
#include "engine/math/Vector.h"

namespace eng {
class Animation;
class BoxCollider;
class Rigidbody;
struct RaycastHit;
}

class properties;
class property;
class biker;
class obj;
class bike_nitro_fx;
class bike_sound_controller;
class car;

class bike : public eng::Behaviour {
public:
    struct _wheels {
        eng::Ref<eng::Transform> T;
        float emit_timer = 0;
        float dirt_tresshold = 0.5f;
        template <class V> void fields(V& v) { v("T", T)("emit_timer", emit_timer)("dirt_tresshold", dirt_tresshold); }
    };

    // bike sets
    eng::Ref<properties> PROPS;
    property* prop_nitro_ID = nullptr;
    property* prop_nitroLVL_ID = nullptr;
    property* prop_speed_ID = nullptr;
    property* prop_handling_ID = nullptr;
    float prop_speed = 0;
    float prop_speed_limit = 0;
    float prop_handling = 0;
    float prop_nitro_lvl = 1;
    eng::Ref<bike_sound_controller> BSC;
    // uncontrolled
    float uncontrol_timer = 0;
    float uncontrol_angle = 0;
    float uncontrol_force = 0;
    // game sets
    bool ignor_crash = false;
    bool ignor_crash_falling = true;
    // autopilot
    bool autopilot = false;
    float autopilot_z_offset = 0;
    float autopilot_reqest_z_offset = 0;
    bool simple_autopilot = false;
    // bikers
    eng::Ref<biker> OWNER;
    eng::Ref<biker> BIKER;
    eng::Ref<biker> BACKBIKER;
    float speed_mul = 1;
    // Seconds ridden since the last restart: traffic leaves a freshly seated hero's lane alone.
    float ridden_since_restart = 0;
    // Whether the last restart put him back on his bike during a ride (not a ride's start, whose
    // traffic is laid around him).
    bool reseated = false;
    int queue = 0;
    eng::Vec3 oldVEL;
    eng::Ref<bike_nitro_fx> NITRO;
    eng::Ref<eng::Transform> TR;
    bool start_ride = false;
    eng::Ref<obj> OBJ;
    eng::Ref<eng::Rigidbody> bike_RB;
    eng::Ref<eng::Transform> root;
    bool back_wheel = false;
    float back_wheel_hold = 0;
    eng::Ref<eng::Animation> ANIM;
    float btn_left = 0;
    float btn_right = 0;
    eng::Ref<eng::Transform> coll_back_left;
    eng::Ref<eng::Transform> coll_back_right;
    eng::Ref<eng::Transform> coll_left;
    eng::Ref<eng::Transform> coll_right;
    eng::Ref<eng::Transform> coll_root;
    eng::Ref<eng::Transform> biker_root;
    bool check_col = false;
    float add_dirt = 0;
    float crash_layer_timer = 0;
    // bike orientation
    eng::Vec3 NORMAL{0, 1, 0};
    bool old_land = false;
    float side_ang = 0;
    float side_ang2 = 0;
    float side_manual_ang = 0;
    float bike_ang = 0;
    float bike_ang1 = 0;
    float bike_ang2 = 0;
    // temp ignore col
    float ignore_col_timer = 0;
    eng::Ref<eng::BoxCollider> ignore_col_box;
    std::vector<_wheels> wheels;

    template <class V> void fields(V& v);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    // Motion (one frame of a ridden bike).
    void control_bike();
    float actual_prop_speed() const;
    void biker_crossfade(const std::string& anim, float speed);
    bool place_ride() const;
    bool ishero() const;
    // Ground contact helpers.
    void car_jump(car* CAR);
    void check_ignore_col(eng::Transform* TR);
    bool ready_for_jump() const;
    // Autopilot and bike-against-bike contact.
    void start_autopilot();
    void start_autopilot(bool simple);
    void start_autopilot(bool simple, bool random_z_offset);
    void control_autopilot();
    void control_bike_vs_bike_col();
    // Lifecycle.
    void start_bike();
    void load_NITRO();
    // The nitro flame that load_NITRO takes, made ahead of need on a bike copy that waits outside
    // the world (biker::prepare_parts).
    void prepare_nitro(eng::World& w);
    void update_props();
    void update_prop_speed();
    void update_prop_handling();
    void update_prop_nitro_lvl();
    void set_uncontol_bike(float _timer);
    void set_max_speed();
    void KILL();
    void KILL(bool biker_affect);
    void restart();
    void clear_backbiker();

    static const std::string clip_on_bike_not_ride;

private:
    ready_copy ready_nitro_;  // made by prepare_nitro, taken by load_NITRO
    // Steps of control_bike with their own Part of the motion model.
    void ground_contact(float s, float dt);
    void close_call();
    void side_lines(float s);
    // The log line of the hero riding head-on into what his two side lines hit.
    void note_head_on(const eng::RaycastHit& A, const eng::RaycastHit& B) const;
    void road_fit();
    float nitro_count() const;
    bool is_kinematic() const;
    void play_clip(const std::string& name);
    void crossfade_clip(const std::string& name, float seconds);
    bool clip_playing(const std::string& name) const;
    float clip_time(const std::string& name) const;
    void hit_sound(const std::string& name);
    void shake(float value, bool add = false);
    void screen_hit();
    void knock_off_rider();
};

template <class V> void bike::fields(V& v) {
    v("PROPS", PROPS)("prop_nitro_ID", prop_nitro_ID)("prop_nitroLVL_ID", prop_nitroLVL_ID)("prop_speed_ID", prop_speed_ID)
     ("prop_handling_ID", prop_handling_ID)("prop_speed", prop_speed)("prop_speed_limit", prop_speed_limit)
     ("prop_handling", prop_handling)("prop_nitro_lvl", prop_nitro_lvl)("BSC", BSC)("uncontrol_timer", uncontrol_timer)
     ("uncontrol_angle", uncontrol_angle)("uncontrol_force", uncontrol_force)("ignor_crash", ignor_crash)
     ("ignor_crash_falling", ignor_crash_falling)("autopilot", autopilot)("autopilot_z_offset", autopilot_z_offset)
     ("autopilot_reqest_z_offset", autopilot_reqest_z_offset)("simple_autopilot", simple_autopilot)("OWNER", OWNER)
     ("BIKER", BIKER)("BACKBIKER", BACKBIKER)("speed_mul", speed_mul)("ridden_since_restart", ridden_since_restart)("reseated", reseated)("queue", queue)("oldVEL", oldVEL)("NITRO", NITRO)
     ("TR", TR)("start_ride", start_ride)("OBJ", OBJ)("bike_RB", bike_RB)("root", root)("back_wheel", back_wheel)
     ("back_wheel_hold", back_wheel_hold)("ANIM", ANIM)("btn_left", btn_left)("btn_right", btn_right)
     ("coll_back_left", coll_back_left)("coll_back_right", coll_back_right)("coll_left", coll_left)("coll_right", coll_right)
     ("coll_root", coll_root)("biker_root", biker_root)("check_col", check_col)("add_dirt", add_dirt)
     ("crash_layer_timer", crash_layer_timer)("NORMAL", NORMAL)("old_land", old_land)("side_ang", side_ang)
     ("side_ang2", side_ang2)("side_manual_ang", side_manual_ang)("bike_ang", bike_ang)("bike_ang1", bike_ang1)
     ("bike_ang2", bike_ang2)("ignore_col_timer", ignore_col_timer)("ignore_col_box", ignore_col_box)("wheels", wheels);
}
