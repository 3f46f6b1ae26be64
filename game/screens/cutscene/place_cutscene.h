#pragma once
// A cut-scene script of a place: an ordered array of steps, each a record of one kind with a
// fixed set of parameter slots whose meaning depends on the kind. Scripts are shared read-only
// assets found by asset name; the cut-scene player runs one at a time on its stage.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace eng {
class AnimationClip;
}
class task;
class message_window;
class coinprice;
class soundUnit;
class s_npc;
class screen_effects_preset;
class item;
class item_perk_shop;
class cs_face;
class cs_aniclip;
class world_state;

class place_cutscene : public eng::Asset {
public:
    enum class ev_type {
        lable, add_obj_left, add_obj_right, wait_click, wait_time, npc_speak, obj_play_aniclip, play_sound,
        change_cutscene, exit, hide_speakbubble, set_spacing, back_color, add_obj_top, add_obj_bottom, obj_scale,
        set_cam_shake, obj_switch_side, remove_obj, wait_hiden_btns, wait_chose_btns, rename_obj, change_hero,
        null_add_task, null_start_task, null_start_holded_task, print, fin_story_challange, null_exit_place,
        set_front_fader, hide_obj, manage_gun, set_face, change_obj, null_build_navi, set_world_state,
        challenge_event, open_shop, add_info_part, teleport_to, set_hero_bike, unlock_cur_char, prepare_show_item,
        show_message, change_coins_count, bottle_shooter, scene_switcher, reserved_a, if_arcade_lvl_more,
        shop_request_onstart, report_first_biker, manual_fin_cutscene, screen_fx, open_item_inspector,
        open_shop_item, reserved_b
    };
    enum class side_type { left, right, top, bottom };
    enum class gun_type { left_hend, right_hend, back, hide };

    // One step. INT1..INT3, TASK, WORLD_STATE and COINPRICE are authored data that no kind reads.
    struct cs_event {
        ev_type TYPE = ev_type::lable;
        eng::Ref<eng::GameObject> PREFAB;     // an object to copy onto the stage, a rider or bike template
        float TIMER = 1;                      // a duration, speed, scale, spacing, shake or threshold by kind
        std::string STRING1;                  // usually the actor's object name
        std::string STRING2;                  // a speech line, a new name, a second label
        int INT1 = -1;
        int INT2 = -1;
        int INT3 = -1;
        bool BOOL = false;
        eng::AnimationClip* ANICLIP = nullptr;
        place_cutscene* PLACE_CUTSCENE1 = nullptr;  // branch targets
        place_cutscene* PLACE_CUTSCENE2 = nullptr;
        eng::Color COLOR1{0, 0, 0, 0};
        eng::Color COLOR2{0, 0, 0, 0};
        side_type SIDE = side_type::left;
        task* TASK = nullptr;
        gun_type GUN = gun_type::left_hend;
        std::string MESH;                     // a face, by its name
        world_state* WORLD_STATE = nullptr;
        message_window* MESSAGE = nullptr;
        coinprice* COINPRICE = nullptr;
        soundUnit* SOUND = nullptr;
        s_npc* NPC = nullptr;                 // a story character: the actor's template and name, the speaker
        cs_face* FACE = nullptr;
        cs_aniclip* CLIP = nullptr;
        screen_effects_preset* SCREEN_FX = nullptr;
        item_perk_shop* IPS = nullptr;
        item* ITEM = nullptr;

        template <class V> void fields(V& v) {
            v("TYPE", TYPE)("PREFAB", PREFAB)("TIMER", TIMER)("STRING1", STRING1)("STRING2", STRING2)("INT1", INT1)
             ("INT2", INT2)("INT3", INT3)("BOOL", BOOL)("ANICLIP", ANICLIP)("PLACE_CUTSCENE1", PLACE_CUTSCENE1)
             ("PLACE_CUTSCENE2", PLACE_CUTSCENE2)("COLOR1", COLOR1)("COLOR2", COLOR2)("SIDE", SIDE)("TASK", TASK)("GUN", GUN)
             ("MESH", MESH)("WORLD_STATE", WORLD_STATE)("MESSAGE", MESSAGE)("COINPRICE", COINPRICE)("SOUND", SOUND)("NPC", NPC)
             ("FACE", FACE)("CLIP", CLIP)("SCREEN_FX", SCREEN_FX)("IPS", IPS)("ITEM", ITEM);
        }
    };

    std::vector<cs_event> EVS;   // the steps in execution order
    bool blur_background = true; // the blurred still behind the stage, field of view 50

    template <class V> void fields(V& v) { v("EVS", EVS)("blur_background", blur_background); }
};

template <> struct eng::EnumNames<place_cutscene::ev_type> {
    static std::vector<std::string> names() {
        return {"lable", "add_obj_left", "add_obj_right", "wait_click", "wait_time", "npc_speak", "obj_play_aniclip",
                "play_sound", "change_cutscene", "exit", "hide_speakbubble", "set_spacing", "back_color", "add_obj_top",
                "add_obj_bottom", "obj_scale", "set_cam_shake", "obj_switch_side", "remove_obj", "wait_hiden_btns",
                "wait_chose_btns", "rename_obj", "change_hero", "null_add_task", "null_start_task",
                "null_start_holded_task", "print", "fin_story_challange", "null_exit_place", "set_front_fader", "hide_obj",
                "manage_gun", "set_face", "change_obj", "null_build_navi", "set_world_state", "challenge_event",
                "open_shop", "add_info_part", "teleport_to", "set_hero_bike", "unlock_cur_char", "prepare_show_item",
                "show_message", "change_coins_count", "bottle_shooter", "scene_switcher", "reserved_a",
                "if_arcade_lvl_more", "shop_request_onstart", "report_first_biker", "manual_fin_cutscene", "screen_fx",
                "open_item_inspector", "open_shop_item", "reserved_b"};
    }
};
template <> struct eng::EnumNames<place_cutscene::side_type> {
    static std::vector<std::string> names() { return {"left", "right", "top", "bottom"}; }
};
template <> struct eng::EnumNames<place_cutscene::gun_type> {
    static std::vector<std::string> names() { return {"left_hend", "right_hend", "back", "hide"}; }
};

// Queues a script for a place: its own asset name names the script; it plays when the active
// task's asset name contains `place`.
class request_place_cutscene : public eng::Asset {
public:
    std::string place;
    template <class V> void fields(V& v) { v("place", place); }
};

// One animation clip for a step's CLIP slot.
class cs_aniclip : public eng::Asset {
public:
    eng::AnimationClip* CLIP = nullptr;
    template <class V> void fields(V& v) { v("CLIP", CLIP); }
};

// One face for a step's FACE slot; only its name is used.
class cs_face : public eng::Asset {
public:
    std::string MESH;
    template <class V> void fields(V& v) { v("MESH", MESH); }
};
