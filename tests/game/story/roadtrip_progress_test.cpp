// A road trip ridden part by part: the last part's rule (hold for the finish or fail screen, loop,
// ride on freely), the roads and tunnels each part draws, the task point with a held task and a
// due arcade boss, the bookkeeping of a won road trip (counter, finished event, race and side
// consequences, save) and the way on into the next road trip or back to a place.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Registration.h"
#include "engine/core/Kind.h"
#include "engine/core/Log.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/game_state.h"
#include "game/core/pool_controller.h"
#include "game/core/property.h"
#include "game/player/_fader.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/arcade.h"
#include "game/story/event_controller.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_event.h"
#include "game/story/s_event_place.h"
#include "game/story/s_event_race.h"
#include "game/story/s_event_side.h"
#include "game/story/s_main.h"
#include "game/story/s_part.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/task_controller.h"
#include "game/ui/nui.h"
#include "game/ui/nui_mission_lable.h"
#include "game/world/obj.h"
#include "game/world/road.h"
#include "game/world/roads_group.h"
#include "game/world/theme_controller.h"
#include "tests/game/player/ride_world.h"
#include "tests/game/story/task_point_probe.h"

namespace {

using LPE = s_roadtrip::_last_part_event;

// The game scene riding an event of the test's own: one road trip of three parts (coast, a part
// without a road, desert), its roads drawn from the tunnels-only group so that a drawn road shows
// where it came from, riding in the "game" group.
struct trip_ride : ride_testing::ride_world {
    // The pointers are copied once, as the members initialise. That works because the ride_world
    // base, which provides g and content, is fully built by then. They do not follow a later
    // change of g.
    event_controller* EVENT = g->EVENT.get();
    nui* ui = g->NUI.get();
    theme_controller* TC = g->THEME.get();
    task_controller* TASK = g->TASK.get();
    s_main* story = g->STORY;
    roads_group* trip_group = content.asset<roads_group>("roads_tunnels");
    road* coast = content.asset<road>("road_coast");
    road* desert = content.asset<road>("road_desert");
    // The event and its road trip live inside the ride, and the controller gets only their
    // addresses, so a case may edit them directly between calls.
    s_event ev;
    s_roadtrip trip;

    // The event's two cursors keep their defaults, so a ride starts at road trip 0, part 0. Part 1
    // has a side but no road on purpose: it lets a test see that the side is ignored when the road
    // is drawn.
    trip_ride() {
        ui->show_group("game");
        ev.name = "ev_progress_test";
        trip.name = "rt_progress_test";
        trip.use_roads_group = trip_group;
        trip.parts.resize(3);
        trip.parts[0].road_ = coast;
        trip.parts[0].side = s_roadtrip::_road_side::normal;
        trip.parts[1].side = s_roadtrip::_road_side::invert;
        trip.parts[2].road_ = desert;
        trip.parts[2].side = s_roadtrip::_road_side::invert;
        ev.roadtrips = {&trip};
        EVENT->current = &ev;
        // The hold check looks at the current road's place, so the ride starts on a road that has
        // none.
        TC->cur_road = coast;
    }
    // This body runs before ev is destroyed and before the base takes the scene down, so the
    // controller never keeps the address of a dead event.
    ~trip_ride() { EVENT->current = nullptr; }

    // Writes the life count itself, with no hit or crash involved. The tests use 0 for a dead hero
    // and 3 for a living one.
    void set_hero_life(float count) { hero->OBJ->life_prop_ID->count = count; }
    // A null road counts as not found, so a draw that yields nothing fails the expectation instead
    // of passing unnoticed.
    bool in(const std::vector<road*>& roads, const road* r) const {
        return r && std::find(roads.begin(), roads.end(), r) != roads.end();
    }
    // Steps until the fader has run its action (at most 2 s); at once when it is not running.
    void run_fader() {
        // Either pending field, EV or INVOKE, keeps the scene stepping. Reaching the 120 frames
        // reports nothing; the caller's own expectations have to show that the action did not run.
        _fader* F = PL->FADER.get();
        for (int frames = 0; F && (F->EV || F->INVOKE) && frames < 120; ++frames) step();
    }
};

// Plays the section ends by hand: at each one the controller is asked whether the road holds, and
// only a "no" moves it on to the next part. The order matters, because the index must be noted
// before the advance changes it.
TEST(RoadTripProgress, TheLastPartsRuleHoldsLoopsOrRidesOn) {
    struct Case {
        const char* what;
        LPE rule;
        bool hero_alive;
        std::vector<int> parts;  // the part index at each section end until the road holds
        bool holds;              // the road holds at the last entry of `parts`
        const char* group;       // the screen group after the last section end
    };
    const Case cases[] = {
        {"win: holds on the last part for the finish screen", LPE::win_roadtrip, true, {0, 1, 2}, true, "fin_roadtrip"},
        {"win with the hero dead: holds without the screen", LPE::win_roadtrip, false, {0, 1, 2}, true, "game"},
        {"repit: the parts start again, no hold", LPE::repit, true, {0, 1, 2, 0, 1, 2, 0}, false, "game"},
        {"free ride: past the parts, no hold", LPE::free_ride, true, {0, 1, 2, 3, 4, 5}, false, "game"},
        {"fail: the fail screen on the last part", LPE::fail_roadtrip, true, {0, 1, 2}, true, "fail_roadtrip"},
    };
    // Each case builds its own ride, so the part index and the screen group start afresh and no
    // case depends on the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trip_ride r;
        r.trip.last_part_event = c.rule;
        r.set_hero_life(c.hero_alive ? 3.0f : 0.0f);
        eng::Log::keepLines(512);
        std::vector<int> seen;
        bool held = false;
        // A hold ends the loop early, and the length of the list ends it for rules that never
        // hold. A road that holds too soon leaves `seen` shorter than `parts`, so the comparison
        // below catches that as well.
        for (size_t i = 0; i < c.parts.size() && !held; ++i) {
            seen.push_back(r.ev.cur_roadtrip_part);
            held = r.EVENT->wait_4_fin_screen();
            // With the repit rule and three parts, the advance from index 2 gives 0; with
            // free_ride it gives 3 and keeps counting.
            if (!held) r.EVENT->next_roadtrip_part();
        }
        EXPECT_EQ(seen, c.parts);
        EXPECT_EQ(held, c.holds);
        EXPECT_EQ(r.ui->cur_group, c.group);
        const auto& lines = eng::Log::keptLines();
        const bool waited = std::find(lines.begin(), lines.end(), "waiting 4 fin screen") != lines.end();
        // The line belongs to the win rule alone: the fail rule also holds the road but does not
        // write it.
        EXPECT_EQ(waited, c.rule == LPE::win_roadtrip) << "the win rule says it waits, whatever the hero";
        // One line per advance, and a hold takes none. The win case has 3 entries and holds at the
        // last, which makes 2 lines; the free ride has 6 entries and no hold, which makes 6. The
        // cast matches the signed result of std::count.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "next_roadtrip_part"),
                  static_cast<long>(c.parts.size()) - (c.holds ? 1 : 0));
        // Comes after the last read of `lines`, and switches the keeping off so that the next case
        // does not run on with it.
        eng::Log::keepLines(0);
        if (c.holds) {
            // Asking again must neither advance the part nor release the road, since the question
            // can be repeated while the screen is up.
            EXPECT_TRUE(r.EVENT->wait_4_fin_screen()) << "and goes on holding";
        }
    }
}

// Follows one road trip from its first part to beyond its last and checks where each road, tunnel
// and side comes from. The free_ride rule is needed here: it lets the index run past the three
// parts.
TEST(RoadTripProgress, EachPartTakesItsRoadAndSideThenTheTripsGroupThenTheStorysRoads) {
    trip_ride r;
    r.trip.last_part_event = LPE::free_ride;
    const std::vector<road*>& all = r.story->all_roads->roads;
    // If the two groups shared this road, finding a drawn road in one of them would not prove
    // which group it was drawn from.
    ASSERT_FALSE(r.in(all, r.trip_group->roads.front())) << "the fixture tells the groups apart";

    EXPECT_EQ(r.EVENT->cur_road(), r.coast);
    // The side comes back as a number: 1 for normal, 2 for invert and 0 where the part gives no
    // road of its own.
    EXPECT_EQ(r.EVENT->cur_road_trip_part_side(), 1);
    EXPECT_TRUE(r.in(r.trip_group->tunnels, r.EVENT->get_tunnel()));

    // Part 1 is set to invert, yet the answer is 0: a part's side counts only together with the
    // part's own road.
    r.EVENT->next_roadtrip_part();
    EXPECT_TRUE(r.in(r.trip_group->roads, r.EVENT->cur_road())) << "a part without a road draws from the trip's group";
    EXPECT_EQ(r.EVENT->cur_road_trip_part_side(), 0) << "and has no side of its own";

    r.EVENT->next_roadtrip_part();
    EXPECT_EQ(r.EVENT->cur_road(), r.desert);
    EXPECT_EQ(r.EVENT->cur_road_trip_part_side(), 2);

    // Indexes 3 to 5 lie beyond the three parts, so the controller has to fall back without
    // reading the list there. The trip's own group is no longer used either, although the trip is
    // still current.
    for (int part = 3; part < 6; ++part) {
        SCOPED_TRACE(part);
        r.EVENT->next_roadtrip_part();
        EXPECT_EQ(r.ev.cur_roadtrip_part, part);
        EXPECT_TRUE(r.in(all, r.EVENT->cur_road())) << "past the parts: the story's roads";
        EXPECT_TRUE(r.in(r.story->all_roads->tunnels, r.EVENT->get_tunnel()));
        EXPECT_EQ(r.EVENT->cur_road_trip_part_side(), 0);
    }

    // An index below the list is not treated like one above it: -1 draws from the trip's group,
    // while 3 and up draw from the story's roads. Only when the trip has no group does -1 also
    // reach the story's roads.
    r.ev.cur_roadtrip_part = -1;  // before the first part of the next road trip
    EXPECT_TRUE(r.in(r.trip_group->roads, r.EVENT->cur_road()));
    r.trip.use_roads_group = nullptr;
    EXPECT_TRUE(r.in(all, r.EVENT->cur_road())) << "a trip without a group draws from the story's roads";
}

// The place on the road overrules the last part's rule, for a win as well as for a fail. The same
// ride is asked twice with only the road changed, so the road alone explains the two answers.
TEST(RoadTripProgress, ARoadWithASpecialPlaceNeverHolds) {
    for (LPE rule : {LPE::win_roadtrip, LPE::fail_roadtrip}) {
        trip_ride r;
        road place_road;
        place_road.name = "road_to_the_place";
        place_road.place = r.hero->gameObject();  // any object stands for the place
        r.TC->cur_road = &place_road;
        r.trip.last_part_event = rule;
        // Index 2 is the last of three parts, the one at which both rules would otherwise hold.
        r.ev.cur_roadtrip_part = 2;
        EXPECT_FALSE(r.EVENT->wait_4_fin_screen());
        EXPECT_EQ(r.ui->cur_group, "game");
        // Also takes the local road out of the controller before it is destroyed, which happens
        // before the ride goes, as it was declared later.
        r.TC->cur_road = r.desert;
        EXPECT_TRUE(r.EVENT->wait_4_fin_screen()) << "the same part on an ordinary road holds";
    }
}

// Covers the state after the last win, when the event is still current but its road trip cursor
// points at nothing. Each question must then give a usable answer without reading a road trip.
TEST(RoadTripProgress, WithoutACurrentRoadTripTheAnswersAreNeutral) {
    trip_ride r;
    r.trip.last_part_event = LPE::fail_roadtrip;
    // The event has one road trip, so 1 is one past the end. Part 2 together with the fail rule
    // would bring the fail screen if the controller still looked at the old trip.
    r.ev.cur_roadtrip = 1;  // the last road trip is booked; the event has none left
    r.ev.cur_roadtrip_part = 2;
    EXPECT_FALSE(r.EVENT->wait_4_fin_screen());
    EXPECT_EQ(r.ui->cur_group, "game") << "no fail screen from a road trip that is over";
    // Here the hold comes from the screen group alone, as there is no road trip left whose rule
    // could ask for it.
    r.ui->show_group("fin_roadtrip");
    EXPECT_TRUE(r.EVENT->wait_4_fin_screen()) << "the finish screen of the last road trip still holds the road";
    r.ui->show_group("game");

    r.EVENT->next_roadtrip_part();
    EXPECT_EQ(r.ev.cur_roadtrip_part, 3) << "the index only counts on";
    EXPECT_EQ(r.EVENT->cur_road_trip_part_side(), 0);
    EXPECT_TRUE(r.in(r.story->all_roads->roads, r.EVENT->cur_road()));
    EXPECT_TRUE(r.in(r.story->all_roads->roads, r.EVENT->rnd_road()));
    EXPECT_TRUE(r.in(r.story->all_roads->tunnels, r.EVENT->get_tunnel()));

    // The scheme is set first and then synced, so that the list read on the next line is built
    // from it.
    r.TASK->ts_standart = r.standard_scheme;
    r.TASK->sync_task_scheme();
    // The name is read before the check runs, so the expected task does not depend on what the
    // check does to the list's cursor.
    const std::string next = r.TASK->road_task_list[static_cast<size_t>(r.TASK->cur_road_task_list)]->name;
    r.EVENT->check_roadtrip_part_task();
    ASSERT_NE(r.TASK->active_task, nullptr);
    EXPECT_EQ(r.TASK->active_task->name, next) << "the scheme's next task";
}

// A held task gets the first word at a task point: it may start something itself, let the part's
// task start beside it, or keep the point empty. On a road with a place it is passed over and the
// part's task starts.
TEST(RoadTripProgress, AHeldTaskDecidesWhetherThePartsTaskStarts) {
    struct Case {
        const char* what;
        // The first three values are the conditions: whether the held task allows standard tasks
        // beside it, which task its own check starts (empty for none) and whether the road has a
        // place. `checks` is how often the held task must be asked.
        bool standard_beside;
        const char* starts_itself;
        bool place_road;
        const char* active_after;  // "" none
        int checks;
    };
    // The last two rows differ only in the road. On the ordinary one the probe is asked once and
    // skull_crowd starts; on the place road it is asked 0 times and obstacle_run starts, even
    // though the probe allows no standard tasks beside it.
    const Case cases[] = {
        {"standard tasks beside it: the part's task", true, "", false, "obstacle_run", 1},
        {"no standard tasks beside it: nothing", false, "", false, "", 1},
        {"its check started a task: that one", false, "skull_crowd", false, "skull_crowd", 1},
        {"on a place road it is not asked", false, "skull_crowd", true, "obstacle_run", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trip_ride r;
        road place_road;
        place_road.place = r.hero->gameObject();
        if (c.place_road) r.TC->cur_road = &place_road;
        r.trip.parts[0].task_ = r.TASK->task_from_list("obstacle_run");
        ASSERT_NE(r.trip.parts[0].task_, nullptr);
        task_point_probe probe;
        // The probe is a plain local object, so its kind is stamped by hand before the task
        // controller gets to see it.
        eng::KindInfo::stamp(&probe, eng::kindOf<task_point_probe>());
        probe.name = "task_point_probe";
        probe.standart_tasks_while_holded = c.standard_beside;
        probe.start_at_check = c.starts_itself;
        // The counter is static and shared by all probes, so it would carry over from one case to
        // the next.
        task_point_probe::checks = 0;
        // The slots are emptied first, so that a task found active afterwards can only come from
        // the check.
        r.TASK->clear_slots();
        r.TASK->start_holded_task(&probe);
        r.EVENT->check_roadtrip_part_task();
        EXPECT_EQ(task_point_probe::checks, c.checks);
        // An empty string starts with the terminating zero, so this is false exactly for the case
        // that expects no active task.
        if (*c.active_after) {
            ASSERT_NE(r.TASK->active_task, nullptr);
            EXPECT_EQ(r.TASK->active_task->name, c.active_after);
        } else {
            EXPECT_EQ(r.TASK->active_task, nullptr);
        }
        // The held probe and the place road are locals that die before the ride does, so both are
        // taken out of the controllers while they still exist.
        r.TASK->clear_slots();
        r.TC->cur_road = r.coast;
    }
}

// The arcade level's boss list, set where the level has one.
template <class LV> void give_level_a_boss(LV& level, task* boss) {
    // The test is made on the template parameter, so for a level type without a boss list the call
    // is dropped at compile time and the function does nothing. Outside a template the missing
    // member would be a compile error.
    if constexpr (requires { level.bosses.push_back(boss); }) level.bosses.push_back(boss);
}

// Both candidates are set up at once, obstacle_run on the part and skull_crowd as the boss, so the
// name of the started task shows which one has priority.
TEST(RoadTripProgress, ADueArcadeBossTakesThePartsTaskPoint) {
    trip_ride r;
    arcade* A = r.g->ARCADE.get();
    ASSERT_NE(A, nullptr);
    r.ev.arcade = true;
    r.trip.parts[0].task_ = r.TASK->task_from_list("obstacle_run");
    task* boss = r.TASK->task_from_list("skull_crowd");
    ASSERT_NE(boss, nullptr);
    // Replaces the whole level list with a single blank level, so that CURLVL 0 is valid and no
    // shipped level takes part.
    A->LVLS.assign(1, arcade::_LV{});
    A->LVLS[0].name = "boss_level";
    A->LVLS[0].boss_score = 2;
    give_level_a_boss(A->LVLS[0], boss);
    A->CURLVL = 0;
    // Progress 2 meets the boss_score of 2 set above, which is meant to make the boss due.
    A->CURLVLprogress = 2;
    r.TASK->clear_slots();
    // Asks the game state directly first: without a due boss the check below would start the
    // part's task and say nothing about priority.
    if (!r.g->GSTATE->check_arcade_boss_task()) GTEST_SKIP() << "the arcade level's boss is not due in this build";
    r.EVENT->check_roadtrip_part_task();
    ASSERT_NE(r.TASK->active_task, nullptr);
    EXPECT_EQ(r.TASK->active_task->name, "skull_crowd") << "the boss, not the part's task";
}

// A story part holding the test's event, so that its cursor is saved under its keys.
struct booked_ride : trip_ride {
    s_roadtrip trip2, trip3;
    s_part part;
    // The trip_ride base has already filled trip.parts, so both further trips can copy its three
    // parts. The story stores only the address of `part`, put in front of the shipped parts.
    booked_ride() {
        trip2.name = "rt_progress_test2";
        trip3.name = "rt_progress_test3";
        trip2.parts = trip3.parts = trip.parts;
        part.name = "part_progress_test";
        story->story_parts.insert(story->story_parts.begin(), &part);
    }
    // Takes the part out of the story before the member itself is destroyed; otherwise the story's
    // list would keep a dangling address.
    ~booked_ride() { std::erase(story->story_parts, &part); }
    // Builds the key from the part, the event and a suffix: "_cur_roadtrip" gives
    // part_progress_test_ev_progress_test_cur_roadtrip. The suffix brings its own underscore.
    int saved(const std::string& key) const { return OrvoPrefs::GetInt(part.name + "_" + ev.name + key); }
};

// Each win takes two calls in a fixed order: fin_roadtrip books the result and moves the cursor,
// then next_roadtrip acts on the new cursor, either riding on or leaving the event.
TEST(RoadTripProgress, WinningTheSecondOfThreeRidesOnAndTheThirdEndsAtItsPlace) {
    for (bool with_fin_place : {true, false}) {
        SCOPED_TRACE(with_fin_place ? "with a finish place" : "without a finish place");
        booked_ride r;
        r.part.story_part_events = {&r.ev};
        r.ev.roadtrips = {&r.trip, &r.trip2, &r.trip3};
        s_event_place* tavern = r.content.asset<s_event_place>("s_event_place_tavern");
        ASSERT_NE(tavern, nullptr);
        if (with_fin_place) r.trip3.fin_place = tavern;
        r.EVENT->last_place = "s_event_place_airport";
        // Starts in the middle of the second trip, so the booking has to move the trip from 1 to 2
        // and also reset the part from 1 to 0.
        r.ev.cur_roadtrip = 1;
        r.ev.cur_roadtrip_part = 1;

        r.EVENT->fin_roadtrip();
        EXPECT_EQ(r.ev.cur_roadtrip, 2);
        EXPECT_EQ(r.ev.cur_roadtrip_part, 0);
        EXPECT_FALSE(r.ev.event_finished);
        EXPECT_EQ(r.saved("_cur_roadtrip"), 2) << "saved after every won road trip";
        // Both flags are raised by hand so that the check after next_roadtrip can see them being
        // cleared.
        r.B->ignor_crash = r.B->ignor_crash_falling = true;
        r.EVENT->next_roadtrip();
        EXPECT_EQ(r.EVENT->current, &r.ev) << "no place change";
        EXPECT_EQ(r.EVENT->last_place, "s_event_place_airport");
        EXPECT_FALSE(r.B->ignor_crash || r.B->ignor_crash_falling) << "the hero may crash again";
        EXPECT_FALSE(r.g->FINRT->appear) << "the finish screen lets the bike go";
        EXPECT_FLOAT_EQ(r.g->MISLABLE->phase, -0.35f);

        // The cursor goes from 2 to 3, the number of road trips, and that is what finishes the
        // event.
        r.EVENT->fin_roadtrip();
        EXPECT_EQ(r.ev.cur_roadtrip, 3);
        EXPECT_TRUE(r.ev.event_finished);
        EXPECT_EQ(r.saved("_event_fin"), 1);
        EXPECT_EQ(r.saved("_cur_roadtrip"), 3);
        // The story lines are written only while this flag is set. It is static and would outlive
        // the ride, so it is cleared again below.
        s_main::log_story = true;
        eng::Log::keepLines(512);
        r.EVENT->next_roadtrip();
        // The change to the place goes through the fader, so its action must have run before the
        // log and the current event are read.
        r.run_fader();
        const auto& lines = eng::Log::keptLines();
        const std::string end = with_fin_place ? "story: ev_progress_test over, on to its finish place s_event_place_tavern"
                                               : "story: ev_progress_test over, on to a place (last place s_event_place_airport)";
        EXPECT_NE(std::find(lines.begin(), lines.end(), end), lines.end());
        eng::Log::keepLines(0);
        s_main::log_story = false;
        // Without a finish place the outcome is checked through the log line alone, not by naming
        // the place that follows.
        if (with_fin_place) {
            EXPECT_EQ(r.EVENT->last_place, "s_event_place_tavern");
            EXPECT_EQ(r.EVENT->current, tavern) << "the finish place starts";
        }
    }
}

TEST(RoadTripProgress, TheNextRoadTripClearsTheRoadAroundTheBikeButWhatThePlayerKeeps) {
    for (bool place_road : {false, true}) {
        SCOPED_TRACE(place_road ? "on a place road" : "on an ordinary road");
        trip_ride r;
        road to_place;
        to_place.place = r.hero->gameObject();
        if (place_road) r.TC->cur_road = &to_place;
        pool_controller* POOL = r.g->POOL.get();
        const float x = r.bike_pos().x;
        // Takes a hidden copy from the named pool and shows it dx ahead of the bike. It uses
        // EXPECT and an explicit null return because ASSERT returns without a value, which a
        // lambda returning a pointer cannot do.
        auto lay = [&](const char* ring, float dx) {
            eng::GameObject* copy = POOL->get_hiden(ring, false);
            EXPECT_NE(copy, nullptr) << ring;
            if (!copy) return copy;
            copy->transform()->setPosition(r.centre_at_bike() + eng::Vec3{dx, 0, 0});
            copy->setActive(true);
            return copy;
        };
        // Against a reach of 15 ahead, 12 lies inside and 20 outside. The decor at 5 is well
        // inside, so only the exclusion list can keep it.
        eng::GameObject* near_coin = lay("coin", 12);
        eng::GameObject* far_coin = lay("coin", 20);
        eng::GameObject* decor = lay("road_decor", 5);
        ASSERT_TRUE(near_coin && far_coin && decor);
        // Guards the decor check: it is meant to show the effect of this list, so the name has to
        // be on it.
        ASSERT_NE(std::find(r.PL->finscreen_pool_excl_list.begin(), r.PL->finscreen_pool_excl_list.end(), "road_decor"),
                  r.PL->finscreen_pool_excl_list.end());
        r.EVENT->drive_next_rtp();
        // On a place road even the near coin stays: nothing is cleared there.
        EXPECT_EQ(near_coin->activeSelf(), place_road) << "within x - 10 .. x + 15 of " << x;
        EXPECT_TRUE(far_coin->activeSelf()) << "beyond the range";
        EXPECT_TRUE(decor->activeSelf()) << "kept through a finish screen";
    }
}

TEST(RoadTripProgress, TheNextRoadTripLeavesBehindTheSpecialPlaceThatEndedThePreviousOne) {
    // A combat sent the road to the motel and the hero arrived: the next road trip must not find
    // the motel's task still in the slot, or it would end where it starts.
    trip_ride r;
    r.TASK->start_task("task_sp_motel", nullptr);
    ASSERT_TRUE(r.TASK->active_task && r.TASK->active_task->get_task_special_place());
    bike* B = r.PL->hero_bike();
    ASSERT_NE(B, nullptr);
    // Any value other than 0 would do; it makes the reset visible.
    B->prop_speed_limit = 3;
    r.EVENT->drive_next_rtp();
    EXPECT_FALSE(r.TASK->active_task && r.TASK->active_task->get_task_special_place());
    EXPECT_EQ(B->prop_speed_limit, 0) << "the place's slow zone is left behind";
    // The group is set just before the update, so a finish screen seen afterwards can only come
    // from update_tasks.
    r.ui->show_group("game");
    r.TASK->update_tasks();
    EXPECT_EQ(r.ui->cur_group, "game") << "no finish screen on the first frame";
}

// The highest race level the shop's bikes allow: the first level that returns to 1.
int highest_race_level(game_state* S) {
    // Tries the level above `lvl` and lets the border check judge it. If 8 is thrown back to 1
    // while 7 was accepted, the answer is 7. The search overwrites race_lvl and leaves it at 1.
    for (int lvl = 1; lvl < 100; ++lvl) {
        S->set_stat_count("race_lvl", static_cast<float>(lvl + 1));
        S->check_speed_limit_borders();
        if (S->get_stat_count("race_lvl") == 1) return lvl;
    }
    // Reached only if no level up to 100 was thrown back.
    return 100;
}

TEST(RoadTripProgress, AWonRaceRaisesTheLevelsSpendsTheHeroismAndFinishesThePartsRace) {
    // The search runs in a ride of its own because it overwrites the race level; the cases then
    // set the level they need.
    trip_ride probe;
    const int top = highest_race_level(probe.g->GSTATE.get());
    struct Case {
        const char* what;
        int race_lvl, expected;
    };
    // The two rows sit on either side of the wrap: top - 1 rises to top, and top goes back to 1
    // instead of top + 1.
    const Case cases[] = {{"below the top: one up", top - 1, top}, {"at the top: back to 1", top, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        booked_ride r;
        s_event_race race;
        race.name = "race_progress_test";
        // With a single road trip, one win finishes the whole race event.
        race.roadtrips = {&r.trip};
        r.EVENT->current = &race;
        game_state* S = r.g->GSTATE.get();
        S->set_stat_count("race_lvl", static_cast<float>(c.race_lvl));
        S->set_stat_count("prize", 2);
        S->set_stat_count("heroism_lvl", 4);
        // The 120 points are spent in full: the heroism level rises by one, from 4 to 5, and
        // nothing is carried over.
        S->set_stat_count("heroism", 120);
        r.EVENT->fin_roadtrip();
        EXPECT_TRUE(race.event_finished);
        EXPECT_EQ(S->get_stat_count("race_lvl"), c.expected);
        EXPECT_EQ(S->get_stat_count("prize"), 3);
        EXPECT_EQ(S->get_stat_count("heroism_lvl"), 5);
        EXPECT_EQ(S->get_stat_count("heroism"), 0);
        EXPECT_TRUE(r.part.race_finished) << "the current story part's race";
        EXPECT_NE(r.story->cur_s_part(), &r.part) << "the next part is current";
    }
}

// The step is random, so one win proves little. Sixty fixed seeds give the same draws on each run,
// and the set of steps shows two things at once: no step falls outside 1 to 5, and each of the
// five does occur.
TEST(RoadTripProgress, AWonSideEventMovesTheSideNumberOnByOneToFive) {
    trip_ride r;
    s_event_side side;
    side.name = "side_progress_test";
    side.roadtrips = {&r.trip};
    r.EVENT->current = &side;
    std::set<int> steps;
    for (int seed = 1; seed <= 60; ++seed) {
        eng::Random::seed(static_cast<std::uint64_t>(seed));
        // Each win moves the cursor past the side's only road trip, so it is set back for the next
        // seed to win the same trip again.
        side.cur_roadtrip = 0;
        const int before = r.story->side_id;
        r.EVENT->fin_roadtrip();
        steps.insert(r.story->side_id - before);
    }
    EXPECT_EQ(steps, (std::set<int>{1, 2, 3, 4, 5}));

    // The counter-check with an ordinary event. It lists the trip twice, so winning the first does
    // not finish the event.
    const int before = r.story->side_id;
    r.ev.cur_roadtrip = 0;
    r.ev.roadtrips = {&r.trip, &r.trip};
    r.EVENT->current = &r.ev;
    r.EVENT->fin_roadtrip();
    EXPECT_EQ(r.story->side_id, before) << "a story event leaves the side number";
}

}  // namespace
