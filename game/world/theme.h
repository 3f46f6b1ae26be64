#pragma once
// The look and behaviour of one kind of road, on a theme template object: the template road
// part, mirroring, path smoothing, horizon, water, traffic, coins and decor.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/mesh/MeshDesc.h"

#include "game/world/mid_decor.h"
#include "game/world/proto_road_prt.h"
#include "game/world/theme_atmosphere.h"

class theme : public eng::Behaviour {
public:
    // Side decor rule of one side of the road.
    struct _side_decor {
        std::vector<eng::MeshDesc> meshs;
        float offset_from = 0;
        float offset_to = 2;
        float angle_from = 0;
        float angle_to = 360;
        float scale_from = 0.9f;
        float scale_to = 1.2f;
        float y_offset = 0;
        bool water_base = false;

        template <class V> void fields(V& v) {
            v("meshs", meshs)("offset_from", offset_from)("offset_to", offset_to)("angle_from", angle_from)
             ("angle_to", angle_to)("scale_from", scale_from)("scale_to", scale_to)("y_offset", y_offset)
             ("water_base", water_base);
        }
        // The built mesh of entry i (built once, shared between equal descriptions).
        const eng::MeshPtr& mesh(size_t i);

    private:
        std::vector<eng::MeshPtr> built_;
    };

    eng::Color theme_color;
    std::vector<std::string> tags;
    bool is_tonnel = false;
    eng::Ref<eng::GameObject> prefab;
    eng::Ref<proto_road_prt> RPRT;  // run time: the instance of `prefab`
    bool flip_prefab = false;
    bool flip_ignore = false;
    float road_bld_Ysmooth = 1;
    float road_bld_Zsmooth = 1;
    std::vector<theme_atmosphere*> atmospheres;
    int cur_atmosphere = 0;
    float horizon_depth = 40;
    float place_background_correct = 0;
    bool ignore_ambient = false;
    bool water_enable = false;
    float water_y_offset = -1;
    float water_y_max = 1000;
    float light_angle_correct = 0;
    std::vector<eng::Ref<eng::GameObject>> traffic;       // traffic car templates
    std::vector<eng::Ref<eng::GameObject>> theme_traffic;  // run time: the traffic ring
    int cur_traffic = 0;
    eng::Ref<eng::GameObject> cur_traffic_go;
    bool coins_enabled = true;
    std::vector<mid_decor*> middle_decor;
    _side_decor left_decor;
    _side_decor right_decor;

    template <class V> void fields(V& v) {
        v("theme_color", theme_color)("tags", tags)("is_tonnel", is_tonnel)("prefab", prefab)("RPRT", RPRT)
         ("flip_prefab", flip_prefab)("flip_ignore", flip_ignore)("road_bld_Ysmooth", road_bld_Ysmooth)
         ("road_bld_Zsmooth", road_bld_Zsmooth)("atmospheres", atmospheres)("cur_atmosphere", cur_atmosphere)
         ("horizon_depth", horizon_depth)("place_background_correct", place_background_correct)
         ("ignore_ambient", ignore_ambient)("water_enable", water_enable)("water_y_offset", water_y_offset)
         ("water_y_max", water_y_max)("light_angle_correct", light_angle_correct)("traffic", traffic)
         ("theme_traffic", theme_traffic)("cur_traffic", cur_traffic)("cur_traffic_go", cur_traffic_go)
         ("coins_enabled", coins_enabled)("middle_decor", middle_decor)("left_decor", left_decor)
         ("right_decor", right_decor);
    }

    // Makes the template part (a hidden child of the theme controller's object) and the
    // traffic ring.
    void load_prefab();
    void prepare_theme_traffic();
    void shuffle_theme_traffic();
    // Hands out the next car of the ring in cur_traffic_go; false when that car is driving
    // (the same slot is tried again next time) or the ring is empty.
    bool get_traffic();
    // The atmosphere at cur_atmosphere, or null.
    theme_atmosphere* ATM();
};
