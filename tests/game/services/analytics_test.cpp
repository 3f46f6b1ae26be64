// The analytics reports against the engine's recorder: what each report sends, in which order, and
// when it sends nothing (no event, an event of another type, arcade mode at its first level).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/services/Analytics.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/services/FlurryStart.h"
#include "game/services/analytics.h"
#include "game/shop/item.h"
#include "game/shop/item_type.h"
#include "game/story/arcade.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_event_type.h"
#include "game/tasks/task.h"
#include "game/tasks/task_controller.h"
#include "tests/support/TestWorld.h"

namespace {

using Params = eng::AnalyticsParams;

// One recorded event reduced to its name and parameters. The defaulted comparison covers both, so
// a single EXPECT_EQ on two vectors checks how many events went out, their order and their
// content.
struct Sent {
    std::string name;
    Params params;
    bool operator==(const Sent&) const = default;
};

// GoogleTest finds this by argument-dependent look-up, so it has to stay in the namespace of Sent.
// Without it a failed comparison would print the raw bytes of the struct instead of names and
// parameters.
void PrintTo(const Sent& s, std::ostream* os) {
    *os << s.name << " {";
    for (const auto& [k, v] : s.params) *os << k << ": " << v << "; ";
    *os << "}";
}

class Reports : public ::testing::Test {
protected:
    // Puts the report components and the controllers they read on one object, then fills the hub
    // by hand from that object. F and A are reached through components of the built world, so they
    // stay valid as long as t does.
    void SetUp() override {
        eng::Analytics::reset();
        ASSERT_TRUE(t.build(R"([{"name": "svc", "components": [
            {"type": "event_controller"}, {"type": "task_controller"}, {"type": "arcade"},
            {"type": "game_state"}, {"type": "FlurryStart"}, {"type": "analytics"}]}])"));
        eng::GameObject* svc = t.find("svc");
        hub.EVENT = svc->getComponent<event_controller>();
        hub.TASK = svc->getComponent<task_controller>();
        hub.ARCADE = svc->getComponent<arcade>();
        hub.GSTATE = svc->getComponent<game_state>();
        F = svc->getComponent<FlurryStart>();
        A = svc->getComponent<analytics>();
        G::AME = &hub;
        story.name = "story";
        side.name = "side";
        // The name and the two ride numbers return as text in the expected reports:
        // "s_event_ep1_01", "2" and "3".
        ev.name = "s_event_ep1_01";
        ev.TYPE = &story;
        ev.cur_roadtrip = 2;
        ev.cur_roadtrip_part = 3;
        // Drops whatever was recorded while the world was built, so sent() holds just what the
        // test itself triggers.
        eng::Analytics::clearRecent();
    }
    void TearDown() override {
        // ev is a member declared after t and is destroyed before it. Without this line the
        // controller, which lives in t, would still point at a destroyed event while the world is
        // torn down.
        hub.EVENT->current = nullptr;
        G::AME = nullptr;
        eng::Analytics::reset();
    }
    // Copies the recorder's list into Sent values in recorded order. The result is a snapshot: a
    // later clearRecent() does not change it.
    std::vector<Sent> sent() const {
        std::vector<Sent> out;
        for (const auto& e : eng::Analytics::recentEvents()) out.push_back({e.name, e.params});
        return out;
    }
    // Fills the task slots with new tasks that carry just a name. A null argument leaves its slot
    // as it was and does not empty it, so hold_tasks(nullptr, "racing") sets the held slot alone.
    void hold_tasks(const char* active, const char* held) {
        if (active) {
            hub.TASK->active_task = std::make_unique<task>();
            hub.TASK->active_task->name = active;
        }
        if (held) {
            hub.TASK->holded_task = std::make_unique<task>();
            hub.TASK->holded_task->name = held;
        }
    }

    // Declared first so that it is destroyed last: the hub's pointers lead into this world.
    testing_support::TestWorld t;
    G hub;
    FlurryStart* F = nullptr;
    analytics* A = nullptr;
    s_event_type story, side;
    s_event ev;
};

TEST_F(Reports, ArcadeLevelIsReportedFromTheSecondLevelOn) {
    struct Case { int CURLVL; std::vector<Sent> expected; };
    // CURLVL counts from 0 and the report sends it plus one: 1 goes out as "2" and 3 as "4". At 0
    // the expected list is empty, so even an event without parameters would fail the row.
    const std::vector<Case> cases = {
        {0, {}},
        {1, {{"arcade", {{"lvl_reached", "2"}}}}},
        {3, {{"arcade", {{"lvl_reached", "4"}}}}},
    };
    for (const Case& c : cases) {
        eng::Analytics::clearRecent();
        hub.ARCADE->CURLVL = c.CURLVL;
        F->report_arcade_lvl();
        EXPECT_EQ(sent(), c.expected) << "CURLVL " << c.CURLVL;
    }
}

// Start, finish, loss and a skipped cut-scene report only a story event; any other type, an event
// without a type, or no event at all sends nothing.
TEST_F(Reports, StoryReportsGoOutOnlyForEventsOfTheStoryType) {
    // The order of the calls matters, because the expected list below is compared in the same
    // order.
    auto all_four = [&] {
        F->report_story_event_start();
        F->report_story_event_finished();
        F->report_story_event_lose();
        F->report_skip_cutscene();
    };
    // The type is written to ev in each row, also in the row without an event, where it has no
    // effect because nothing points the controller at ev.
    struct Case { const char* what; s_event* current; s_event_type* type; bool reports; };
    const std::vector<Case> cases = {
        {"story event", &ev, &story, true},
        {"side event", &ev, &side, false},
        {"untyped event", &ev, nullptr, false},
        {"no event", nullptr, &story, false},
    };
    for (const Case& c : cases) {
        eng::Analytics::clearRecent();
        // Both the type and the current event are set again for each row, since the values of the
        // row before would otherwise carry over.
        ev.TYPE = c.type;
        hub.EVENT->current = c.current;
        all_four();
        // Start, finish and loss share the event name "story_event" and differ in the parameter
        // key. The skipped cut-scene has a name of its own and uses "story_event" as the key for
        // the event's name.
        const std::vector<Sent> expected = c.reports
            ? std::vector<Sent>{{"story_event", {{"start", "s_event_ep1_01"}}},
                                {"story_event", {{"finished", "s_event_ep1_01"}}},
                                {"story_event", {{"lose", "s_event_ep1_01"}}},
                                {"skip_cutscene", {{"story_event", "s_event_ep1_01"}}}}
            : std::vector<Sent>{};
        EXPECT_EQ(sent(), expected) << c.what;
    }
}

TEST_F(Reports, HeroDeathNamesTheEventTheRideAndBothTaskSlots) {
    F->report_hero_dead();
    EXPECT_TRUE(sent().empty()) << "no event is current";

    ev.TYPE = &side;  // any type: a death is reported in every event
    hub.EVENT->current = &ev;
    F->report_hero_dead();
    // The report before this call met two empty slots, which must read "-none-" instead of being
    // left out. The report after it meets both slots filled. Both are checked together below, so
    // the parameter set is the same either way.
    hold_tasks("ts_shooters", "racing");
    F->report_hero_dead();
    EXPECT_EQ(sent(), (std::vector<Sent>{
        {"hero_dead", {{"story_event", "s_event_ep1_01"}, {"roadtrip", "2"}, {"roadtrip_part", "3"},
                       {"active_task", "-none-"}, {"holded_task", "-none-"}}},
        {"hero_dead", {{"story_event", "s_event_ep1_01"}, {"roadtrip", "2"}, {"roadtrip_part", "3"},
                       {"active_task", "ts_shooters"}, {"holded_task", "racing"}}}}));
}

TEST_F(Reports, HeroDamageOnlyWhileTheEventAsksForIt) {
    F->report_hero_damage("bomb");
    hub.EVENT->current = &ev;
    ev.report_hero_damage = false;
    F->report_hero_damage("bomb");
    EXPECT_TRUE(sent().empty()) << "no event, then an event with the switch off";

    ev.report_hero_damage = true;
    // A negative part is sent as it stands, as "-1"; the parameter is not dropped and not replaced
    // by "-none-".
    ev.cur_roadtrip_part = -1;
    hold_tasks(nullptr, "racing");
    F->report_hero_damage("jeep");
    EXPECT_EQ(sent(), (std::vector<Sent>{
        {"hero_damage", {{"story_event", "s_event_ep1_01"}, {"dmg_cause", "jeep"}, {"roadtrip", "2"},
                         {"roadtrip_part", "-1"}, {"active_task", "-none-"}, {"holded_task", "racing"}}}}));
}

TEST_F(Reports, ItemReportsSkipANullItemAndTheRestAlwaysGoOut) {
    item perk;
    perk.name = "speed";
    // The three null calls come first and nothing is cleared after them. The list at the end has
    // exactly six entries, so a report sent for a null item would show up as an extra one.
    F->report_rewarded_item(nullptr);
    F->report_buy4coins_item(nullptr);
    F->report_selected_perk(nullptr);
    F->report_rewarded_item(&perk);
    F->report_buy4coins_item(&perk);
    F->report_selected_perk(&perk);
    F->report_rewarded("shop_get_item: ips_speed");
    F->report_extralife_screen_action("timer_end");
    item_type lvl;
    lvl.name = "heroism_lvl";
    // The level comes from the player's stats, found through a type named "heroism_lvl", and the
    // count 3 goes out as "3". The event name "achived_heroizm" is spelled differently; the
    // spelling is part of what is sent, so the test pins it.
    hub.GSTATE->player_stats.push_back({&lvl, 3});
    F->report_heroizm_lvl();
    EXPECT_EQ(sent(), (std::vector<Sent>{
        {"rewarded_ad", {{"item", "speed"}}},
        {"buy4coins", {{"item", "speed"}}},
        {"perk_roulette", {{"selected", "speed"}}},
        {"ad_rewarded", {{"trigger", "shop_get_item: ips_speed"}}},
        {"extralife_screen_action", {{"action", "timer_end"}}},
        {"achived_heroizm", {{"lvl", "3"}}}}));
}

// Start-up writes the two version lines and nothing else: no profile, no sample events, and the key
// (when the build has one) never reaches the log.
TEST_F(Reports, StartUpWithoutAKeyKeepsThePlatformOffAndSendsNothing) {
    eng::Log::keepLines(50);
    eng::Log::clearKept();
    // The first start runs with an empty key and must leave analytics off. The second start, with
    // a key set, must turn it on. The order matters because nothing resets the recorder between
    // the two.
    F->FLURRY_API_KEY.clear();
    F->start();
    EXPECT_FALSE(eng::Analytics::enabled());
    F->FLURRY_API_KEY = "ABCDEFGHIJ0123456789";
    F->start();
    EXPECT_TRUE(eng::Analytics::enabled());
    EXPECT_TRUE(sent().empty()) << "no sample events";
    int versions = 0;
    for (const std::string& line : eng::Log::keptLines()) {
        EXPECT_EQ(line.find("ABCDEFGHIJ0123456789"), std::string::npos) << line;
        // Each matching line adds one, since the bool converts to 0 or 1. Two starts with two
        // version lines each give the 4 expected below, so the lines are written with a key and
        // without one.
        versions += line.find("AgentVersion: ") != std::string::npos || line.find("ReleaseVersion: ") != std::string::npos;
    }
    EXPECT_EQ(versions, 4);
    eng::Log::keepLines(0);
}

TEST_F(Reports, EngineEventsAreNamedAfterTheVersionAndItsDetails) {
    A->version_details = "_steam";
    A->report_first_biker();  // no localisation: the rider's name reads as a missing identifier
    const auto& events = eng::Analytics::recentEvents();
    ASSERT_EQ(events.size(), 1u);
    // The name is the application version, then version_details, then the event's own suffix. With
    // a version of "1.2" it would read "1.2_steam_first_biker". The underscore before "steam"
    // comes from version_details itself.
    EXPECT_EQ(events[0].name, std::string(eng::Device::appVersion()) + "_steam_first_biker");
    EXPECT_EQ(events[0].params, (Params{{"first_biker:", "$"}}));
}

TEST(Count00, PadsToThreeDigits) {
    // The values sit on both sides of each change of width: 9 and 10, 99 and 100. So 7 gets two
    // zeros, 42 gets one, and 123 is left as it is.
    const std::vector<std::pair<int, std::string>> cases = {{0, "000"}, {7, "007"}, {9, "009"}, {10, "010"},
                                                            {42, "042"}, {99, "099"}, {100, "100"}, {123, "123"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(analytics::COUNT00(n), text) << n;
}

}  // namespace
