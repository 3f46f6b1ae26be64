// --check-content rejects a road trip whose win or fail event nothing in the game reports, one
// line naming the road trip and the event, and passes goals that a reporter or a place's arrival
// sends.
#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "tests/support/TestWorld.h"

TEST(AppCheckContent, ARoadTripWhoseGoalNothingReportsIsAnError) {
    testing_support::TempContent content;
    content.write("scenes/game.json", R"({"objects": [{"name": "hello"}]})");
    content.write("assets/story.json", R"([
        {"kind": "g_event", "name": "ge_reach_tavern"},
        {"kind": "g_event", "name": "ge_hero_crashed"},
        {"kind": "g_event", "name": "ge_wished_for"},
        {"kind": "s_event_place", "name": "s_event_place_tavern"},
        {"kind": "s_roadtrip", "name": "rt_fine", "win_by_event": "ge_reach_tavern", "fail_by_events": ["ge_hero_crashed"]},
        {"kind": "s_roadtrip", "name": "rt_wish", "win_by_event": "ge_wished_for", "fail_by_events": ["ge_hero_crashed"]},
        {"kind": "s_roadtrip", "name": "rt_wish_fail", "fail_by_events": ["ge_wished_for"]}
    ])");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int status = app::run({"--check-content", "--content", content.root().string()});
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("road trip rt_wish: win event ge_wished_for is reported by no gameplay\n"), std::string::npos) << err;
    EXPECT_NE(err.find("road trip rt_wish_fail: fail event ge_wished_for is reported by no gameplay\n"), std::string::npos) << err;
    EXPECT_EQ(err.find("rt_fine"), std::string::npos) << err;
    EXPECT_NE(err.find("content check: 2 error(s)"), std::string::npos) << err;
}
