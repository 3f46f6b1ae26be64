#pragma once
// The hub of the game scene: one instance, reachable everywhere through G::AME. It holds every
// manager of the scene, starts them in a fixed order, and offers the small shared helpers (road
// centre line, casts that keep their last hit, layer masks, clamps, colour texts, shuffles, the
// coded score values, shared particle effects and template objects).
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/soundUnit.h"

namespace eng {
class Camera;
class Canvas;
class Material;
class ParticleSystem;
class RectTransform;
}

// Managers and shared assets the hub refers to (each in the folder of its subsystem).
class OrvoPrefs;
class ad_pur_holder;
class item_type_presets;
class nui_mission_lable;
class nui_confirm_dialog;
class audio;
class event_controller;
class task_controller;
class road_builder;
class nui;
class nui_controller;
class nui_special_place;
class nui_special_place_cutscene;
class cam;
class fin_roadtrip;
class effects;
class player;
class nui_game;
class debug;
class pool_controller;
class theme_controller;
class localization;
class save_load;
class analytics;
class _game_sets;
class game_state;
class message;
class nui_shop;
class screen_effects;
class loot_controller;
class coinprice_controller;
class nui_camera;
class arcade;
class arcade_event_info_controller;
class s_main;
class perks_roulette;
class special_place_slider;
class web_links_controller;
class nui_settings;
class hero_control;
class FlurryStart;
class ADmob_controller;
class symbols;
class task;
class task_combat;
class item;

class G : public eng::Behaviour {
public:
    // Named animation curves; a user evaluates one at a phase.
    struct _curves {
        eng::AnimationCurve blend;
        eng::AnimationCurve gun_shot_ene;
        eng::AnimationCurve bomb_scale;
        eng::AnimationCurve gun_hend_shot;
        eng::AnimationCurve turn_back_angle;
        eng::AnimationCurve uncontrol_timer;
        eng::AnimationCurve hit_ene_car;
        eng::AnimationCurve hero_catching;
        eng::AnimationCurve hero_catching_bad;
        eng::AnimationCurve place_look_at;
        eng::AnimationCurve infopart_scale;
        eng::AnimationCurve take_item_scale;
        eng::AnimationCurve lerp3V3;
        eng::AnimationCurve horizon;
        eng::AnimationCurve plane_ep1fin_poslerp;
        eng::AnimationCurve gun_aim;
        eng::AnimationCurve transtrav;
        eng::AnimationCurve garbage_hide;
        eng::AnimationCurve cross_aimpoint_scale;
        template <class V> void fields(V& v) {
            v("blend", blend)("gun_shot_ene", gun_shot_ene)("bomb_scale", bomb_scale)("gun_hend_shot", gun_hend_shot)
             ("turn_back_angle", turn_back_angle)("uncontrol_timer", uncontrol_timer)("hit_ene_car", hit_ene_car)
             ("hero_catching", hero_catching)("hero_catching_bad", hero_catching_bad)("place_look_at", place_look_at)
             ("infopart_scale", infopart_scale)("take_item_scale", take_item_scale)("lerp3V3", lerp3V3)
             ("horizon", horizon)("plane_ep1fin_poslerp", plane_ep1fin_poslerp)("gun_aim", gun_aim)
             ("transtrav", transtrav)("garbage_hide", garbage_hide)("cross_aimpoint_scale", cross_aimpoint_scale);
        }
    };
    // Materials the rider's hit-cooldown look swaps onto his skinned mesh.
    struct _mats {
        eng::Material* mat_standart = nullptr;
        eng::Material* mat_culldown_glow = nullptr;
        eng::Material* mat_nitro_biker = nullptr;
        template <class V> void fields(V& v) {
            v("mat_standart", mat_standart)("mat_culldown_glow", mat_culldown_glow)("mat_nitro_biker", mat_nitro_biker);
        }
    };

    eng::Ref<OrvoPrefs> ORVOPREFS;
    eng::Ref<ad_pur_holder> ADPUR;
    eng::Ref<item_type_presets> ITS;
    eng::Ref<nui_mission_lable> MISLABLE;
    eng::Ref<nui_confirm_dialog> CONFIRM;
    static G* AME;
    // The one way to reach a manager: the object a hub field holds, or null when there is no hub
    // or the field is empty. G::get(&G::BLD) -> road_builder*.
    template <class T> static T* get(eng::Ref<T> G::*field) { return AME ? (AME->*field).get() : nullptr; }
    // The same for the shared assets the hub holds: G::get(&G::STORY) -> s_main*.
    template <class T> static T* get(T* G::*field) { return AME ? AME->*field : nullptr; }
    eng::Ref<audio> AUDIO;
    eng::Ref<event_controller> EVENT;
    eng::Ref<task_controller> TASK;
    eng::Ref<road_builder> BLD;
    eng::Ref<nui> NUI;
    eng::Ref<nui_controller> NUIcontroller;
    eng::Ref<nui_special_place> NUIplace;
    eng::Ref<nui_special_place_cutscene> NUIplacecutscene;
    eng::Ref<eng::Transform> camT;
    eng::Ref<eng::Camera> cam;
    eng::Ref<::cam> camS;
    eng::Ref<eng::RectTransform> CANVAS;
    eng::Ref<eng::Canvas> CANVASs;
    eng::Ref<fin_roadtrip> FINRT;
    eng::Ref<::effects> EF;
    eng::Vec3 cur_hit_point;
    eng::Vec3 cur_hit_normal;
    eng::RaycastHit cur_hit;
    eng::Ref<player> PL;
    eng::Ref<nui_game> NUIgame;
    eng::Ref<debug> DBG;
    eng::Ref<pool_controller> POOL;
    eng::Ref<theme_controller> THEME;
    eng::Ref<localization> LOC;
    eng::Ref<save_load> SL;
    eng::Ref<analytics> ANAL;
    eng::Ref<eng::Transform> effects_root;
    eng::Ref<_game_sets> SETS;
    eng::Ref<game_state> GSTATE;
    int queue = 0;
    eng::Ref<message> MESSAGE;
    eng::Ref<nui_shop> SHOP;
    eng::Ref<screen_effects> SCREENFX;
    eng::Ref<loot_controller> LOOT;
    eng::Ref<coinprice_controller> COINPRICES;
    eng::Ref<nui_camera> CAMERA;
    eng::Ref<arcade> ARCADE;
    eng::Ref<arcade_event_info_controller> ARCADE_EV_CONTROLLER;
    s_main* STORY = nullptr;
    eng::Ref<perks_roulette> ROULETTE;
    eng::Ref<special_place_slider> SPSLIDER;
    web_links_controller* LINKS = nullptr;
    eng::Ref<nui_settings> NUISETS;
    eng::Ref<hero_control> HERCON;
    eng::Ref<FlurryStart> FLURRY;
    eng::Ref<ADmob_controller> ADMOB;
    _curves curves;
    symbols* SYM = nullptr;
    _mats materials;
    std::vector<eng::Ref<eng::GameObject>> prefabs;
    std::vector<eng::Ref<eng::ParticleSystem>> effects;
    std::vector<eng::Ref<eng::ParticleSystem>> effects2xpos;

    template <class V> void fields(V& v);
    template <class M> static void methods(M& m) {
        m("hide_gameObject", &G::hide_gameObject)("show_gameObject", &G::show_gameObject);
    }

    // Lifecycle: the creation phase runs from awake, the first-frame phase from start.
    void awake() override;
    void start() override;
    void onApplicationFocus(bool focused) override;
    void onDestroy() override;

    // Start-up.
    void set_all();
    // The names of the reference fields the scene left unset (empty when the scene is complete).
    std::vector<std::string> missing_references();
    bool creation_done() const { return creation_done_; }

    // Update slots 0..9.
    int get_queue();
    // The combat of the active task, else of the held task, else null.
    task_combat* COMBAT();
    void hide_gameObject(eng::GameObject* GO);
    void show_gameObject(eng::GameObject* GO);

    // Road centre line (road x in world units).
    eng::Vec3 line_pos(float xpos);
    float line_normal(float xfrom, float xto);
    void line_pos_normal(float xpos);

    // Casts from Vfrom towards Vto over their distance; each keeps its hit in cur_hit.
    bool is_coll(eng::Vec3 Vfrom, eng::Vec3 Vto);
    bool is_coll(eng::Vec3 Vfrom, eng::Vec3 Vto, int layerMask);
    bool is_coll(eng::Vec3 Vfrom, eng::Vec3 Vto, int layerMask, bool dont_write_hit_point);
    bool is_sphere_coll(eng::Vec3 Vfrom, eng::Vec3 Vto, float radius);
    bool is_sphere_coll(eng::Vec3 Vfrom, eng::Vec3 Vto, float radius, int layerMask);
    // Close-call test of the hero's bike.
    void is_cc_coll(eng::Vec3 Vfrom, eng::Vec3 Vto, int layerMask);
    // The layer mask every cast without a mask uses: every layer but 2.
    static int default_cast_mask();

    // Values.
    static int CreateLayerMask(bool aExclude, std::initializer_list<int> aLayers);
    template <class... L> static int CreateLayerMask(bool aExclude, L... aLayers) {
        return CreateLayerMask(aExclude, std::initializer_list<int>{static_cast<int>(aLayers)...});
    }
    eng::Vec3 clampV3(eng::Vec3 V3, eng::Vec3 Vfrom, eng::Vec3 Vto);
    eng::Vec3 SoftClampV3(eng::Vec3 V3, eng::Vec3 Vfrom, eng::Vec3 Vto, float F);
    static eng::Vec3 lerp3V3(eng::Vec3 V1, eng::Vec3 V2, eng::Vec3 V3, float phase);
    eng::Vec2 WP2SP(eng::Vec3 worldPostion);
    std::string colorToHex(eng::Color32 color);
    eng::Color hexToColor(std::string hex);
    std::vector<eng::Ref<eng::GameObject>> ShuffleGoList(std::vector<eng::Ref<eng::GameObject>>& list);
    std::vector<task*> shuffle_tasks(std::vector<task*>& list);
    std::vector<soundUnit::_units> shuffle_soundUnits(std::vector<soundUnit::_units>& list);
    std::vector<item*> shuffleITEMList(std::vector<item*>& list);
    std::vector<eng::Vec3> shuffleV3List(std::vector<eng::Vec3>& list);
    float unscaledDeltaTime();
    int coins_get();
    bool coins_availability(int count);
    float code(float F);
    float decode(float F);

    // Shared particle effects and template objects, found by name (first match wins).
    void start_effects();
    eng::ParticleSystem* get_effect(std::string_view name);
    void add_effect(std::string_view name, int count);
    void add_effect(std::string_view name, eng::Vec3 pos, int count);
    void add_effect(std::string_view name, eng::Vec3 pos_from, eng::Vec3 pos_to, int count);
    void clear_effects();
    eng::GameObject* get_prefab(const std::string& name);

private:
    bool creation_done_ = false;  // every start step of the creation phase ran
};

template <class V> void G::fields(V& v) {
    v("ORVOPREFS", ORVOPREFS)("ADPUR", ADPUR)("ITS", ITS)("MISLABLE", MISLABLE)("CONFIRM", CONFIRM)("AUDIO", AUDIO)
     ("EVENT", EVENT)("TASK", TASK)("BLD", BLD)("NUI", NUI)("NUIcontroller", NUIcontroller)("NUIplace", NUIplace)
     ("NUIplacecutscene", NUIplacecutscene)("camT", camT)("cam", cam)("camS", camS)("CANVAS", CANVAS)("CANVASs", CANVASs)
     ("FINRT", FINRT)("EF", EF)("cur_hit_point", cur_hit_point)("cur_hit_normal", cur_hit_normal)("PL", PL)
     ("NUIgame", NUIgame)("DBG", DBG)("POOL", POOL)("THEME", THEME)("LOC", LOC)("SL", SL)("ANAL", ANAL)
     ("effects_root", effects_root)("SETS", SETS)("GSTATE", GSTATE)("queue", queue)("MESSAGE", MESSAGE)("SHOP", SHOP)
     ("SCREENFX", SCREENFX)("LOOT", LOOT)("COINPRICES", COINPRICES)("CAMERA", CAMERA)("ARCADE", ARCADE)
     ("ARCADE_EV_CONTROLLER", ARCADE_EV_CONTROLLER)("STORY", STORY)("ROULETTE", ROULETTE)("SPSLIDER", SPSLIDER)
     ("LINKS", LINKS)("NUISETS", NUISETS)("HERCON", HERCON)("FLURRY", FLURRY)("ADMOB", ADMOB)("curves", curves)
     ("SYM", SYM)("materials", materials)("prefabs", prefabs)("effects", effects)("effects2xpos", effects2xpos);
}
