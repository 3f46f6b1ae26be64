// The offers drawn anew in the place menu: the daily goal and its keys, side events, the race,
// seeded road trips, and the local date they read. Each is drawn from a seed that changes only
// with progress, on the shipped story and shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/game_state.h"
#include "game/core/local_date.h"
#include "game/core/localization.h"
#include "game/shop/item.h"
#include "game/story/offer_draws.h"
#include "game/story/s_event_daily.h"
#include "game/story/s_event_race.h"
#include "game/story/s_event_side.h"
#include "game/story/s_main.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/g_event.h"
#include "game/tasks/task.h"
#include "game/world/road.h"
#include "game/world/roads_group.h"
#include "tests/game/player/ride_world.h"

namespace {

// The fixture builds on ride_world so that g and content exist before story and GS are read from
// them. Today is pinned to 7 March 2025 because the daily's draw and its key refill depend on the
// date.
struct offers_world : ride_testing::ride_world {
    s_main* story = g->STORY;
    game_state* GS = g->GSTATE.get();

    offers_world() { local_date::fix(local_date::date{2025, 3, 7}); }
    // The fixed date and the kept log lines are global state that outlives the fixture; left as
    // they are, they would carry over into the next test.
    ~offers_world() {
        local_date::fix(std::nullopt);
        eng::Log::keepLines(0);
    }
    template <class A> A* asset(const std::string& name) { return content.asset<A>(name); }
    s_event_race* race() { return story->race_template; }
    // Sets the two statistics a race is generated from: heroism_lvl feeds the seed, race_lvl picks
    // the level of the bikes. With race_lvl 1 the opponents ride bike_rover, with 3 mostly
    // bike_raven, and with 9 no bike is found.
    void race_levels(float heroism, float race_lvl) {
        GS->set_stat_count("heroism_lvl", heroism);
        GS->set_stat_count("race_lvl", race_lvl);
    }
    bool logged(const std::string& part) const {
        const auto& lines = eng::Log::keptLines();
        return std::ranges::any_of(lines, [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

// The generator's next output after seeding it with the game clock's seed.
std::uint32_t next_after_clock_seed() {
    // The state is put back at the end so that this can stand as an argument beside
    // eng::Random::next(): C++ does not fix which argument is evaluated first, and without the
    // restore the result would depend on it.
    const eng::Random::State kept = eng::Random::state();
    offer_draws::reseed_from_clock();
    const std::uint32_t n = eng::Random::next();
    eng::Random::setState(kept);
    return n;
}

}  // namespace

TEST(LocalDate, ReadsIsoDatesAndCountsTheDayOfTheYear) {
    struct row { const char* iso; bool ok; int day_of_year; const char* text; };
    // The day numbers follow real month lengths: 7 March 2025 is 31 + 28 + 7 = 66, and 29 February
    // 2024 is 31 + 29 = 60. The refused rows hold a day and a month that do not exist, a one-digit
    // month, the display format and an empty string.
    const row rows[] = {
        {"2025-03-07", true, 66, "07/03/2025"}, {"2024-12-31", true, 366, "31/12/2024"}, {"2025-01-01", true, 1, "01/01/2025"},
        {"2024-02-29", true, 60, "29/02/2024"}, {"2025-02-29", false, 0, ""},          {"2025-13-01", false, 0, ""},
        {"2025-3-07", false, 0, ""},            {"07/03/2025", false, 0, ""},          {"", false, 0, ""},
    };
    for (const row& r : rows) {
        const auto d = local_date::parse_iso(r.iso);
        ASSERT_EQ(d.has_value(), r.ok) << r.iso;
        if (!d) continue;
        EXPECT_EQ(local_date::day_of_year(*d), r.day_of_year) << r.iso;
        EXPECT_EQ(local_date::text(*d), r.text) << r.iso;
    }
    local_date::fix(local_date::parse_iso("2025-03-07"));
    EXPECT_EQ(local_date::today_text(), "07/03/2025");
    EXPECT_EQ(local_date::day_of_year(), 66);
    EXPECT_GE(local_date::seconds_of_day(), 12 * 3600) << "a fixed day starts at noon";
    // This test has no offers_world to lift the fixed date, so it does so itself.
    local_date::fix(std::nullopt);
    EXPECT_FALSE(local_date::fixed());

    app::Options o;
    std::string err;
    EXPECT_TRUE(app::parseOptions({"--date", "2025-03-07"}, o, err));
    EXPECT_EQ(o.date, "2025-03-07");
    EXPECT_FALSE(app::parseOptions({"--date", "2025-02-30"}, o, err));
    EXPECT_NE(err.find("YYYY-MM-DD"), std::string::npos);
}

// The daily's keys live in OrvoPrefs as daily_date and daily_attempts. refill_on_new_day compares
// the stored date with today's; when they differ, or none is stored, it writes today's, sets three
// attempts and returns true.
TEST(GeneratedEvents, TheDailyKeysRefillOnANewDayOnlyAndRefuseAStoredCountAboveThree) {
    offers_world w;
    EXPECT_TRUE(s_event_daily::refill_on_new_day()) << "no date stored yet";
    EXPECT_EQ(OrvoPrefs::GetString("daily_date"), "07/03/2025");
    EXPECT_EQ(s_event_daily::attempts_left(), 3);
    OrvoPrefs::SetInt("daily_attempts", 0);
    EXPECT_FALSE(s_event_daily::refill_on_new_day());
    EXPECT_EQ(s_event_daily::attempts_left(), 0) << "the day's attempts are spent until tomorrow";

    local_date::fix(local_date::date{2025, 3, 8});
    EXPECT_TRUE(s_event_daily::refill_on_new_day());
    EXPECT_EQ(s_event_daily::attempts_left(), 3);
    EXPECT_EQ(OrvoPrefs::GetString("daily_date"), "08/03/2025");

    // The stored date is still 8 March, so no refill can hide the result. A count outside 0 to 3
    // becomes 0 and is not clamped: 7 does not turn into three attempts.
    for (int bad : {7, -2}) {
        OrvoPrefs::SetInt("daily_attempts", bad);
        s_event_daily::check_keys();
        EXPECT_EQ(s_event_daily::attempts_left(), 0) << bad << " is not a count the game writes";
    }
}

TEST(GeneratedEvents, TheDailyGoalStaysAllDayAndAnUntouchedDayShowsItAsNew) {
    offers_world w;
    s_event_daily* daily = w.story->dailies[0]->is_daily();
    ASSERT_NE(daily, nullptr);
    // On a fresh world this leaves three attempts. It has to come before special_add_btn_prepare,
    // which goes by the count to decide whether the daily shows as new.
    s_event_daily::check_keys();
    const int day = local_date::day_of_year();

    // The three fields start with values the preparation has to overwrite; at their defaults the
    // checks below would prove nothing.
    daily->new_finished = true;  // selected in the menu
    daily->event_finished = true;
    daily->cur_roadtrip = 1;
    daily->special_add_btn_prepare(day);
    const int goal = daily->bottle_count;
    EXPECT_FALSE(daily->new_finished) << "all three attempts left: new again at every rebuild";
    EXPECT_FALSE(daily->event_finished);
    EXPECT_EQ(daily->cur_roadtrip, 0);
    EXPECT_EQ(daily->descriptionID, "$" + localization::text("shot_the_bottles") + " x" + std::to_string(goal));
    EXPECT_EQ(daily->get_lable().find('$'), std::string::npos) << "the goal has its text: " << daily->get_lable();
    // Drawing the goal seeds the shared generator with the day. If it were not reseeded
    // afterwards, whatever draws next would repeat the same sequence at every rebuild on that day.
    EXPECT_EQ(eng::Random::next(), next_after_clock_seed()) << "the generator goes on from the clock";

    OrvoPrefs::SetInt("daily_attempts", 2);
    daily->new_finished = true;
    daily->special_add_btn_prepare(day);
    EXPECT_EQ(daily->bottle_count, goal) << "the same day, the same goal";
    EXPECT_TRUE(daily->new_finished) << "an attempt used: the daily stays seen";

    std::set<int> goals;
    // Goes through every day number, including the 366th of a leap year. Multiples of 5 from 20 to
    // 95 make 16 possible goals, and more than 8 must turn up.
    for (int d = 1; d <= 366; ++d) {
        daily->special_add_btn_prepare(d);
        goals.insert(daily->bottle_count);
    }
    for (int g : goals) EXPECT_TRUE(g >= 20 && g <= 95 && g % 5 == 0) << g;
    EXPECT_GT(goals.size(), 8u) << "the days draw different goals";
}

TEST(GeneratedEvents, ASideEventDrawsTheSameTargetAndRoadTripForTheSameSideNumber) {
    offers_world w;
    s_event_side* side = w.story->get_side_by_ID(w.story->side_id)->is_side();
    ASSERT_NE(side, nullptr);
    side->special_add_btn_prepare(6);
    // The drawn trip becomes the first entry of roadtrips, and the drawn target is written into
    // that trip as its win_by_event.
    const s_roadtrip* trip = side->roadtrips[0];
    const g_event* target = trip->win_by_event;
    const std::string label = side->descriptionID;
    EXPECT_NE(std::ranges::find(side->side_roadtrips, trip), side->side_roadtrips.end());
    EXPECT_NE(std::ranges::find(side->target_g_events, target), side->target_g_events.end());
    EXPECT_EQ(label, s_event_side::target_label(*target));
    EXPECT_FALSE(side->new_finished);
    EXPECT_EQ(eng::Random::next(), next_after_clock_seed());

    // The seen mark holds a side number, not a plain yes. With 6 stored, preparing 6 sets
    // new_finished again, while preparing 7 below finds no match and shows the event as new.
    OrvoPrefs::SetInt("new_finished_" + side->name, 6);  // selected under side number 6
    side->special_add_btn_prepare(6);
    EXPECT_EQ(side->roadtrips[0], trip);
    EXPECT_EQ(side->roadtrips[0]->win_by_event, target);
    EXPECT_EQ(side->descriptionID, label);
    EXPECT_TRUE(side->new_finished);
    EXPECT_EQ(side->side_ID, 6);

    side->special_add_btn_prepare(7);
    EXPECT_FALSE(side->new_finished) << "seen under another side number only";
}

TEST(GeneratedEvents, ASideTargetsLabelShowsItsNameTextItsNumberAndSeconds) {
    offers_world w;
    g_event numbered;
    numbered.name = "ge_skulls30";
    numbered.cut_name = "ge_skulls";
    // The number is what remains of name after cut_name: ge_skulls30 without ge_skulls leaves 30.
    // The key of the seconds text ends in U+0441, which looks like a Latin c but is another
    // character, so retyping it would look up a different key.
    EXPECT_EQ(s_event_side::target_label(numbered),
              "$" + localization::text("ge_skulls") + " 30 " + localization::text("ch_se\u0441"));
    EXPECT_EQ(localization::text("ch_se\u0441").find('$'), std::string::npos) << "keyed with the Cyrillic letter";
    g_event whole;
    whole.name = "ge_reach_tavern";
    EXPECT_EQ(s_event_side::target_label(whole), "$" + localization::text("ge_reach_tavern"));
}

TEST(GeneratedEvents, ASideEventWithoutARoadTripOrWithAnEmptyEntryIsNotOffered) {
    offers_world w;
    eng::Log::keepLines(256);
    s_event_side side;
    side.name = "side_bad";
    side.descriptionID = "kept";
    g_event target;
    target.name = "ge_x";
    side.target_g_events = {&target};
    EXPECT_FALSE(side.can_be_offered());
    side.special_add_btn_prepare(3);
    EXPECT_EQ(side.descriptionID, "kept");
    EXPECT_EQ(side.side_ID, 0) << "left unprepared";
    EXPECT_TRUE(w.logged("side event side_bad not offered: no first road trip"));

    s_roadtrip trip;
    side.roadtrips = {&trip};
    // A null in the pool refuses the event even beside a usable trip, because a draw could land on
    // it.
    side.side_roadtrips = {&trip, nullptr};
    EXPECT_FALSE(side.can_be_offered());
    side.side_roadtrips = {&trip};
    EXPECT_TRUE(side.can_be_offered());

    // Empty pools are not refused like a null entry. No target is drawn, so the win is set by hand
    // and has to survive the preparation.
    side.target_g_events.clear();
    side.side_roadtrips.clear();
    trip.win_by_event = &target;
    side.special_add_btn_prepare(3);
    EXPECT_EQ(side.roadtrips[0], &trip) << "empty pools keep the road trip, its win and the label";
    EXPECT_EQ(trip.win_by_event, &target);
    EXPECT_EQ(side.descriptionID, "kept");
}

TEST(GeneratedEvents, AFirstRaceIsSeededWithOneAndDrawsLevelZeroBikesTheSameEveryTime) {
    offers_world w;
    w.race_levels(0, 1);
    s_event_race* race = w.race();
    ASSERT_TRUE(race->generate_race());
    const std::string first = race->describe();
    EXPECT_EQ(eng::Random::next(), next_after_clock_seed());
    ASSERT_EQ(race->current_bikes.size(), 3u);
    for (const item* bike : race->current_bikes) EXPECT_EQ(bike, w.asset<item>("bike_rover")) << "level group 0";
    ASSERT_TRUE(race->generate_race());
    EXPECT_EQ(race->describe(), first);

    race->dbg_use_manual_seed = true;
    race->dbg_manual_seed = 1;
    ASSERT_TRUE(race->generate_race());
    EXPECT_EQ(race->describe(), first) << "heroism 0 seeds the race with 1";
    w.race_levels(4, 1);
    ASSERT_TRUE(race->generate_race());
    EXPECT_EQ(race->describe(), first) << "a manual seed whatever the statistics";
    // With the manual seed off, heroism 4 decides the seed again. race_lvl is still 1, so the
    // difference does not come from another level of bikes.
    race->dbg_use_manual_seed = false;
    ASSERT_TRUE(race->generate_race());
    EXPECT_NE(race->describe(), first) << "a won race draws another";
}

TEST(GeneratedEvents, RaceLapsAndExtraPartsCoverEveryPairButThreeLapsOfFiveParts) {
    offers_world w;
    w.race_levels(0, 1);
    s_event_race* race = w.race();
    race->dbg_use_manual_seed = true;
    const roads_group* all = w.asset<roads_group>("roads_all");
    std::set<std::pair<int, int>> seen;
    for (int seed = -50; seed < 250; ++seed) {
        race->dbg_manual_seed = seed;
        ASSERT_TRUE(race->generate_race());
        const s_roadtrip& trip = *race->roadtrips[0];
        seen.insert({race->total_laps, static_cast<int>(trip.parts.size())});
        // This seed is drawn for the road trip and is not the manual one, which at -50 would lie
        // outside the range.
        EXPECT_TRUE(race->seed >= 2 && race->seed <= 1001);
        EXPECT_EQ(trip.seed, race->seed);
        EXPECT_EQ(trip.use_roads_group, all);
        EXPECT_NE(std::ranges::find(all->racing_start_roads, trip.parts[0].road_), all->racing_start_roads.end());
        for (const auto& part : trip.parts) {
            EXPECT_NE(std::ranges::find(all->roads, part.road_), all->roads.end());
            EXPECT_NE(part.side, s_roadtrip::_road_side::rnd);
        }
    }
    // Three lap counts and three part counts would make nine pairs. Leaving out 3 laps of 5 parts
    // keeps the longest race at 3 * 4 = 12 parts ridden instead of 15. Comparing whole sets checks
    // that no other pair appears and that none is missing.
    const std::set<std::pair<int, int>> expected = {{1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {2, 5}, {3, 3}, {3, 4}};
    EXPECT_EQ(seen, expected);
}

TEST(GeneratedEvents, ARaceOfFivePartsIsCutToItsFirstBeforeTheExtraPartsAndSeedZeroKeepsItsSeed) {
    offers_world w;
    w.race_levels(0, 1);
    s_event_race* race = w.race();
    s_roadtrip& trip = *race->roadtrips[0];
    ASSERT_EQ(trip.parts.size(), 5u) << "the shipped race template";
    // Two markers tell the old parts apart: first must survive on part 0, and a leftover other
    // would show that an old part was kept instead of replaced by an empty one.
    task first, other;
    trip.parts[0].task_ = &first;
    for (size_t i = 1; i < trip.parts.size(); ++i) trip.parts[i].task_ = &other;
    ASSERT_TRUE(race->generate_race());
    ASSERT_GE(trip.parts.size(), 3u);
    EXPECT_EQ(trip.parts[0].task_, &first);
    for (size_t i = 1; i < trip.parts.size(); ++i) EXPECT_EQ(trip.parts[i].task_, nullptr) << "an empty part " << i;
    EXPECT_EQ(race->current_lap, 0);

    // The menu adds the race with seed 0: the road trip keeps the race's seed, and a trip that
    // seeds its roads draws them again from it, the same every time.
    race->seed_btn_prepare(0);
    EXPECT_EQ(trip.seed, race->seed);
    trip.seed_road_group = true;
    race->seed_btn_prepare(0);
    // The roads are noted after one seeded preparation, because that draw may replace the ones
    // generate_race chose.
    std::vector<const road*> roads;
    for (const auto& p : trip.parts) roads.push_back(p.road_);
    race->seed_btn_prepare(0);
    for (size_t i = 0; i < trip.parts.size(); ++i) EXPECT_EQ(trip.parts[i].road_, roads[i]);
    trip.seed_road_group = false;
}

TEST(GeneratedEvents, HigherRaceLevelsDrawBikesALevelBelowAndSometimesOneTwoBelow) {
    offers_world w;
    s_event_race* race = w.race();
    race->dbg_use_manual_seed = true;
    const item* level3 = w.asset<item>("bike_raven");
    // Level 2 holds two bikes.
    const item* level2 = w.asset<item>("bike_dune");
    const item* level2_too = w.asset<item>("bike_hornet");
    int races_with_a_slower_bike = 0;
    w.race_levels(0, 3);
    for (int seed = 0; seed < 60; ++seed) {
        race->dbg_manual_seed = seed;
        ASSERT_TRUE(race->generate_race());
        const auto slower = std::ranges::count(race->current_bikes, level2) + std::ranges::count(race->current_bikes, level2_too);
        EXPECT_EQ(std::ranges::count(race->current_bikes, level3) + slower, 3);
        EXPECT_LE(slower, 1);
        // With at most one slower bike in a race, this sum is the number of races that have one,
        // so it cannot pass 60.
        races_with_a_slower_bike += slower;
    }
    EXPECT_GT(races_with_a_slower_bike, 0);
    EXPECT_LT(races_with_a_slower_bike, 60);

    w.race_levels(0, 9);  // no bikes of that level: the opponents' entries stay empty
    // Generation still succeeds and the list keeps its three places, so code that reads
    // current_bikes has to expect null entries.
    ASSERT_TRUE(race->generate_race());
    EXPECT_EQ(race->current_bikes, (std::vector<item*>{nullptr, nullptr, nullptr}));
}

TEST(GeneratedEvents, ARaceWithoutRoadsToDrawIsNotGeneratedAndKeepsItsContent) {
    offers_world w;
    eng::Log::keepLines(256);
    s_event_race* race = w.race();
    const auto groups = w.story->all_roadgroups;
    // 7 lies outside the 1 to 3 laps a generated race can have, so finding it again shows that
    // generation stopped before setting the laps.
    race->total_laps = 7;
    w.story->all_roadgroups.clear();
    EXPECT_FALSE(race->generate_race());
    EXPECT_TRUE(w.logged("race race_story not generated, not offered: no roads groups"));
    EXPECT_EQ(race->total_laps, 7);
    EXPECT_EQ(race->roadtrips[0]->parts.size(), 5u);

    roads_group no_start;
    no_start.name = "no_start";
    no_start.roads = groups[0]->roads;
    // The story now points at a local object, so the list has to change again before no_start is
    // destroyed, which happens before w is.
    w.story->all_roadgroups = {&no_start};
    EXPECT_FALSE(race->generate_race());
    EXPECT_TRUE(w.logged("roads group no_start has no racing start roads"));

    // A seeded road trip keeps its roads with nothing to draw from.
    w.story->all_roadgroups.clear();
    s_roadtrip& trip = *race->roadtrips[0];
    const road* kept = trip.parts[1].road_;
    trip.seed_road_group = true;
    trip.seed_generator();
    EXPECT_EQ(trip.parts[1].road_, kept);
    trip.seed_road_group = false;
    w.story->all_roadgroups = groups;
}
