// A road trip's roulette list, fail events and rewards: the perk look-up through the scene's hub,
// the four fill rules in their order, the fail-event test and its log line, the reward sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/shop/item.h"
#include "game/shop/item_perk.h"
#include "game/shop/item_type.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/combat_actions.h"
#include "game/tasks/g_event.h"
#include "game/tasks/task.h"
#include "game/tasks/task_combat.h"
#include "game/world/loot_controller.h"

namespace {

using combat_action = task_combat::combat_action;
using combat_phase = task_combat::combat_phase;

// The caller owns the result and must keep it alive for as long as raw pointers to it are in use,
// as the fixture does with its vectors.
template <class T> std::unique_ptr<T> named(const std::string& name) {
    auto asset = std::make_unique<T>();
    asset->name = name;
    return asset;
}

// A scene whose hub was never started (as the authoring tool builds it): its progress state
// holds a record for each riding perk, and one for an item that is no perk.
class RoadtripRules : public ::testing::Test {
protected:
    // Lines kept from an earlier test are dropped first, since some tests compare the whole kept
    // log.
    void SetUp() override {
        eng::Log::keepLines(200);
        eng::Log::clearKept();
        for (const char* name : {"speed", "stability", "life", "handling", "shield", "nitro_lvl"})
            perks.push_back(named<item_perk>(name));
        gear = named<item>("gear");
        eng::GameObject* hub = world.createObject("hub");
        // The hub is switched off before it gets its components, so that adding them does not
        // start them.
        hub->setActive(false);
        G* g = hub->addComponent<G>();
        state = hub->addComponent<game_state>();
        g->GSTATE = state;
        // The record that is no perk goes in first, so a look-up has to step over it to reach the
        // real ones.
        state->player_perks.push_back({gear.get()});
        for (const auto& p : perks) state->player_perks.push_back({p.get()});
    }
    void TearDown() override { eng::Log::keepLines(0); }

    // Returns null for a name the fixture did not create, so a mistyped name in an expectation
    // shows up as a mismatch.
    item_perk* perk(const std::string& name) const {
        for (const auto& p : perks)
            if (p->name == name) return p.get();
        return nullptr;
    }
    // Turns pointers into names so that a failure prints readably; a null entry becomes "(none)"
    // instead of being dropped.
    static std::vector<std::string> names(const std::vector<item_perk*>& list) {
        std::vector<std::string> out;
        for (const item_perk* p : list) out.push_back(p ? p->name : "(none)");
        return out;
    }
    // Names the actions by their running number: ca_0, ca_1 and so on. The returned pointer stays
    // valid when the vector grows, because only the owning pointers move, not the actions.
    combat_actions* action(std::vector<std::string> rolls) {
        actions.push_back(named<combat_actions>("ca_" + std::to_string(actions.size())));
        for (const std::string& name : rolls) actions.back()->add_perk_in_roll.push_back(perk(name));
        return actions.back().get();
    }
    g_event* event(const std::string& name) {
        events.push_back(named<g_event>(name));
        return events.back().get();
    }
    static combat_action record(combat_actions* CAS, bool enabled = true) {
        combat_action a;
        a.CAS = CAS;
        a.enabled = enabled;
        return a;
    }
    // Returns a copy, so later logging or clearing does not change what a test already holds.
    static std::vector<std::string> kept() { return eng::Log::keptLines(); }

    eng::World world;
    game_state* state = nullptr;
    std::vector<std::unique_ptr<item_perk>> perks;
    std::unique_ptr<item> gear;
    std::vector<std::unique_ptr<combat_actions>> actions;
    std::vector<std::unique_ptr<g_event>> events;
};

// Covers the look-up by name and the adding built on it. PERK is static and finds the progress
// state through the scene's hub, which is why a road trip created on the spot can use it.
TEST_F(RoadtripRules, PerkNamesTheProgressStatesPerkItemAndNothingElse) {
    EXPECT_EQ(s_roadtrip::PERK("shield"), perk("shield"));
    EXPECT_EQ(s_roadtrip::PERK("gear"), nullptr) << "a record whose item is no perk";
    EXPECT_EQ(s_roadtrip::PERK("bullet"), nullptr) << "no record of that name";

    s_roadtrip rt;
    rt.PIR_add("life");
    rt.PIR_add(perk("speed"));
    rt.PIR_add("life");
    // The cast picks the overload that takes a perk, since PIR_add also accepts a name. Of the six
    // calls only the first "life" and "speed" leave an entry: the repeat, the null, the item that
    // is no perk and the unknown name add nothing.
    rt.PIR_add(static_cast<item_perk*>(nullptr));
    rt.PIR_add("gear");
    rt.PIR_add("bullet");
    EXPECT_EQ(names(rt._perks_in_roll), (std::vector<std::string>{"life", "speed"}));
}

// Runs without the fixture, so the world has no hub to look through. The race scheme would
// normally fill the list with perks; here each look-up fails and the list must still be emptied.
TEST(RoadtripRulesWithoutHub, NoNameAddsAPerk) {
    eng::World world;
    world.createObject("not_a_hub");
    EXPECT_EQ(s_roadtrip::PERK("speed"), nullptr);
    item_perk speed;
    speed.name = "speed";
    loot_scheme race;
    race.name = "ls_race";
    s_roadtrip rt;
    rt._loot_scheme = &race;
    rt._perks_in_roll = {&speed};
    rt.autodetect_perks_in_roll();
    EXPECT_TRUE(rt._perks_in_roll.empty()) << "the old list is replaced even when nothing is found";
}

// Each row satisfies one rule, some of them later ones too, and the expected list shows that only
// the earliest match contributes. Order counts in the comparison, not just membership.
TEST_F(RoadtripRules, TheFirstMatchingRuleAloneFillsTheRouletteList) {
    loot_scheme race, standard;
    race.name = "ls_race";
    standard.name = "ls_standart";
    task plain;
    plain.name = "task_traffic";
    task_combat fight;
    fight.name = "combat_fight";
    combat_phase off;
    off.enabled = false;
    // This phase is disabled, so its "speed" must not turn up in the last row.
    off.MAIN_POOL = {record(action({"speed"}))};
    combat_phase on;
    // Only the first of these three records counts: the second is disabled and the third has no
    // actions to read.
    on.RND_POOL = {record(action({"nitro_lvl", "life"})), record(action({"speed"}), false), record(nullptr)};
    on.MAIN_POOL = {record(action({"handling", "nitro_lvl"}))};
    fight.combat_phases = {off, on};
    g_event* damage = event("ch_hero_damage");
    g_event* nitro = event("ch_not_taken_airbox_nitro");
    g_event* crash = event("ge_hero_crashed");
    const std::vector<s_roadtrip::_trip_parts> with_tasks = {{nullptr, {}, nullptr, &plain}, {nullptr, {}, nullptr, &fight}};
    const std::vector<s_roadtrip::_trip_parts> three_without = {{}, {}, {}};

    struct row {
        const char* what;
        loot_scheme* scheme;
        std::vector<g_event*> fail;
        std::vector<s_roadtrip::_trip_parts> parts;
        std::vector<std::string> expected;
    };
    // In the second row the nitro event is listed first, yet the hit decides: the order of the
    // rules counts, not that of the events. The third row also has a null event to step over. In
    // the last row life, shield and stability come first; the pools then offer nitro_lvl, life,
    // handling and nitro_lvl again, of which only nitro_lvl and handling are new.
    const row rows[] = {
        {"a race, whatever its fail events and parts", &race, {nitro, damage}, with_tasks,
         {"speed", "stability", "life", "handling", "shield", "nitro_lvl"}},
        {"failed by a hit and by a missed nitro box", &standard, {nitro, damage}, with_tasks, {"shield", "stability"}},
        {"failed by a missed nitro box", nullptr, {nullptr, nitro}, with_tasks, {"handling", "stability"}},
        {"three parts without tasks", &standard, {crash}, three_without, {}},
        {"a plain task, then a combat: its enabled phase's pools, random first", nullptr, {crash},
         {{}, {nullptr, {}, nullptr, &plain}, {nullptr, {}, nullptr, &fight}},
         {"life", "shield", "stability", "nitro_lvl", "handling"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        s_roadtrip rt;
        rt._loot_scheme = r.scheme;
        rt.fail_by_events = r.fail;
        rt.parts = r.parts;
        // A leftover entry from before the fill: the row that expects an empty list fails if it is
        // not thrown away.
        rt._perks_in_roll = {perk("stability")};
        rt.autodetect_perks_in_roll();
        EXPECT_EQ(names(rt._perks_in_roll), r.expected);
    }
}

// Compares the complete log, so one extra line would fail it. The hit event is found at once, so
// no further event line comes before the closing "SD".
TEST_F(RoadtripRules, TheFillLogsItsTripTheFailEventThatDecidedAndItsEnd) {
    s_roadtrip rt;
    rt.name = "rt_jumps";
    rt.fail_by_events = {event("ch_hero_damage")};
    rt.autodetect_perks_in_roll();
    EXPECT_EQ(kept(), (std::vector<std::string>{"autodetect_perks_in_roll rt_jumps", "fail_by_events_contain ch_hero_damage", "SD"}));
}

// The search stops at the first match, so the second entry of the same event adds no line. A miss
// writes nothing, and an empty name matches neither the null entry nor a named event.
TEST_F(RoadtripRules, AFailEventListedTwiceIsFoundWithOneLogLine) {
    g_event* damage = event("ch_hero_damage");
    s_roadtrip rt;
    rt.fail_by_events = {nullptr, damage, event("ge_hero_crashed"), damage};
    EXPECT_TRUE(rt.fail_by_events_contain("ch_hero_damage"));
    EXPECT_EQ(kept(), (std::vector<std::string>{"fail_by_events_contain ch_hero_damage"}));
    eng::Log::clearKept();
    EXPECT_FALSE(rt.fail_by_events_contain("ch_not_taken_airbox_nitro"));
    EXPECT_FALSE(rt.fail_by_events_contain(""));
    EXPECT_TRUE(kept().empty());
}

// For gold, 50 and 20 give 70, while the null entry and the item without a type are passed over.
// The heroism item's count is left at its default and adds 1. A type that is not listed, or a trip
// without rewards, gives 0.
TEST(RoadtripRewards, ARewardSumsTheCountsOfItsTypeOnly) {
    item_type gold, heroism;
    gold.name = "gold";
    heroism.name = "heroism";
    item fifty, twenty, hero, untyped;
    fifty.TYPE = &gold;
    fifty.count = 50;
    twenty.TYPE = &gold;
    twenty.count = 20;
    hero.TYPE = &heroism;
    untyped.count = 5;
    s_roadtrip rt;
    rt.rewards = {&fifty, nullptr, &twenty, &hero, &untyped};
    EXPECT_FLOAT_EQ(rt.get_reward("gold"), 70.0f);
    EXPECT_FLOAT_EQ(rt.get_reward("heroism"), 1.0f);
    EXPECT_FLOAT_EQ(rt.get_reward("prize"), 0.0f);
    EXPECT_FLOAT_EQ(s_roadtrip().get_reward("gold"), 0.0f);
}

}  // namespace
