/*
 * Builds small combats for the tests and notes what happens while they run. The action kinds count
 * their starts and steps and steer the running combat, which they look up through G::AME at each
 * call. The recorders write down the calls they get; the task recorder's journal is one static
 * list, shared by all its copies and emptied when a combat_world is made. The world first empties
 * the controller's slots and lists, then hands out assets that it owns, while the catalogue holds
 * plain pointers to them. Its destructor must therefore clear the controller before the assets go.
 */
#include "tests/game/tasks/combat_world.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/item_perk.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

namespace {
task_combat* current_combat() { return G::AME ? G::AME->COMBAT() : nullptr; }
}  // namespace

void CA_test_instant::action_start(ACT_t& ACT) {
    ++starts;
    start_frames.push_back(static_cast<long long>(eng::Time::frameCount()));
    combat_actions::action_start(ACT);
}

void CA_test_wait::action_start(ACT_t& /*ACT*/) { ++starts; }

void CA_test_wait::action_update(ACT_t& ACT) {
    // The count goes up before the look-up of the combat, so the first step is number 1 and a step
    // without a running combat counts too.
    ++steps;
    task_combat* C = current_combat();
    if (!C) return;
    combat_actions::action_update(ACT);
    task_controller* TASK = G::get(&G::TASK);
    // The test on the active slot keeps this from repeating: once the combat is held, it is no
    // longer the active task and the condition fails.
    if (ACT.BOOL1 && TASK && TASK->active_task.get() == C) TASK->hold_active_task();
    // Equality makes the request come once: with INT1 at 3, only the third step asks. The count is
    // not reset by a new start, so a second run of the same action goes on counting from where it
    // was.
    if (ACT.INT1 > 0 && steps == ACT.INT1) C->next_action();
}

void CA_test_wait::action_on_build_road(ACT_t& /*ACT*/) { ++road_parts; }

void CA_test_jump::action_start(ACT_t& ACT) {
    ++starts;
    task_combat* C = current_combat();
    if (!C) return;
    // The first field that is set wins: a name in STR2 beats BOOL1, and INT1 is read only when
    // both are empty.
    if (!ACT.STR2.empty()) C->goto_phase(ACT.STR2);
    else if (ACT.BOOL1) C->repit_phase();
    else C->goto_phase(ACT.INT1);
}

void npc_recorder::remove_front() {
    calls.emplace_back("remove");
    if (off_when_leaving) setEnabled(false);
}

int npc_recorder::count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

std::vector<std::string>& task_recorder::journal() {
    static std::vector<std::string> lines;
    return lines;
}

void task_recorder::call(const char* what) {
    // The line is written before the action runs, so the calls that the action sets off land
    // between this line and "<name>:after".
    journal().push_back(name + ":" + what);
    if (act_in != what) return;
    task_controller* TASK = G::get(&G::TASK);
    if (!TASK) return;
    if (act == "finish") TASK->finish_active_task(true);
    else if (act == "finish_held") TASK->finish_holded_task(true);
    else if (act == "hold") TASK->hold_active_task();
    else if (act.rfind("start:", 0) == 0) TASK->start_task(act.substr(6));
    // The copy may have lost its slot just now; it is still the one running this call.
    journal().push_back(name + ":after");
}

ENG_KIND(CA_test_instant)
ENG_KIND(CA_test_wait)
ENG_KIND(CA_test_jump)
ENG_KIND(npc_recorder)
ENG_KIND(task_recorder)

namespace task_testing {

combat_world::combat_world() {
    TASK = g->TASK.get();
    TASK->clear_slots();
    TASK->road_task_list.clear();
    TASK->cur_road_task_list = 0;
    TASK->cur_road_task_scheme = nullptr;
    BLD->force_hold_tasks = true;  // the road's task points start nothing of their own
    BLD->force_hold_road = false;
    PL->combat_wait_list.clear();
    task_recorder::journal().clear();
}

combat_world::~combat_world() {
    // The running copies and the catalogue point at the assets made here.
    TASK->clear_slots();
    TASK->tasks.clear();
    // Only the entries that point at this world's assets are removed; other tasks in the catalogue
    // stay.
    std::erase_if(TASK->tasks_list, [&](task* t) {
        return std::any_of(assets.begin(), assets.end(), [&](const auto& a) { return a.get() == t; });
    });
    TASK->road_task_list.clear();
    TASK->cur_road_task_scheme = nullptr;
    TASK->ts_standart = nullptr;
    eng::Log::keepLines(0);
}

task_combat* combat_world::combat(const std::string& name) {
    task_combat* C = make<task_combat>(name);
    TASK->tasks_list.push_back(C);
    return C;
}

task_combat::combat_phase& combat_world::phase(task_combat* C, const std::string& name) {
    C->combat_phases.emplace_back();
    C->combat_phases.back().name = name;
    return C->combat_phases.back();
}

task_combat::combat_action& combat_world::add(task_combat::combat_phase& P, combat_actions* CAS) {
    P.MAIN_POOL.emplace_back();
    P.MAIN_POOL.back().CAS = CAS;
    return P.MAIN_POOL.back();
}

npc_recorder* combat_world::add_npc(task_combat* C, const std::string& name, bool hold_front, bool remove_front) {
    eng::GameObject* go = world.createObject(name);
    auto* n = go->addComponent<npc_recorder>();
    task_combat::_npc rec;
    rec.name = name;
    rec.NPC = n;
    rec.hold_front = hold_front;
    rec.remove_front = remove_front;
    C->NPCS.push_back(rec);
    return n;
}

// An empty slot gives null, and so may a task that is not a combat.
task_combat* combat_world::active() const { return TASK->active_task ? TASK->active_task->get_task_combat() : nullptr; }
task_combat* combat_world::held() const { return TASK->holded_task ? TASK->holded_task->get_task_combat() : nullptr; }

void combat_world::hold_wait_list() { PL->combat_wait_list.emplace_back(world.createObject("still_in_play")); }
void combat_world::free_wait_list() { PL->combat_wait_list.clear(); }

int combat_world::warnings_with(const std::string& text) const {
    const auto& lines = eng::Log::keptLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

}  // namespace task_testing
