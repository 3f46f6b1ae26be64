#pragma once
// The ride fixture with what the task and combat tests build their scripts from: test-only
// action kinds (an instant one, a waiting one that counts its steps, a jump), a combatant kind
// that records the follow step's calls, and a task kind that records every slot call and can
// act on the slots from inside them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Kind.h"
#include "game/enemies/npc.h"
#include "game/tasks/combat_actions.h"
#include "game/tasks/task.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "tests/game/player/ride_world.h"

// Acts at once: counts its start and asks for the next action (the base's start).
class CA_test_instant : public combat_actions {
public:
    int starts = 0;
    std::vector<long long> start_frames;
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};

// Waits: counts its starts and its per-frame steps (each also the base's step, which keeps the
// combatants in place). With INT1 above 0 it asks for the next action at its INT1-th step; with
// BOOL1 it moves the combat running it to the held slot at its first step in the active slot.
class CA_test_wait : public combat_actions {
public:
    int starts = 0;
    int steps = 0;
    int road_parts = 0;
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    void action_on_build_road(ACT_t& ACT) override;
};

// Jumps in the current combat: with STR2 to the phase of that name, with BOOL1 back to the start
// of the current phase, otherwise to the phase at index INT1.
class CA_test_jump : public combat_actions {
public:
    int starts = 0;
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};

// A combatant that writes each follow-step call ("remove", "hold", "mid") and each clean-up
// ("off") into `calls`.
class npc_recorder : public npc {
public:
    std::vector<std::string> calls;
    bool off_when_leaving = false;  // switches itself off in its leaving step, as a biker far ahead does
    template <class V> void fields(V& v) { npc::fields(v); }
    void remove_front() override;
    void follow_mid_dist() override { calls.emplace_back("mid"); }
    void follow_hold_dist() override { calls.emplace_back("hold"); }
    void OnDisablePlus() override { calls.emplace_back("off"); }
    int count(const std::string& call) const;
};

// A task that writes "<name>:<call>" into the journal for each of its slot calls. `act_in` names
// one call ("start", "update", "end", "road", "hold_start", "hold_update", "hold_end"), in which
// it runs `act` on the controller: "finish" or "finish_held" (true), "hold", or "start:<name>"
// (the active slot). After acting it writes "<name>:after" from its own fields.
class task_recorder : public task {
public:
    std::string act_in;
    std::string act;
    template <class V> void fields(V& v) { task::fields(v); v("act_in", act_in)("act", act); }
    void start_task() override { call("start"); }
    void build_road_task() override { call("road"); }
    void update_task() override { call("update"); }
    void end_task() override { call("end"); }
    void hold_start_task() override { call("hold_start"); }
    void hold_build_road_task() override { call("hold_road"); }
    void update_holded_task() override { call("hold_update"); }
    void hold_end_task() override { call("hold_end"); }
    static std::vector<std::string>& journal();

private:
    void call(const char* what);
};

namespace task_testing {

// The ride on its empty road, with the task controller emptied and no road task started by the
// road builder's task points; the assets it makes live as long as it does.
struct combat_world : ride_testing::ride_world {
    combat_world();
    ~combat_world();

    template <class T> T* make(const std::string& name) {
        // Made as the content loader makes an asset: with its kind, so that it can be copied.
        const eng::KindInfo* kind = eng::kindOf<T>();
        std::unique_ptr<T> a(kind ? static_cast<T*>(kind->make()) : new T());
        a->name = name;
        T* raw = a.get();
        assets.push_back(std::move(a));
        return raw;
    }
    // A combat asset in the catalogue; phases are added with phase().
    task_combat* combat(const std::string& name);
    static task_combat::combat_phase& phase(task_combat* C, const std::string& name = "new");
    static task_combat::combat_action& add(task_combat::combat_phase& P, combat_actions* CAS);
    // A combatant on an object of its own, recorded under `name` in the combat's NPCS.
    npc_recorder* add_npc(task_combat* C, const std::string& name, bool hold_front = false, bool remove_front = false);
    // The running combat of the active / held slot.
    task_combat* active() const;
    task_combat* held() const;
    // One object kept in the player's combat wait list (what a falling item box would be).
    void hold_wait_list();
    void free_wait_list();
    int warnings_with(const std::string& text) const;

    task_controller* TASK = nullptr;
    std::vector<std::unique_ptr<eng::Asset>> assets;
};

}  // namespace task_testing
