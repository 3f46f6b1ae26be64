// --check-content rejects a road trip whose win or fail event nothing in the game reports, one
// line naming the road trip and the event, and passes goals that a reporter or a place's arrival
// sends; and it rejects a road trip whose win event none of its parts can bring about.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/check_content_run.h"
#include "tests/support/TestWorld.h"

// Both tests put good and bad road trips into one story file and run the check over it once. For a
// bad trip they look for its exact line; for a good one they look for its name nowhere in stderr.
// The closing error count then rules out findings that no line here expects, so a trip added to
// either file has to be reflected in that count.
TEST(AppCheckContent, ARoadTripWhoseGoalNothingReportsIsAnError) {
    testing_support::TempContent content;
    content.write("scenes/game.json", R"({"objects": [{"name": "hello"}]})");
    // The event ge_wished_for is declared like the others but has no reporter, so being declared
    // is not enough. It is used once as a win event and once as a fail event, which gives the two
    // errors. The trip rt_fine passes because its finish place is the tavern that ge_reach_tavern
    // stands for.
    content.write("assets/story.json", R"([
        {"kind": "g_event", "name": "ge_reach_tavern"},
        {"kind": "g_event", "name": "ge_hero_crashed"},
        {"kind": "g_event", "name": "ge_wished_for"},
        {"kind": "s_event_place", "name": "s_event_place_tavern"},
        {"kind": "s_roadtrip", "name": "rt_fine", "win_by_event": "ge_reach_tavern", "fail_by_events": ["ge_hero_crashed"],
         "fin_place": "s_event_place_tavern"},
        {"kind": "s_roadtrip", "name": "rt_wish", "win_by_event": "ge_wished_for", "fail_by_events": ["ge_hero_crashed"]},
        {"kind": "s_roadtrip", "name": "rt_wish_fail", "fail_by_events": ["ge_wished_for"]}
    ])");
    const testing_support::check_run r = testing_support::check_content(content);
    const int status = r.status;
    const std::string& err = r.err;
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("road trip rt_wish: win event ge_wished_for is reported by no gameplay\n"), std::string::npos) << err;
    EXPECT_NE(err.find("road trip rt_wish_fail: fail event ge_wished_for is reported by no gameplay\n"), std::string::npos) << err;
    // The search covers the trip's name alone, so a complaint of whatever wording about rt_fine
    // fails the test.
    EXPECT_EQ(err.find("rt_fine"), std::string::npos) << err;
    EXPECT_NE(err.find("content check: 2 error(s)"), std::string::npos) << err;
}

TEST(AppCheckContent, ARoadTripWhoseWinNoneOfItsPartsCanBringAboutIsAnError) {
    testing_support::TempContent content;
    content.write("scenes/game.json", R"({"objects": [{"name": "hello"}]})");
    // The combats below name these two templates in their GO1 fields; they are what ties a combat
    // to a jeep or a king.
    content.write("templates/ene_jeep.json", R"([{"name": "ene_jeep", "active": false, "components": [{"type": "ene_jeep"}]}])");
    content.write("templates/ene_king.json", R"([{"name": "ene_king", "active": false, "components": [{"type": "ene_king"}]}])");
    // A part without a task draws from a scheme, here ts_jeeps, whose pool holds just combat_jeep.
    // So rt_jeep_drawn can meet a jeep, while rt_king_missing gets combat_jeep from both its parts
    // and never a king. The trip rt_king_started reaches the king in two steps: combat_lead_in
    // starts combat_king.
    content.write("assets/story.json", R"([
        {"kind": "g_event", "name": "ge_jeep_killed"},
        {"kind": "g_event", "name": "ge_boss_killed"},
        {"kind": "g_event", "name": "ge_reach_tavern"},
        {"kind": "s_event_place", "name": "s_event_place_tavern"},
        {"kind": "s_event_place", "name": "s_event_place_motel"},
        {"kind": "CA_add_front", "name": "ca_add_front"},
        {"kind": "CA_start_task", "name": "ca_start_task"},
        {"kind": "task_combat", "name": "combat_jeep", "combat_phases": [{"name": "a", "MAIN_POOL": [
            {"CAS": "ca_add_front", "GO1": {"template": "ene_jeep"}, "STR1": "jeep", "INT1": 3}]}]},
        {"kind": "task_combat", "name": "combat_king", "combat_phases": [{"name": "a", "MAIN_POOL": [
            {"CAS": "ca_add_front", "GO1": {"template": "ene_king"}, "STR1": "king", "INT1": 10}]}]},
        {"kind": "task_combat", "name": "combat_lead_in", "combat_phases": [{"name": "a", "MAIN_POOL": [
            {"CAS": "ca_start_task", "TASK": "combat_king"}]}]},
        {"kind": "task_scheme", "name": "ts_jeeps", "tasks": [{"pool": ["combat_jeep"]}]},
        {"kind": "s_roadtrip", "name": "rt_jeep_drawn", "parts": [{}, {}], "win_by_event": "ge_jeep_killed"},
        {"kind": "s_roadtrip", "name": "rt_king_started", "parts": [{"task": "combat_lead_in"}], "win_by_event": "ge_boss_killed"},
        {"kind": "s_roadtrip", "name": "rt_king_missing", "parts": [{}, {"task": "combat_jeep"}], "win_by_event": "ge_boss_killed"},
        {"kind": "s_roadtrip", "name": "rt_jeep_missing", "_task_scheme": "ts_jeeps", "parts": [{"task": "combat_king"}],
         "win_by_event": "ge_jeep_killed"},
        {"kind": "s_roadtrip", "name": "rt_wrong_place", "win_by_event": "ge_reach_tavern", "fin_place": "s_event_place_motel"},
        {"kind": "s_roadtrip", "name": "rt_no_place", "win_by_event": "ge_reach_tavern"}
    ])");
    const testing_support::check_run r = testing_support::check_content(content);
    const int status = r.status;
    const std::string& err = r.err;
    EXPECT_EQ(status, 2);
    // A jeep drawn from the schemes and a king started by another combat are met.
    EXPECT_EQ(err.find("rt_jeep_drawn"), std::string::npos) << err;
    EXPECT_EQ(err.find("rt_king_started"), std::string::npos) << err;
    EXPECT_NE(err.find("road trip rt_king_missing: win event ge_boss_killed comes from no combat its parts can start\n"),
              std::string::npos) << err;
    // Every part has its own task: the trip's scheme is never drawn from.
    EXPECT_NE(err.find("road trip rt_jeep_missing: win event ge_jeep_killed comes from no combat its parts can start\n"),
              std::string::npos) << err;
    // The event belongs to the tavern, so a finish place that exists but is another one is still
    // an error.
    EXPECT_NE(err.find("road trip rt_wrong_place: win event ge_reach_tavern needs the finish place it names, but the trip "
                       "ends at s_event_place_motel\n"), std::string::npos) << err;
    // With no finish place at all the line has its own ending, so the two mistakes can be told
    // apart.
    EXPECT_NE(err.find("road trip rt_no_place: win event ge_reach_tavern needs the finish place it names, but the trip has "
                       "no finish place\n"), std::string::npos) << err;
    // Six trips, two of them good, leave four errors.
    EXPECT_NE(err.find("content check: 4 error(s)"), std::string::npos) << err;
}
