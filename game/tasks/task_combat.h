#pragma once
// A scripted combat: a script of phases, each an ordered list of action records. An action record
// names a combat-action asset, whose kind decides what the step does, and fills the numbered
// parameter slots that kind reads. The combat runs one action at a time and moves on when asked
// (the next-action request), once the player's combat wait list is empty; meanwhile every
// combatant keeps its place beside the hero (the follow step). When the last phase is done the
// combat tests its win conditions and finishes its own slot.
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/core/soundUnit.h"
#include "game/enemies/npc.h"
#include "game/player/screen_effects_preset.h"
#include "game/screens/cutscene/place_cutscene.h"
#include "game/story/s_roadtrip_cutscene.h"
#include "game/tasks/g_event.h"
#include "game/tasks/task.h"
#include "game/ui/message_window.h"
#include "game/ui/nui_control_manual.h"
#include "game/world/road.h"
#include "game/world/theme.h"
#include "game/world/theme_atmosphere.h"

class combat_actions;
class combat_result;

class task_combat : public task {
public:
    // The condition of the jump and repeat actions.
    enum class repit_type {
        npcs_alive = 0, npc_alive = 1, npc_life_less = 2, npc_life_more = 3, always = 4, item_catched = 5,
        have_nitro = 6, no_npcs = 7, on_road_less_counter = 8, on_road_more_counter = 9, challange_exist = 10,
        npcs_count_less = 11, npcs_count_more = 12, rnd_50x50 = 13
    };

    // One combatant of the combat, addressed by the script's name for it.
    struct _npc {
        std::string name;
        eng::Ref<npc> NPC;
        bool hold_front = false;    // waits at its hold distance ahead; blasts leave it be
        bool remove_front = false;  // leaving ahead of the hero
        template <class V> void fields(V& v) { v("name", name)("NPC", NPC)("hold_front", hold_front)("remove_front", remove_front); }
    };

    // One step of the script: the action asset and the slots its kind reads.
    struct combat_action {
        static constexpr bool copied_whole = true;  // every member is a listed field
        combat_actions* CAS = nullptr;  // none: the record is skipped
        eng::Ref<eng::GameObject> GO1, GO2, GO3, GO4;
        int INT1 = 0;
        int INT2 = 0;
        std::string STR1, STR2, STR3;
        bool BOOL1 = false;
        bool BOOL2 = false;
        bool BOOL3 = false;
        message_window* MW1 = nullptr;
        repit_type REPIT_TYPE = repit_type::npcs_alive;
        float FLT1 = 0;
        float FLT2 = 0;
        place_cutscene* PCS1 = nullptr;
        bool enabled = true;
        task* TASK = nullptr;
        eng::AnimationClip* CLIP = nullptr;
        eng::Vec3 V1{}, V2{};
        theme_atmosphere* ATMOSPHERE = nullptr;
        eng::Ref<theme> THEME;
        road* ROAD = nullptr;
        nui_control_manual::_MODE ncm_mode = nui_control_manual::_MODE::move;
        soundUnit* SOUNDUNIT = nullptr;
        g_event* gEVENT = nullptr;
        s_roadtrip_cutscene* CUTSCENE = nullptr;
        screen_effects_preset* SCREENFX = nullptr;

        template <class V> void fields(V& v) {
            v("CAS", CAS)("GO1", GO1)("GO2", GO2)("GO3", GO3)("GO4", GO4)("INT1", INT1)("INT2", INT2)("STR1", STR1)
             ("STR2", STR2)("STR3", STR3)("BOOL1", BOOL1)("BOOL2", BOOL2)("BOOL3", BOOL3)("MW1", MW1)
             ("REPIT_TYPE", REPIT_TYPE)("FLT1", FLT1)("FLT2", FLT2)("PCS1", PCS1)("enabled", enabled)("TASK", TASK)
             ("CLIP", CLIP)("V1", V1)("V2", V2)("ATMOSPHERE", ATMOSPHERE)("THEME", THEME)("ROAD", ROAD)
             ("ncm_mode", ncm_mode)("SOUNDUNIT", SOUNDUNIT)("gEVENT", gEVENT)("CUTSCENE", CUTSCENE)("SCREENFX", SCREENFX);
        }
    };

    struct combat_phase {
        static constexpr bool copied_whole = true;
        std::string name = "new";                // for jumps by name
        eng::Color CLR = eng::Color::white();    // editor colour; nothing reads it
        std::vector<combat_action> RND_POOL;     // the random pool's entries
        std::vector<combat_action> MAIN_POOL;    // the actions, run in order
        bool minimize = false;                   // editor display only
        bool enabled = true;                     // a disabled phase runs none of its actions
        template <class V> void fields(V& v) {
            v("name", name)("CLR", CLR)("RND_POOL", RND_POOL)("MAIN_POOL", MAIN_POOL)("minimize", minimize)("enabled", enabled);
        }
    };

    // A win condition, tested in order when the script ends.
    struct combat_condition {
        combat_result* CR = nullptr;
        std::string STR1;
        eng::Ref<eng::GameObject> GO1;
        template <class V> void fields(V& v) { v("CR", CR)("STR1", STR1)("GO1", GO1); }
    };

    int cur_phase = 0;
    int cur_action = 0;    // in the current phase's MAIN_POOL; -1 before the first
    int cur_rnd_pool = 0;  // the random-pool entry a pool action runs
    g_event* cur_challange = nullptr;
    static constexpr size_t kCombatantRoom = 16;  // combatants a fight holds without growing its lists
    static constexpr size_t kCaughtRoom = 32;     // item boxes the hero takes in a fight without growing its list
    std::vector<_npc> NPCS;
    std::vector<_npc> NPCS_to_remove;  // combatants switched off, dropped at the end of the next update
    std::vector<combat_phase> combat_phases;
    std::vector<combat_condition> combat_conditions;
    bool fin_story_challenge_if_win = false;
    bool reset_road_smooth_if_end = true;
    bool ignore_hero_nitro_wait_list = false;
    std::vector<std::string> catched_items;  // object names of the item boxes the hero took, one per take
    std::vector<std::string> catched_bikes;  // names of the bikes the hero captured, each once
    std::vector<std::string> saved_hosts;    // names of the riders seated as passengers, each once
    // Enemy attack pacing: scaled seconds toward the next attack, the attacks made and allowed.
    float attak_culldown = 0;
    float attak_culldown_max = 3.4f;
    int attak_count = 0;
    int attak_count_max = 1;
    bool next_action_request = false;  // carried out once the wait list is empty
    // Scratch values of the current action, cleared by every next_action.
    float timer = 0;
    float helper_f1 = 0, helper_f2 = 0, helper_f3 = 0, helper_f4 = 0;

    template <class V> void fields(V& v) {
        task::fields(v);
        v("cur_phase", cur_phase)("cur_action", cur_action)("cur_rnd_pool", cur_rnd_pool)("cur_challange", cur_challange)
         ("NPCS", NPCS)("NPCS_to_remove", NPCS_to_remove)("combat_phases", combat_phases)("combat_conditions", combat_conditions)
         ("fin_story_challenge_if_win", fin_story_challenge_if_win)("reset_road_smooth_if_end", reset_road_smooth_if_end)
         ("ignore_hero_nitro_wait_list", ignore_hero_nitro_wait_list)("catched_items", catched_items)
         ("catched_bikes", catched_bikes)("saved_hosts", saved_hosts)("attak_culldown", attak_culldown)
         ("attak_culldown_max", attak_culldown_max)("attak_count", attak_count)("attak_count_max", attak_count_max)
         ("next_action_request", next_action_request)("timer", timer)("helper_f1", helper_f1)("helper_f2", helper_f2)
         ("helper_f3", helper_f3)("helper_f4", helper_f4);
    }

    // Task steps: the start holds the road and starts the first action; the end lets the road go.
    void prepare_spare() override;
    // Room for the combatants a fight brings in and switches off, taken once (as its spare is made
    // or as it starts) rather than grown step by step while they enter mid-fight.
    void reserve_combatants();
    // The hero took the item box `name`: noted in catched_items, in a text made with the room.
    void note_caught(const std::string& name);
    // Before the copy is reset for another start: the names noted go back to the room.
    void keep_caught_room();
    void start_task() override;
    void build_road_task() override;
    void update_task() override;
    void end_task() override;
    void hold_build_road_task() override;
    void update_holded_task() override;
    void hold_end_task() override;
    task_combat* get_task_combat() override { return this; }

    // Moves to the next action, or (with `request`, or while the wait list holds an object)
    // records a request that the update carries out once the wait list is empty.
    void next_action(bool request);
    // The next-action request every action, combatant and message uses.
    void next_action() { next_action(true); }
    // Jumps: the target phase (by index, by name) or the current one runs from its first record.
    void goto_phase(int phase);
    void goto_phase(const std::string& phase_name);
    void repit_phase();
    void reset_attack() {
        attak_count = 0;
        attak_culldown = 0;
    }
    // hold_front of the first record whose combatant is NPC; false when none.
    bool get_ene_hold(const npc* NPC) const;
    // The script is done: the win test, then the slot holding this combat is finished.
    void check_end_phases();
    bool check_win_conditions();

    // The record at the cursor, or null when the cursor points at none.
    combat_action* current_action();
    // Every combatant keeps its place: leaving ones pull away, held ones wait ahead, the others
    // keep their fighting distance. `with_leaving` false treats leaving ones as the others.
    void follow_step(bool with_leaving = true);
    // The record named `name` (first in NPCS order), or null; `alive` asks for a living one.
    _npc* find_npc(const std::string& name, bool alive_only);
    static bool alive(const _npc& rec);

    // Back to a fresh copy's state of what the field list leaves out (a spare copy reset in place).
    void forget_run() {
        chain_ = 0;
        chain_depth_ = 0;
        chain_warned_ = false;
    }

    // With the developer switch log_combat: a log line naming the frame, phase, record and kind.
    void log_action_start(const combat_action& rec, const char* what) const;

private:
    void update_step();
    void road_part_step();
    // Actions started inside the outermost next_action call, to bound a cycle of jumps.
    int chain_ = 0;
    int chain_depth_ = 0;
    bool chain_warned_ = false;
    // Texts with room for a box's name, made with the combatants' room: a name longer than a
    // short text holds would otherwise be copied into new memory at the take.
    std::vector<std::string> caught_name_room_;
};

template <> struct eng::EnumNames<task_combat::repit_type> {
    static std::vector<std::string> names() {
        return {"npcs_alive", "npc_alive", "npc_life_less", "npc_life_more", "always", "item_catched", "have_nitro",
                "no_npcs", "on_road_less_counter", "on_road_more_counter", "challange_exist", "npcs_count_less",
                "npcs_count_more", "rnd_50x50"};
    }
};
