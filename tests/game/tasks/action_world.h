#pragma once
// The game scene of the ride tests with a combat script run by the task controller: action
// assets made by kind name as content makes them, combat scripts built in code and started as
// the active task (the controller runs a copy), and stand-in combatants that count their steps.
#include <memory>
#include <string>
#include <vector>

#include "game/core/property.h"
#include "game/enemies/npc.h"
#include "game/tasks/combat_actions.h"
#include "game/tasks/task_combat.h"
#include "tests/game/player/ride_world.h"

namespace combat_action_testing {

// A combatant that keeps its place at once: each follow step puts it at the hero's x plus the
// distance asked for plus `off`; leaving, it moves 1 further ahead. It counts each kind of step.
class action_test_npc : public npc {
public:
    template <class V> void fields(V& v) { npc::fields(v); }
    void remove_front() override;
    void follow_mid_dist() override;
    void follow_hold_dist() override;
    float off = 0;
    int mid_steps = 0, hold_steps = 0, leave_steps = 0;

private:
    void stand_at(float dist);
};

// An instant action that notes its start (asset name and frame) and requests the next action.
class action_probe : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    struct start {
        std::string name;
        long long frame;
    };
    static std::vector<start>& starts();
    static std::vector<std::string> names();  // the started assets' names in order
};

using ACT = task_combat::combat_action;
using phase = task_combat::combat_phase;

class action_world : public ride_testing::ride_world {
public:
    action_world();
    ~action_world();

    // An asset of the kind named `kind` (made through the registry by that name), named `name`.
    combat_actions* kind(const std::string& kind, const std::string& name = "");
    action_probe* probe(const std::string& name) { return static_cast<action_probe*>(kind("action_probe", name)); }
    // A record of the asset.
    static ACT rec(combat_actions* CAS);
    static phase make_phase(std::vector<ACT> main, const std::string& name = "new");
    // The script joins the controller's catalogue and its copy starts in the active slot; the
    // running copy, or null when the script ended inside its start.
    task_combat* start(std::vector<phase> phases) { return start(make_script(std::move(phases))); }
    task_combat* start(task_combat* script);
    // A script asset of these phases, to adjust before it starts.
    task_combat* make_script(std::vector<phase> phases);
    task_combat* C() const { return g->COMBAT(); }
    // A combat record named `name` in the running combat, its combatant at its place, with `life`.
    action_test_npc* add_npc(const std::string& name, float life, bool hold = false, bool leaving = false);
    // The same record shape in any combat (for tests of conditions outside a run).
    action_test_npc* add_npc_to(task_combat& combat, const std::string& name, float life, bool hold = false,
                                bool leaving = false);
    long long frame() const;
    static constexpr float frame_dt() { return 1.0f / 60.0f; }  // the frame time of step()
    // The script asset last started.
    task_combat* script = nullptr;

private:
    std::vector<std::unique_ptr<eng::Reflectable>> owned_;
    std::vector<std::unique_ptr<property>> lives_;
    std::vector<eng::GameObject*> npcs_;
    int scripts_ = 0;
};

}  // namespace combat_action_testing
