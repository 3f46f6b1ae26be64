#pragma once
// The hero side's controller (hub field PL): owns the hero rider, loads, swaps and destroys him,
// resets everything that belongs to a ride, turns touches into bike buttons with hold counts and
// a grace of two frames, places the camera rig by camera mode, and holds the scene-wide
// registries that components enter when enabled and leave when disabled.
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace eng {
class ParticleSystem;
}

class player_achives_controller;
class biker;
class bike;
class obj;
class _fader;
class shield;
class npc;
class bomb;
class aim_point;
class allert_marker;
class phys_garbage;
class nui_pl_state_controller_v2;
class ghost_main_menu_cam;
class nui_game;
class car_turn_lights;

class player : public eng::Behaviour {
public:
    float gg_dead_timer = 0;
    eng::Ref<eng::Transform> aim_target;
    float Zoff = 0;
    int hold_left_btn = 0;
    int hold_right_btn = 0;
    int hold_left_btn_i = 0;
    int hold_right_btn_i = 0;
    bool reverse_ride_mode = false;
    bool manual_fov = false;
    float speed_offset = 0;
    float speed_phase = 0;
    eng::Ref<player_achives_controller> PAC;
    float nitro_hit_culldown = 0;
    float nitro_hit_pre_culldown = 0;
    float nitro_hit_culldown_shake_force = 0;
    float nitro_hit_time_scale = 0;
    eng::AnimationCurve nitro_hit_time_curve;
    float normal_bike_speed = 17;
    bool place_ignore_lineposfit = false;
    bool extralife_used = false;
    bool ignore_bikes_to_owners = false;
    eng::Ref<shield> SHIELD;
    eng::Ref<biker> bikerS;  // the hero rider; reads as absent once destroyed
    std::vector<float> biker_gun_attack_hardness;
    std::vector<float> biker_bomb_attack_culldowns;
    std::vector<std::string> check_ene_in_rnd_combat_actions;
    std::vector<std::string> finscreen_pool_excl_list;
    eng::Ref<biker> falling_biker;
    // Registries, in order of entry.
    std::vector<eng::Ref<nui_pl_state_controller_v2>> pl_states;
    std::vector<eng::Ref<npc>> npcs;
    std::vector<eng::Ref<obj>> ene_objs;
    std::vector<eng::Ref<bike>> bikes_list;
    std::vector<eng::Ref<obj>> objs;
    std::vector<eng::Ref<eng::Transform>> road_obsts;
    std::vector<eng::Ref<bomb>> bombs;
    std::vector<eng::Ref<eng::GameObject>> combat_wait_list;
    std::vector<eng::Ref<allert_marker>> allert_markers;
    std::vector<eng::Ref<phys_garbage>> phys_garbages;
    eng::Ref<aim_point> gun_aim_point;
    eng::Ref<aim_point> bomb_aim_point;
    eng::Ref<aim_point> jump_aim_point;
    eng::Ref<aim_point> on_scene_aim;
    float fin_roadtrip_phase = 0;
    eng::Ref<eng::ParticleSystem> speedPS;
    float standart_game_fov = 50;
    eng::Vec3 standart_game_campos;
    float game_nitro_fov_add = 20;
    float game_aiming_fov_add = 35;
    std::string camera_mode;
    eng::Vec3 cam_main_menu_ang;
    eng::Vec3 cam_main_menu_ang_vel;
    float cam_main_menu_change_ang_timer = 0;
    eng::Ref<ghost_main_menu_cam> ghost_main_menu_camS;
    std::string cam_main_menu_type;
    std::string cam_main_menu_type_old1;
    std::string cam_main_menu_type_old2;
    eng::Ref<_fader> FADER;
    float turn_back_angle = 0;
    float turn_back_speed = 0;
    eng::Ref<nui_game> nuiGAME;
    eng::Ref<car_turn_lights> CAR_LIGHTS;

    template <class V> void fields(V& v);
    template <class M> static void methods(M& m) {
        m("btn_back_to_bike", &player::btn_back_to_bike)("biker_hit_action", &player::biker_hit_action);
    }

    void update() override;
    void lateUpdate() override;

    // Start of the player, called first by the hub when the scene starts.
    void ManualStart();
    // Gives the registries their room for a busy ride (traffic, a fight, the road's debris), so
    // that objects entering them mid-ride do not grow them.
    void reserve_registries();
    void load_hero();
    void load_hero(eng::GameObject* prefab);
    void recalculate_hero_max_life();
    void reload_hero();
    void destroy_hero();
    void change_biker(eng::GameObject* prefab);
    void disable_components_new_obj(eng::GameObject* GO, bool enable_props = false);
    // The ride reset.
    void reset_game(const std::string& reason, bool forece_straight = false);
    void add_pl_state_controller(nui_pl_state_controller_v2* label);
    void update_pl_state_controller();
    int get_gun_lvl();

    // Bike buttons: one touch's press, negative for the left half, positive for the right.
    void player_btn(float side);

    // Camera modes and the rig.
    void set_camera_mode(const std::string& mode);
    void placing_camera();
    void reset_main_menu_camera();
    void follow_plain_end();

    // Hero aiming actions: one shot of the hero's gun; whether the developers' alternative fire
    // applies; whether the manual's aiming message holds the aiming back (with `check`, a press
    // after the message's first 2 s releases it and fires in the same frame).
    void gun_shot();
    bool altfire() const;
    bool msg_aim_manual(bool check = false);
    // Inside the "game" camera step: the first press in an aim point fires its action, and the
    // aim cross stands in front of the camera.
    void aiming_trigger();
    void place_aim_cross();

    // Death timer and back to bike.
    void start_checking_hero_dead();
    void delay_check_gg_dead();
    void btn_back_to_bike();
    // Hit-stop: a short freeze (time_scale 0) or slow motion after a strong hit, with camera jitter.
    void set_hit_culldown(float culldown, float pre_culldown, float shake_force, float time_scale = 0);
    // A rider's hit reaction, bound to scene events: his riding bike spins out.
    void biker_hit_action(obj* o);
    void control_player_poisoned();

    // Registry helpers used by the members themselves.
    template <class T> static void add_once(std::vector<eng::Ref<T>>& list, T* item) {
        if (!item) return;
        for (auto& r : list)
            if (r.get() == item) return;
        list.push_back(eng::Ref<T>(item));
    }
    template <class T> static void remove(std::vector<eng::Ref<T>>& list, T* item) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == item) { list.erase(it); return; }
    }

    // The hero's bike, or null (no hero, hero destroyed, or no bike).
    bike* hero_bike() const;
    // The ride's hero rider and his bike, reached through the hub; null without a player.
    static biker* ride_hero();
    static bike* ride_hero_bike();
    // The ride's hero rider lives: his living object's life is above 0.
    static bool ride_hero_alive();

private:
    // The follow shared by the ride and the finish view; returns the follow target.
    eng::Transform* follow(float Y);
    void back_key();
    void death_timer();
    void hit_stop_step();
    void button_grace();
};

template <class V> void player::fields(V& v) {
    v("gg_dead_timer", gg_dead_timer)("aim_target", aim_target)("Zoff", Zoff)("hold_left_btn", hold_left_btn)
     ("hold_right_btn", hold_right_btn)("hold_left_btn_i", hold_left_btn_i)("hold_right_btn_i", hold_right_btn_i)
     ("reverse_ride_mode", reverse_ride_mode)("manual_fov", manual_fov)("speed_offset", speed_offset)("speed_phase", speed_phase)
     ("PAC", PAC)("nitro_hit_culldown", nitro_hit_culldown)("nitro_hit_pre_culldown", nitro_hit_pre_culldown)
     ("nitro_hit_culldown_shake_force", nitro_hit_culldown_shake_force)("nitro_hit_time_scale", nitro_hit_time_scale)
     ("nitro_hit_time_curve", nitro_hit_time_curve)("normal_bike_speed", normal_bike_speed)
     ("place_ignore_lineposfit", place_ignore_lineposfit)("extralife_used", extralife_used)
     ("ignore_bikes_to_owners", ignore_bikes_to_owners)("SHIELD", SHIELD)("bikerS", bikerS)
     ("biker_gun_attack_hardness", biker_gun_attack_hardness)("biker_bomb_attack_culldowns", biker_bomb_attack_culldowns)
     ("check_ene_in_rnd_combat_actions", check_ene_in_rnd_combat_actions)("finscreen_pool_excl_list", finscreen_pool_excl_list)
     ("falling_biker", falling_biker)("pl_states", pl_states)("npcs", npcs)("ene_objs", ene_objs)("bikes_list", bikes_list)
     ("objs", objs)("road_obsts", road_obsts)("bombs", bombs)("combat_wait_list", combat_wait_list)
     ("allert_markers", allert_markers)("phys_garbages", phys_garbages)("gun_aim_point", gun_aim_point)
     ("bomb_aim_point", bomb_aim_point)("jump_aim_point", jump_aim_point)("on_scene_aim", on_scene_aim)
     ("fin_roadtrip_phase", fin_roadtrip_phase)("speedPS", speedPS)("standart_game_fov", standart_game_fov)
     ("standart_game_campos", standart_game_campos)("game_nitro_fov_add", game_nitro_fov_add)
     ("game_aiming_fov_add", game_aiming_fov_add)("camera_mode", camera_mode)("cam_main_menu_ang", cam_main_menu_ang)
     ("cam_main_menu_ang_vel", cam_main_menu_ang_vel)("cam_main_menu_change_ang_timer", cam_main_menu_change_ang_timer)
     ("ghost_main_menu_camS", ghost_main_menu_camS)("cam_main_menu_type", cam_main_menu_type)
     ("cam_main_menu_type_old1", cam_main_menu_type_old1)("cam_main_menu_type_old2", cam_main_menu_type_old2)
     ("FADER", FADER)("turn_back_angle", turn_back_angle)("turn_back_speed", turn_back_speed)("nuiGAME", nuiGAME)
     ("CAR_LIGHTS", CAR_LIGHTS);
}
