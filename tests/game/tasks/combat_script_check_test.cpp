// What --check-content warns of in a combat script: records no entry makes, road-part and
// part-notice kinds in a random pool, attacks a combatant's kind lacks, records without the asset
// their kind needs, empty phases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Registration.h"
#include "engine/core/World.h"
#include "game/enemies/npc.h"
#include "game/player/biker.h"
#include "game/story/s_roadtrip_cutscene.h"
#include "game/world/obj.h"
#include "game/tasks/actions/flow_actions.h"
#include "game/tasks/actions/road_item_actions.h"
#include "game/tasks/actions/task_actions.h"
#include "game/tasks/combat_actions.h"
#include "game/tasks/combat_script_check.h"
#include "game/tasks/task_combat.h"

namespace {

// Test-only kinds, each answering one of the check's questions.
struct check_entry : combat_actions {
    // With this on, the check takes the record's STR1 as a name that other records of the combat
    // may address. Once a script holds such an entry, an addressed name that no entry makes is
    // warned of.
    bool makes_record() const override { return true; }
};
struct check_addresser : combat_actions {
    // The answer does not depend on the record, so whatever the tests put into STR1 counts as an
    // addressed name.
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
};
struct check_road_parts : combat_actions {
    bool waits_for_road_parts() const override { return true; }
};
struct check_notice : combat_actions {
    bool is_part_notice() const override { return true; }
};
struct check_gun_attack : combat_actions {
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
    // Besides addressing a record, this kind names the operation that the addressed combatant must
    // list in attack_operations(). The check compares the two by their text.
    const char* npc_operation() const override { return "biker_gun_attack"; }
};

}  // namespace

// A combatant kind that carries out the gun attack only.
class check_gunner : public npc {
public:
    template <class V> void fields(V& v) { npc::fields(v); }
    // The span points at a static array, so it stays valid after the call returns.
    std::span<const std::string_view> attack_operations() const override {
        static constexpr std::string_view ops[] = {"biker_gun_attack"};
        return ops;
    }
};
ENG_KIND(check_gunner)

namespace {

// The actions are members and the records made by rec() point at them, so a script must not be
// used after its fixture. The script is declared last and is therefore destroyed before the
// actions it points at.
struct script_fixture {
    check_entry entry;
    check_addresser addresser;
    check_road_parts road_parts;
    check_notice notice;
    check_gun_attack gun;
    task_combat script;

    script_fixture() {
        entry.name = "entry";
        addresser.name = "addresser";
        road_parts.name = "road_parts";
        notice.name = "notice";
        gun.name = "gun";
        script.name = "fight";
    }
    task_combat::combat_action rec(combat_actions* kind, const std::string& str1 = "") {
        task_combat::combat_action a;
        a.CAS = kind;
        a.STR1 = str1;
        return a;
    }
    // Fill the returned phase before adding the next one, as the tests do: the reference is to the
    // last element of a growing container, and adding to that container may move it.
    task_combat::combat_phase& phase(const std::string& name) {
        script.combat_phases.emplace_back();
        script.combat_phases.back().name = name;
        return script.combat_phases.back();
    }
};

int count_with(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    // The comparison adds 0 or 1, so a line counts once however often the text occurs in it.
    for (const auto& l : lines) n += l.find(text) != std::string::npos;
    return n;
}

}  // namespace

// A random pool that can draw a pool action would draw without end: the content is refused, with
// one line naming the combat, the phase and the entry; a pool action in the main pool is sound.
TEST(CombatScriptCheck, ARandomPoolEntryThatDrawsFromThePoolIsAnError) {
    script_fixture f;
    CA_RND_pool pool;
    pool.name = "ca_rnd_pool";
    // The pool action stands in the main pool here, and this phase has no random pool at all. It
    // must still bring no error, which the single expected line below proves.
    f.phase("calm").MAIN_POOL = {f.rec(&f.entry, "biker"), f.rec(&pool)};
    auto& p = f.phase("fight");
    p.MAIN_POOL = {f.rec(&pool)};
    // Both numbers in the message count from 0: this is the second phase, so phase 1, and the pool
    // action is the second entry, so random record 1.
    p.RND_POOL = {f.rec(&f.addresser, "biker"), f.rec(&pool)};
    const auto errors = combat_script_errors(f.script);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "combat \"fight\": phase 1 \"fight\" random record 1 (ca_rnd_pool): a random pool's entry draws "
                         "from the random pool again, without end");
    EXPECT_TRUE(check_combat_script(f.script).empty()) << "an error, not also a warning";
    // Only the random entry goes; the pool actions in both main pools stay. That the errors vanish
    // shows it was the place of the action that counted, not its kind.
    f.script.combat_phases[1].RND_POOL.pop_back();
    EXPECT_TRUE(combat_script_errors(f.script).empty());
}

TEST(CombatScriptCheck, ASoundScriptHasNoWarnings) {
    script_fixture f;
    auto& p = f.phase("fight");
    // No entry makes "hero", yet addressing him brings no warning. The road-part wait is sound
    // here because it stands in the main pool.
    p.MAIN_POOL = {f.rec(&f.entry, "biker"), f.rec(&f.addresser, "biker"), f.rec(&f.addresser, "hero"), f.rec(&f.road_parts)};
    // The second random entry is a default record without an action, which the check must accept
    // without a warning.
    p.RND_POOL = {f.rec(&f.addresser, "biker"), task_combat::combat_action{}};
    EXPECT_TRUE(check_combat_script(f.script).empty());
}

TEST(CombatScriptCheck, EachFaultIsOneWarningNamingItsPlace) {
    script_fixture f;
    auto& p0 = f.phase("intro");
    p0.MAIN_POOL = {f.rec(&f.entry, "biker"), f.rec(&f.addresser, "jeep")};
    // Both kinds are wrong only by their place: the sound script above holds the same road-part
    // wait in its main pool.
    p0.RND_POOL = {f.rec(&f.road_parts), f.rec(&f.notice)};
    f.phase("parked");  // no records
    const auto lines = check_combat_script(f.script);
    // The exact size matters as much as the texts: one missing record, two misplaced kinds and one
    // empty phase make four, so no fault may be reported twice.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(count_with(lines, "combat \"fight\": phase 0 \"intro\" main record 1 (addresser): no entry action of this combat makes the record \"jeep\""), 1);
    EXPECT_EQ(count_with(lines, "random record 0 (road_parts): waits for road parts"), 1);
    EXPECT_EQ(count_with(lines, "random record 1 (notice): a part notice"), 1);
    EXPECT_EQ(count_with(lines, "phase 1 \"parked\" has no records"), 1);
}

// Without entry actions the records may come from the other slot's combat: nothing to judge.
TEST(CombatScriptCheck, AScriptWithoutEntriesIsNotJudgedForItsRecords) {
    script_fixture f;
    f.phase("only").MAIN_POOL = {f.rec(&f.addresser, "biker")};
    EXPECT_TRUE(check_combat_script(f.script).empty());
}

TEST(CombatScriptCheck, AnAttackOnAKindWithoutItIsWarnedOf) {
    eng::World world;
    // The three templates cover the possible answers: a combatant that lists the gun attack, a
    // plain npc that lists none, and an object with no combatant on it.
    eng::GameObject* gunner = world.createObject("gunner_biker");
    gunner->addComponent<check_gunner>();
    eng::GameObject* plain = world.createObject("plain_biker");
    plain->addComponent<npc>();
    eng::GameObject* prop = world.createObject("no_combatant");

    script_fixture f;
    auto entry_of = [&](const std::string& name, eng::GameObject* tpl) {
        auto r = f.rec(&f.entry, name);
        r.GO1 = eng::Ref<eng::GameObject>(tpl);
        return r;
    };
    // Records 0 to 2 are the entries and 3 to 5 the attacks on them, so the attack on "b" is main
    // record 4. The attack on "c" brings no warning, since its template has no combatant to judge.
    f.phase("fight").MAIN_POOL = {entry_of("a", gunner), entry_of("b", plain), entry_of("c", prop),
                                  f.rec(&f.gun, "a"), f.rec(&f.gun, "b"), f.rec(&f.gun, "c")};
    const auto lines = check_combat_script(f.script);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("main record 4 (gun): the combatant \"b\" (plain_biker) has no biker_gun_attack"), std::string::npos)
        << lines[0];
}

TEST(CombatScriptCheck, ATaskStartOrCutsceneWithoutItsAssetIsWarnedOf) {
    script_fixture f;
    CA_start_task start;
    start.name = "ca_start_task";
    CA_combat_cutscene scene;
    scene.name = "ca_combat_cutscene";
    task_simple rest;
    s_roadtrip_cutscene view;
    auto& p = f.phase("fight");
    p.MAIN_POOL = {f.rec(&start), f.rec(&scene), f.rec(&start), f.rec(&scene)};
    // Records 2 and 3 repeat the first two kinds with their assets filled in. They must stay
    // silent, which ties each warning to the record and not to the kind.
    p.MAIN_POOL[2].TASK = &rest;
    p.MAIN_POOL[3].CUTSCENE = &view;
    p.RND_POOL = {f.rec(&start)};
    const auto lines = check_combat_script(f.script);
    // Two come from the main pool and one from the random pool, where an empty TASK is judged the
    // same way.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(count_with(lines, "main record 0 (ca_start_task): TASK is empty, so the record does nothing but move on"), 1);
    EXPECT_EQ(count_with(lines, "main record 1 (ca_combat_cutscene): CUTSCENE is empty"), 1);
    EXPECT_EQ(count_with(lines, "random record 0 (ca_start_task): TASK is empty"), 1);
}

// A road box's conditions name no combatant: only a name in CA_add_item's STR1 needs an entry.
TEST(CombatScriptCheck, TheRoadModesOfABoxAreNoCombatantNames) {
    script_fixture f;
    CA_add_item box;
    box.name = "box";
    auto with_box = [&](const std::string& str1) {
        auto r = f.rec(&box, str1);
        r.GO1 = eng::Ref<eng::GameObject>();
        return r;
    };
    f.phase("fight").MAIN_POOL = {f.rec(&f.entry, "biker"), with_box(""), with_box("if_gun_need"), with_box("if_no_bomb"),
                                  with_box("jeep")};
    const auto lines = check_combat_script(f.script);
    // The lines are counted by their text and not by the size of the list, because the boxes have
    // an empty GO1 and other warnings about them would not matter here.
    EXPECT_EQ(count_with(lines, "makes the record"), 1) << "only \"jeep\" is a missing combatant";
    EXPECT_EQ(count_with(lines, "makes the record \"jeep\""), 1);
}
