/*
 * Builds and runs small combat scripts for tests, with opponents that step to set distances and
 * probes that log each start of their action. A test makes actions, groups them into phases, wraps
 * those in a script, starts it and adds opponents to the combat. The fixture owns these assets
 * while the running copies point at them, so teardown has to stop the copies first. The start log
 * is shared by all probes and emptied at both ends of a fixture's life.
 */
#include "tests/game/tasks/action_world.h"

#include "engine/content/Registration.h"
#include "engine/core/Kind.h"
#include "engine/time/Time.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/item_perk.h"
#include "game/tasks/task_controller.h"
#include "game/world/obj.h"

namespace combat_action_testing {

// Only x changes: with the hero at 10, a dist of 4 and an off of 1, the npc lands at 15. Without a
// player or a hero it stays where it is.
void action_test_npc::stand_at(float dist) {
    player* PL = G::get(&G::PL);
    biker* hero = PL ? PL->bikerS.get() : nullptr;
    if (!hero) return;
    eng::Vec3 p = transform()->position();
    p.x = hero->transform()->position().x + dist + off;
    transform()->setPosition(p);
}

// Moves one unit along x per call, whatever the frame time, so the distance covered equals the
// number of steps.
void action_test_npc::remove_front() {
    ++leave_steps;
    eng::Vec3 p = transform()->position();
    p.x += 1;
    transform()->setPosition(p);
}

// The step is counted even when stand_at finds no hero to follow.
void action_test_npc::follow_mid_dist() {
    ++mid_steps;
    stand_at(mid_dist);
}

void action_test_npc::follow_hold_dist() {
    ++hold_steps;
    stand_at(hold_dist);
}

// The entry is made before the base class runs, so anything started from inside that call is
// logged after this one.
void action_probe::action_start(ACT_t& ACT) {
    starts().push_back({name, static_cast<long long>(eng::Time::frameCount())});
    combat_actions::action_start(ACT);
}

// One list serves every probe, because the running copies are different objects from the ones a
// test made.
std::vector<action_probe::start>& action_probe::starts() {
    static std::vector<start> s;
    return s;
}

std::vector<std::string> action_probe::names() {
    std::vector<std::string> out;
    for (const auto& s : starts()) out.push_back(s.name);
    return out;
}

action_world::action_world() { action_probe::starts().clear(); }

action_world::~action_world() {
    // The running copies point at this fixture's assets: let them go first.
    g->TASK->clear_slots();
    // The task list holds a plain pointer to the script, which must go before owned_ deletes the
    // script.
    std::erase(g->TASK->tasks_list, script);
    // The combatants' life counts go with this fixture, before the world.
    for (eng::GameObject* go : npcs_) go->setActive(false);
    action_probe::starts().clear();
}

combat_actions* action_world::kind(const std::string& kind, const std::string& name) {
    const eng::KindInfo* k = eng::Kinds::find(kind);
    EXPECT_NE(k, nullptr) << "no kind " << kind;
    if (!k) return nullptr;
    eng::Reflectable* made = k->make();
    auto* a = dynamic_cast<combat_actions*>(made);
    EXPECT_NE(a, nullptr) << kind << " is no combat action";
    // Ownership is taken even when the cast failed, so an object of the wrong kind is still
    // deleted; the caller then gets null along with a test failure.
    owned_.emplace_back(made);
    if (a) a->name = name.empty() ? kind : name;
    return a;
}

ACT action_world::rec(combat_actions* CAS) {
    ACT r;
    r.CAS = CAS;
    return r;
}

phase action_world::make_phase(std::vector<ACT> main, const std::string& name) {
    phase p;
    p.name = name;
    p.MAIN_POOL = std::move(main);
    return p;
}

task_combat* action_world::make_script(std::vector<phase> phases) {
    auto* s = new task_combat();
    // The script is made with plain new, so its kind is stamped by hand, as it is needed for
    // copying.
    eng::KindInfo::stamp(s, eng::kindOf<task_combat>());
    owned_.emplace_back(s);
    s->combat_phases = std::move(phases);
    return s;
}

task_combat* action_world::start(task_combat* s) {
    // The running number gives each start its own name, beginning with action_test_combat_1, so
    // scripts of one fixture never share a name.
    s->name = "action_test_combat_" + std::to_string(++scripts_);
    // Takes the previous script out of the list before the member that remembers it is
    // overwritten.
    std::erase(g->TASK->tasks_list, script);
    script = s;
    g->TASK->start_task(s);
    return C();
}

action_test_npc* action_world::add_npc(const std::string& name, float life, bool hold, bool leaving) {
    task_combat* c = C();
    EXPECT_NE(c, nullptr) << "no running combat";
    return c ? add_npc_to(*c, name, life, hold, leaving) : nullptr;
}

action_test_npc* action_world::add_npc_to(task_combat& combat, const std::string& name, float life, bool hold,
                                          bool leaving) {
    eng::GameObject* go = world.createObject("npc_" + name);
    npcs_.push_back(go);
    // Each life is allocated separately, so the pointer stored in life_prop_ID stays valid when
    // lives_ grows.
    auto& l = lives_.emplace_back(std::make_unique<property>());
    l->count = life;
    l->max_count = life;
    obj* o = go->addComponent<obj>();
    o->life_prop_ID = l.get();
    auto* n = go->addComponent<action_test_npc>();
    n->OBJ = eng::Ref<obj>(o);
    task_combat::_npc r;
    r.name = name;
    r.NPC = eng::Ref<npc>(n);
    r.hold_front = hold;
    r.remove_front = leaving;
    combat.NPCS.push_back(r);
    // At its place from the start.
    if (!leaving) {
        if (hold) n->follow_hold_dist();
        else n->follow_mid_dist();
        // Placing the npc has just counted one step, so the counters return to 0 and tests see
        // only the steps made by the combat.
        n->mid_steps = n->hold_steps = 0;
    }
    return n;
}

long long action_world::frame() const { return static_cast<long long>(eng::Time::frameCount()); }

}  // namespace combat_action_testing

ENG_KIND(combat_action_testing::action_test_npc)
ENG_KIND(combat_action_testing::action_probe)
