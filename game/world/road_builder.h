#pragma once
// Generates the endless road ahead of the hero (hub field BLD): the centre line, ten recycled
// road parts, the section countdown that paces sections and their tasks, the coin and side-decor
// rings, and the single tunnel, crossway, speed-sign, water and sun objects.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/particles/Particle.h"
#include "game/world/theme.h"

// The road's pieces are held through Ref<> and pointers only; a source that uses one includes
// its header.
namespace eng {
class Light;
class Material;
class MeshCollider;
class MeshFilter;
}  // namespace eng
class coin;
class crossway;
class highway_speed_switcher;
class road_prt;
class tonnel_spot_controller;
class traffic_truck;
class water;
class xpos_prts;
class xpos_reset;

class road_builder : public eng::Behaviour {
public:
    bool perk_airbox_taken = false;
    bool GAME_START = false;
    int on_road = 20;
    int on_road_max = 20;
    int on_road_check_task = 17;
    int on_road_check_photo_tags = 12;
    int on_road_check_road_place = 15;
    int on_crossway = 1;
    int on_crossway_max = 2;
    float xpos_delay = 0;
    float road_bld_Zsmooth = 1;
    float road_bld_Ysmooth = 1;
    eng::Ref<traffic_truck> truck;
    eng::Ref<eng::Transform> goodraysTR;
    eng::Material* goodraysPSmat = nullptr;
    float hilldown_start = -1000;
    float hilldown_end = -1000;
    int decor_pool_id = -1;
    int cur_decor = 0;
    std::vector<eng::Ref<eng::MeshFilter>> decorMF;
    std::vector<eng::Ref<eng::Transform>> decorTR;
    eng::Ref<eng::GameObject> middec_GO;
    eng::Ref<eng::MeshFilter> middec_MF;
    eng::Ref<eng::MeshCollider> middec_MC;
    std::vector<eng::Vec3> spline_points;  // the road centre line, one point per unit of x
    int coin_order = 0;
    int coins_id = -1;
    std::vector<eng::Ref<coin>> coins;
    int curcoin = 0;
    float coins_line = 0;
    float coins_linego = 0;
    eng::Ref<highway_speed_switcher> HIGHWAY;
    eng::Ref<eng::GameObject> waterGO;
    eng::Vec3 waterOFFSET;
    eng::Vec3 waterOLD;
    eng::Material* waterMAT = nullptr;
    eng::Ref<water> WATER;
    eng::Ref<tonnel_spot_controller> tonnel_spot;
    // Data name "tonnel_top_holder": a distinct C++ name, the class tonnel_top_holder exists too.
    eng::Ref<eng::Transform> tonnel_top_holderTR;
    eng::Ref<eng::GameObject> tonnel_top_holderGO;
    eng::Ref<eng::Light> LIGHT;
    float shadow_distance = 0;
    float shadow_bias = 0;
    std::vector<eng::Ref<xpos_reset>> xpos_reset_transforms;
    std::vector<eng::Ref<xpos_prts>> xpos_reset_prts;
    float xoffset_max = 100;
    float build_road_from = 0;
    float build_road_to = 0;
    eng::Ref<crossway> CROSSWAY;
    eng::Ref<eng::GameObject> build_road_holder;
    const theme::_side_decor* SIDE_DECOR = nullptr;  // the side rule being applied (not stored)
    eng::Ref<eng::GameObject> road_prt_prefab;
    int road_count = 10;
    std::vector<eng::Ref<road_prt>> road_prts;
    int cur_road_prt = 0;
    eng::Vec3 road_pos{-5, -2, 0};
    eng::Vec3 road_vec;
    eng::Vec3 road_vec_f;
    int road_bmode = 0;
    int road_bmod_timer = 0;
    int collide_world_mask = 0;
    int collide_side_mask = 0;
    std::vector<eng::Ref<eng::GameObject>> on_road_hold;
    std::string special_build_scheme;
    bool force_hold_road = false;
    bool force_hold_tasks = false;
    float old_bike_x = 0;

    template <class V> void fields(V& v) {
        v("perk_airbox_taken", perk_airbox_taken)("GAME_START", GAME_START)("on_road", on_road)("on_road_max", on_road_max)
         ("on_road_check_task", on_road_check_task)("on_road_check_photo_tags", on_road_check_photo_tags)
         ("on_road_check_road_place", on_road_check_road_place)("on_crossway", on_crossway)("on_crossway_max", on_crossway_max)
         ("xpos_delay", xpos_delay)("road_bld_Zsmooth", road_bld_Zsmooth)("road_bld_Ysmooth", road_bld_Ysmooth)("truck", truck)
         ("goodraysTR", goodraysTR)("goodraysPSmat", goodraysPSmat)("hilldown_start", hilldown_start)("hilldown_end", hilldown_end)
         ("decor_pool_id", decor_pool_id)("cur_decor", cur_decor)("decorMF", decorMF)("decorTR", decorTR)("middec_GO", middec_GO)
         ("middec_MF", middec_MF)("middec_MC", middec_MC)("spline_points", spline_points)("coin_order", coin_order)
         ("coins_id", coins_id)("coins", coins)("curcoin", curcoin)("coins_line", coins_line)("coins_linego", coins_linego)
         ("HIGHWAY", HIGHWAY)("waterGO", waterGO)("waterOFFSET", waterOFFSET)("waterOLD", waterOLD)("waterMAT", waterMAT)
         ("WATER", WATER)("tonnel_spot", tonnel_spot)("tonnel_top_holder", tonnel_top_holderTR)
         ("tonnel_top_holderGO", tonnel_top_holderGO)("LIGHT", LIGHT)("shadow_distance", shadow_distance)
         ("shadow_bias", shadow_bias)("xpos_reset_transforms", xpos_reset_transforms)("xpos_reset_prts", xpos_reset_prts)
         ("xoffset_max", xoffset_max)("build_road_from", build_road_from)("build_road_to", build_road_to)("CROSSWAY", CROSSWAY)
         ("build_road_holder", build_road_holder)("road_prt_prefab", road_prt_prefab)("road_count", road_count)
         ("road_prts", road_prts)("cur_road_prt", cur_road_prt)("road_pos", road_pos)("road_vec", road_vec)
         ("road_vec_f", road_vec_f)("road_bmode", road_bmode)("road_bmod_timer", road_bmod_timer)
         ("collide_world_mask", collide_world_mask)("collide_side_mask", collide_side_mask)("on_road_hold", on_road_hold)
         ("special_build_scheme", special_build_scheme)("force_hold_road", force_hold_road)
         ("force_hold_tasks", force_hold_tasks)("old_bike_x", old_bike_x);
    }

    void update() override;

    void ManualAwake();
    void ManualStart();
    // One per-part step: builds at most one road part.
    void check_road();
    // Pre-builds `count` parts in one go.
    void check_road(int count);
    void reset();
    void reset(bool force_straight);
    void set_shadows(const std::string& mode);
    void set_xpos_delay(float new_val);
    // Shows the next free coin of the ring at V3 (local to TR when given) and returns its object.
    eng::GameObject* add_coin(eng::Vec3 V3, eng::Transform* TR = nullptr);
    // Puts the item box the loot controller chose at V3.
    void add_loot(eng::Vec3 V3);
    // World-origin reset check (runs before the part of the frame is built).
    void check_xpos_reset();

    float road_pos_x() const { return road_pos.x; }
    // Where the ride is: the hero rider's position when there is a hero, else the camera's.
    eng::Vec3 reference_point() const;

    template <class M> static void methods(M& m) {
        m("reset", static_cast<void (road_builder::*)()>(&road_builder::reset))("set_shadows", &road_builder::set_shadows)
         ("set_xpos_delay", &road_builder::set_xpos_delay);
    }

private:
    void section_end();
    // The openings of a section: two or three separator rows with one reward, or a coin snake.
    void lay_separator_rows();
    void lay_coin_snake();
    // A hidden separator from the pool at the centre line of x, `lane` across; null when none.
    eng::GameObject* lay_separator(float x, float lane);
    bool crossway_shown() const;
    // Moves the road, its pieces and every registered marker back by xoffset_max.
    void move_world_back();
    static constexpr size_t kXposRoom = 256;     // markers a busy road holds without growing its lists
    static constexpr size_t kXposPrtsRoom = 32;  // particle effects moved back with the world
    // Reused buffers of the world-origin reset (no allocation once they have grown).
    std::vector<eng::Ref<xpos_reset>> reset_scratch_;
    std::vector<eng::Ref<xpos_prts>> prts_scratch_;
    void build_decor();
    bool manual_awake_done_ = false;
};
