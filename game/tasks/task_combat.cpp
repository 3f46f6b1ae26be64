/*
 * Drives a scripted combat with a cursor of phase and action. Starting moves the cursor onto the
 * first record; each update then runs that action or, while a move is pending, only keeps the
 * combatants in place. Actions ask for the next one through next_action, whose calls may nest when
 * an action moves on as it starts. Running past the last phase tests the win conditions and
 * finishes the slot. The active and held slots share the same update, road-part and end steps.
 */
#include "game/tasks/task_combat.h"

#include <algorithm>
#include <cstdio>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/core/property.h"
#include "game/player/player.h"
#include "game/tasks/combat_actions.h"
#include "game/tasks/combat_result.h"
#include "game/tasks/task_controller.h"
#include "game/ui/nui_controller.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

namespace {
// A script whose jumps pass through no waiting action would never return from the call that
// entered the cycle: past this many action starts inside one call the combat goes on next frame.
constexpr int kMaxActionsPerCall = 1000;

// Without a player there is nothing to wait for, so the script is not held up.
bool wait_list_empty() {
    player* PL = G::get(&G::PL);
    return !PL || PL->combat_wait_list.empty();
}

// Counts the nesting of next_action calls; the outermost one starts a new chain.
struct ChainCall {
    int& depth;
    // Counting in the constructor and destructor keeps the depth right on every return path of
    // next_action.
    explicit ChainCall(int& d) : depth(d) { ++depth; }
    ~ChainCall() { --depth; }
};
}  // namespace

// Calling this again is harmless: reserve does nothing once the room is there, and the loop only
// tops the texts up to kCaughtRoom.
void task_combat::reserve_combatants() {
    NPCS.reserve(kCombatantRoom);
    NPCS_to_remove.reserve(kCombatantRoom);
    catched_items.reserve(kCaughtRoom);
    catched_bikes.reserve(kCombatantRoom);
    saved_hosts.reserve(kCombatantRoom);
    constexpr size_t kNameRoom = 32;
    caught_name_room_.reserve(kCaughtRoom);
    while (caught_name_room_.size() < kCaughtRoom) caught_name_room_.emplace_back().reserve(kNameRoom);
}

// Moving the texts keeps their memory for the next run; those beyond kCaughtRoom are dropped by
// the clear.
void task_combat::keep_caught_room() {
    for (std::string& text : catched_items)
        if (caught_name_room_.size() < kCaughtRoom) caught_name_room_.push_back(std::move(text));
    catched_items.clear();
}

void task_combat::note_caught(const std::string& name) {
    if (caught_name_room_.empty()) {
        catched_items.push_back(name);
        return;
    }
    // The text is moved out and back in, so its buffer goes along and assign allocates nothing for
    // a name that fits. Once the room is used up, the branch above makes a plain copy.
    std::string text = std::move(caught_name_room_.back());
    caught_name_room_.pop_back();
    text.assign(name);
    catched_items.push_back(std::move(text));
}

void task_combat::prepare_spare() {
    reserve_combatants();
    for (const combat_phase& phase : combat_phases)
        for (const std::vector<combat_action>* list : {&phase.MAIN_POOL, &phase.RND_POOL})
            for (const combat_action& act : *list)
                if (act.CAS) act.CAS->prepare(act);
}

void task_combat::start_task() {
    // Set before the first action starts: a script that ends inside next_action has end_task clear
    // the flag, and setting it afterwards would leave the road held.
    if (road_builder* BLD = G::get(&G::BLD)) BLD->force_hold_road = true;
    reserve_combatants();
    // next_action steps forward first, so -1 leads to record 0. The phase is left as it is, so the
    // script starts at the asset's cur_phase.
    cur_action = -1;
    next_action(false);
}

void task_combat::end_task() {
    if (road_builder* BLD = G::get(&G::BLD)) BLD->force_hold_road = false;
}

void task_combat::hold_end_task() { end_task(); }
void task_combat::build_road_task() { road_part_step(); }
void task_combat::hold_build_road_task() { road_part_step(); }
void task_combat::update_task() { update_step(); }
void task_combat::update_holded_task() { update_step(); }

bool task_combat::alive(const _npc& rec) {
    npc* n = rec.NPC.get();
    obj* o = n ? n->OBJ.get() : nullptr;
    return o && o->life_prop_ID && o->life_prop_ID->count > 0;
}

// With alive_only a dead combatant is passed over, so a later living one of the same name is
// found. The pointer goes into NPCS and holds only until that list grows or loses a record.
task_combat::_npc* task_combat::find_npc(const std::string& name, bool alive_only) {
    for (auto& rec : NPCS)
        if (rec.name == name && (!alive_only || alive(rec))) return &rec;
    return nullptr;
}

bool task_combat::get_ene_hold(const npc* NPC) const {
    for (const auto& rec : NPCS)
        if (rec.NPC.get() == NPC) return rec.hold_front;
    return false;
}

task_combat::combat_action* task_combat::current_action() {
    if (cur_phase < 0 || cur_phase >= static_cast<int>(combat_phases.size())) return nullptr;
    auto& pool = combat_phases[static_cast<size_t>(cur_phase)].MAIN_POOL;
    if (cur_action < 0 || cur_action >= static_cast<int>(pool.size())) return nullptr;
    return &pool[static_cast<size_t>(cur_action)];
}

void task_combat::follow_step(bool with_leaving) {
    // By index: a combatant's step may queue records, never add or drop them, but stay safe.
    for (size_t i = 0; i < NPCS.size(); ++i) {
        npc* n = NPCS[i].NPC.get();
        if (!n) continue;
        // Leaving wins over holding when a record has both flags.
        if (with_leaving && NPCS[i].remove_front) n->remove_front();
        else if (NPCS[i].hold_front) n->follow_hold_dist();
        else n->follow_mid_dist();
    }
}

void task_combat::next_action(bool request) {
    // Declared first, so it ends last: when this call ends the script and the combat's slot lets
    // go of it, the combat lives on until its own calls have returned.
    task_controller::task_call task_call(G::get(&G::TASK));
    ChainCall call(chain_depth_);
    // Only the outermost call resets the count; nested calls add to it, which is how a cycle of
    // jumps is noticed.
    if (chain_depth_ == 1) chain_ = 0;
    for (;;) {
        // Cleared even when the call only records a request, so an action must not expect its
        // timer to survive asking for the next one.
        timer = helper_f1 = helper_f2 = helper_f3 = helper_f4 = 0;
        if (request || !wait_list_empty()) {
            next_action_request = true;
            return;
        }
        next_action_request = false;
        ++cur_action;
        const int phases = static_cast<int>(combat_phases.size());
        if (cur_phase < 0) return;  // no such phase: the script rests
        // Past the last record the cursor goes to the first of the next phase: with two records in
        // phase 0, action 2 becomes phase 1, action 0.
        if (cur_phase < phases &&
            cur_action >= static_cast<int>(combat_phases[static_cast<size_t>(cur_phase)].MAIN_POOL.size())) {
            ++cur_phase;
            cur_action = 0;
        }
        if (cur_phase >= phases) {
            check_end_phases();
            return;
        }
        combat_phase& phase = combat_phases[static_cast<size_t>(cur_phase)];
        if (cur_action >= static_cast<int>(phase.MAIN_POOL.size())) return;  // an empty phase: the script rests
        combat_action& rec = phase.MAIN_POOL[static_cast<size_t>(cur_action)];
        // Records that are disabled or lack an action are passed over by the loop, so a disabled
        // phase is walked through record by record without starting anything.
        if (rec.CAS && phase.enabled && rec.enabled) {
            if (++chain_ > kMaxActionsPerCall) {
                // A cycle of jumps: the same record starts again next frame.
                if (!chain_warned_)
                    eng::Log::warning("combat " + name + ": phase " + std::to_string(cur_phase) +
                                      " jumps without waiting; it goes on next frame");
                chain_warned_ = true;
                // Steps back because the next advance adds one again: cursor 4 becomes 3, then 4.
                --cur_action;
                next_action_request = true;
                return;
            }
            // Logged before the start, since the action may itself move the cursor.
            log_action_start(rec, "");
            rec.CAS->action_start(rec);
            return;
        }
        request = false;  // a skipped record takes no time
    }
}

void task_combat::log_action_start(const combat_action& rec, const char* what) const {
    debug* DBG = G::get(&G::DBG);
    if (!DBG || !DBG->log_combat) return;
    char line[96];
    std::snprintf(line, sizeof line, "combat frame %lld phase %d record %d%s ", static_cast<long long>(eng::Time::frameCount()),
                  cur_phase, cur_action, what);
    if (!rec.CAS) eng::Log::info(eng::LogTopic::Combat, std::string(line) + "no action");
    else eng::Log::info(eng::LogTopic::Combat, std::string(line) + rec.CAS->kindName() + " \"" + rec.CAS->name + "\"");
}

void task_combat::goto_phase(int phase) {
    if (phase < 0) {
        // No phase has a negative index: nothing to jump to, the script goes on.
        next_action();
        return;
    }
    // The cursor moves at once, even if the wait list delays the start. An index at or past the
    // phase count ends the script: with three phases, 3 leads straight to the win test.
    cur_phase = phase;
    cur_action = -1;
    next_action(false);
}

void task_combat::goto_phase(const std::string& phase_name) {
    // The first phase of that name is taken; if none matches, cur_phase stays and the current
    // phase starts over.
    for (size_t i = 0; i < combat_phases.size(); ++i)
        if (combat_phases[i].name == phase_name) {
            cur_phase = static_cast<int>(i);
            break;
        }
    cur_action = -1;
    next_action(false);
}

void task_combat::repit_phase() {
    cur_action = -1;
    next_action(false);
}

void task_combat::update_step() {
    // The game's current combat may be another one than this, so following and the request check
    // below go to that one, while the script and removals stay with this.
    task_combat* current = G::AME ? G::AME->COMBAT() : this;
    if (!current) current = this;
    if (!wait_list_empty() || next_action_request) {
        current->follow_step();
    } else if (combat_action* rec = current_action()) {
        if (rec->CAS) rec->CAS->action_update(*rec);
        if (!current->next_action_request)
            if (combat_action* still = current_action(); still && still->CAS) still->CAS->check_noene_str1_next(*still);
    }
    // Removal waits until the action has run, so no record vanishes under a loop over NPCS. Name
    // and combatant must both match, and each entry drops one record at most.
    if (!NPCS_to_remove.empty()) {
        for (const auto& gone : NPCS_to_remove)
            for (auto it = NPCS.begin(); it != NPCS.end(); ++it)
                if (it->name == gone.name && it->NPC == gone.NPC) {
                    NPCS.erase(it);
                    break;
                }
        NPCS_to_remove.clear();
    }
    // Comes last because the call may end the combat; the next action also starts with the
    // switched-off combatants already gone.
    if (next_action_request && wait_list_empty()) next_action(false);
}

void task_combat::road_part_step() {
    // With a move pending the current action is done, so it hears of no more road parts.
    if (next_action_request) return;
    if (combat_action* rec = current_action(); rec && rec->CAS) rec->CAS->action_on_build_road(*rec);
}

void task_combat::check_end_phases() {
    task_controller* TASK = G::get(&G::TASK);
    if (!TASK) return;
    // The win test runs only when this combat holds a slot, because winning has side effects.
    if (TASK->holded_task.get() == this) TASK->finish_holded_task(check_win_conditions());
    else if (TASK->active_task.get() == this) TASK->finish_active_task(check_win_conditions());
}

bool task_combat::check_win_conditions() {
    debug* DBG = G::get(&G::DBG);
    nui_controller* UI = G::get(&G::NUIcontroller);
    const bool show = DBG && DBG->combat_task_info_result && UI;
    // The first failed condition loses the combat and skips the winning steps below. Entries
    // without a result asset are ignored, so an empty list wins.
    for (auto& cc : combat_conditions) {
        if (!cc.CR) continue;
        if (!cc.CR->check_result(cc)) {
            if (eng::Log::infoWanted()) eng::Log::info("combat " + name + " ends: lost");
            if (show) UI->add_info_part("<size=20>combat end</size>\nFAIL!", 3, "");
            return false;
        }
    }
    if (eng::Log::infoWanted()) eng::Log::info("combat " + name + " ends: won");
    if (show) UI->add_info_part("<size=20>combat end</size>\nSUCCESS!", 3, "");
    if (fin_story_challenge_if_win)
        if (task_combat* current = G::AME ? G::AME->COMBAT() : nullptr) current->next_action(true);
    if (reset_road_smooth_if_end)
        if (road_builder* BLD = G::get(&G::BLD)) {
            BLD->road_bld_Zsmooth = 1;
            BLD->road_bld_Ysmooth = 1;
        }
    return true;
}

ENG_KIND(task_combat)
