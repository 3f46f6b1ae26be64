// The story's goals: every win and fail event the shipped road trips name has a reporter; a jeep
// killed wins its road trip (once the hostage it threw is caught) and a living jeep driving off
// loses it; a hostage falling uncaught and a knock-off with no second chance report their losses;
// the finish place reached reports its arrival; the ride's skulls and close calls report their
// counts; a restart after a loss meets the road trip's tasks again; and every lost heart is logged
// with its cause.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/pool_controller.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/enemies/ene_jeep.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/game_event_reporters.h"
#include "game/story/player_achives_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_event_place.h"
#include "game/story/s_main.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/actions/enemy_entry_actions.h"
#include "game/tasks/actions/road_item_actions.h"
#include "game/tasks/actions/task_actions.h"
#include "game/tasks/g_event.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "game/ui/nui.h"
#include "game/world/obj.h"
#include "tests/game/tasks/combat_world.h"

namespace {

// The combat fixture riding an event of our own with one road trip whose goals each test names.
struct goals_world : task_testing::combat_world {
    nui* ui = g->NUI.get();
    event_controller* EC = g->EVENT.get();
    s_event event;
    s_roadtrip trip;
    std::vector<std::unique_ptr<g_event>> events;

    goals_world() {
        event.name = "ev_goals";
        trip.name = "rt_goals";
        event.roadtrips = {&trip};
        EC->current = &event;
        ui->show_group("game");
        eng::Log::keepLines(400);
        s_main::log_story = true;
    }
    ~goals_world() {
        EC->current = nullptr;
        eng::Log::keepLines(0);
        s_main::log_story = false;
    }
    g_event* ev(std::string_view name) {
        events.push_back(std::make_unique<g_event>());
        events.back()->name = std::string(name);
        return events.back().get();
    }
    bool logged(const std::string& text) const {
        const auto& lines = eng::Log::keptLines();
        return std::ranges::any_of(lines, [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    // A pooled jeep with `life`, held by a running combat under the record name "jeep".
    ene_jeep* jeep_in_fight(int life) {
        eng::GameObject* go = g->POOL->get("ene_jeep");
        ene_jeep* j = go ? go->getComponent<ene_jeep>() : nullptr;
        if (!j) return nullptr;
        j->prepare_add(life, 10);
        task_combat* C = combat("jeep_fight");
        add(phase(C), make<CA_test_wait>("idle"));
        TASK->start_task("jeep_fight");
        task_combat::_npc rec;
        rec.name = "jeep";
        rec.NPC = j;
        active()->NPCS.push_back(rec);
        return j;
    }
};

}  // namespace

TEST(StoryGoals, TheReporterTableAnswersForWholeNamesPrefixesAndPlaces) {
    const std::vector<std::string> places = {"s_event_place_tavern", "s_event_place_airport"};
    struct row {
        const char* name;
        bool reported;
    };
    for (const row& r : {row{"ge_jeep_killed", true}, row{"ge_boss_killed", true}, row{"ge_hero_crashed", true},
                         row{"ge_jeep_got_away", true}, row{"ge_hostage_lost", true}, row{"ge_reach_tavern", true},
                         row{"ge_reach_airport", true}, row{"ge_reach_motel", false}, row{"ge_skulls10", true},
                         row{"ge_close_calls20", true}, row{"ge_skulls", false}, row{"ch_taken_airbox_coins", true},
                         row{"ch_hero_damage", true}, row{"ge_time_out", false}, row{"", false}})
        EXPECT_EQ(game_events::reported(r.name, places), r.reported) << r.name;
    EXPECT_EQ(game_events::reach_event("s_event_place_tavern"), "ge_reach_tavern");
    EXPECT_EQ(game_events::reach_event("tavern"), "");
    EXPECT_EQ(game_events::reach_event("s_event_place_"), "");
    // Written into a kept text: a place replaces what it held, a name of no place empties it.
    std::string kept = "ge_reach_somewhere_far_away";
    game_events::reach_event("s_event_place_inn", kept);
    EXPECT_EQ(kept, "ge_reach_inn");
    game_events::reach_event("tavern", kept);
    EXPECT_EQ(kept, "");
}

TEST(StoryGoals, EveryWinAndFailEventOfTheShippedStoryHasAReporterAndCanComeAbout) {
    ride_testing::ride_world r;
    const std::vector<std::string> lines = game_events::unreported_trip_events(r.content);
    EXPECT_TRUE(lines.empty()) << (lines.empty() ? std::string() : lines.front());
    // and every road trip's win can come about on its parts (the escort to the airport is won there).
    const std::vector<std::string> unwinnable = game_events::unwinnable_trips(r.content);
    EXPECT_TRUE(unwinnable.empty()) << (unwinnable.empty() ? std::string() : unwinnable.front());
}

// A combat lost for want of a box lays boxes on the road for the hero before it tests: the patrol
// once lost every ride its scheme drew it in, its only boxes on car roofs a player had to jump.
TEST(StoryGoals, EveryShippedCombatLostWithoutABoxLaysBoxesForTheHeroBeforeItsTest) {
    ride_testing::ride_world r;
    int box_tests = 0;
    for (const task_combat* C : r.content.assetsOf<task_combat>()) {
        int boxes_laid = 0;
        for (const auto& phase : C->combat_phases)
            for (const auto& act : phase.MAIN_POOL) {
                if (dynamic_cast<const CA_add_item_line*>(act.CAS) ||
                    (dynamic_cast<const CA_add_item*>(act.CAS) && CA_add_item::road_mode(act.STR1)))
                    ++boxes_laid;
                if (dynamic_cast<const CA_check_lose*>(act.CAS) && act.STR1.rfind("no_item_catched", 0) == 0) {
                    ++box_tests;
                    EXPECT_GE(boxes_laid, 2) << C->name << ": a box test with fewer than two box lines before it";
                }
            }
    }
    EXPECT_GT(box_tests, 0) << "no shipped combat tests for a box";
}

TEST(StoryGoals, AJeepKilledWinsTheRoadTripAndALivingJeepDrivingOffLosesIt) {
    {
        goals_world w;
        w.trip.win_by_event = w.ev(game_events::jeep_killed);
        w.trip.fail_by_events = {w.ev(game_events::jeep_got_away)};
        ene_jeep* j = w.jeep_in_fight(2);
        ASSERT_NE(j, nullptr);
        j->OBJ->change_life(-2, "test");
        EXPECT_EQ(w.ui->cur_group, "fin_roadtrip");
        EXPECT_TRUE(w.logged("game event ge_jeep_killed wins the road trip rt_goals"));
    }
    {
        goals_world w;
        w.trip.win_by_event = w.ev(game_events::jeep_killed);
        w.trip.fail_by_events = {w.ev(game_events::jeep_got_away)};
        ASSERT_NE(w.jeep_in_fight(3), nullptr);
        CA_remove_front leave;
        task_combat::combat_action act;
        act.STR1 = "jeep";
        act.BOOL1 = true;
        leave.action_start(act);
        EXPECT_EQ(w.ui->cur_group, "fail_roadtrip");
        EXPECT_TRUE(w.logged("game event ge_jeep_got_away loses the road trip rt_goals"));
    }
}

TEST(StoryGoals, AJeepWreckedWithItsHostageInTheAirWinsWhenHeIsCaughtAndLosesWhenHeFalls) {
    for (const bool caught : {true, false}) {
        SCOPED_TRACE(caught ? "caught" : "fallen");
        goals_world w;
        w.trip.win_by_event = w.ev(game_events::jeep_killed);
        w.trip.fail_by_events = {w.ev(game_events::hostage_lost)};
        w.press(1);
        w.step(20);
        ene_jeep* j = w.jeep_in_fight(2);
        ASSERT_NE(j, nullptr);
        j->add_host(w.content.findTemplate("hostage_rider"));
        ASSERT_NE(j->hostage.get(), nullptr);
        j->OBJ->change_life(-2, "test");
        biker* hostage = w.PL->falling_biker.get();
        ASSERT_NE(hostage, nullptr) << "thrown to the hero";
        EXPECT_EQ(w.ui->cur_group, "game") << "the wreck alone does not end the road trip";
        EXPECT_TRUE(w.logged("game event ge_jeep_killed waits: ene_jeep killed, its hostage hostage_rider in the air"));
        if (caught) {
            // Late in his flight, level with the riding hero.
            hostage->hero_catching = 3.4f;
            hostage->transform()->setPosition(w.hero->transform()->position() + eng::Vec3{0.2f, 1, 0});
            hostage->control_hero_catching();
            EXPECT_EQ(hostage->BACKBIKE.get(), w.B);
            EXPECT_EQ(w.ui->cur_group, "fin_roadtrip");
            EXPECT_TRUE(w.logged("game event ge_jeep_killed wins the road trip rt_goals"));
        } else {
            w.B->KILL(false);  // the hero's bike crashed: nobody rides under him
            for (int i = 0; i < 400 && w.PL->falling_biker; ++i) w.step();
            EXPECT_EQ(w.ui->cur_group, "fail_roadtrip");
            EXPECT_TRUE(w.logged("game event ge_hostage_lost loses the road trip rt_goals"));
            EXPECT_TRUE(w.logged("fail screen: -FAILURE-, The road trip is lost: the hostage fell")) << "the cause named";
            EXPECT_FALSE(w.logged("wins the road trip"));
        }
        EXPECT_TRUE(hostage->catch_event.empty()) << "settled once";
    }
}

TEST(StoryGoals, AKnockOffWithNoSecondChanceReportsTheCrashAndEndsOnTheFailScreen) {
    goals_world w;
    w.trip.extralife_enable = false;
    w.trip.fail_by_events = {w.ev(game_events::hero_crashed)};
    w.ui->show_group("back_to_bike_ads");
    EXPECT_EQ(w.ui->cur_group, "fail_roadtrip");
    EXPECT_TRUE(w.logged("game event ge_hero_crashed loses the road trip rt_goals"));
}

TEST(StoryGoals, TheLastPartRiddenToTheFinishPlaceReportsTheArrival) {
    goals_world w;
    s_event_place tavern;
    tavern.name = "s_event_place_tavern";
    w.trip.fin_place = &tavern;
    w.trip.parts.resize(1);
    // The arrival is the win; it is also reported when another goal is the win.
    w.trip.win_by_event = w.ev("ge_reach_tavern");
    w.event.cur_roadtrip_part = 0;
    EXPECT_TRUE(w.EC->wait_4_fin_screen());
    EXPECT_EQ(w.ui->cur_group, "fin_roadtrip");
    EXPECT_TRUE(w.logged("game event ge_reach_tavern wins the road trip rt_goals"));
}

TEST(StoryGoals, TheRidesSkullsAndCloseCallsReportTheirCountsFromTheRideReset) {
    goals_world w;
    w.trip.win_by_event = w.ev("ge_skulls3");
    player_achives_controller* pac = w.PL->PAC.get();
    ASSERT_NE(pac, nullptr);
    pac->skull_hit();
    pac->skull_hit();
    EXPECT_EQ(w.ui->cur_group, "game");
    pac->skull_hit();
    EXPECT_EQ(w.ui->cur_group, "fin_roadtrip");
    EXPECT_EQ(pac->ride_skulls, 3);
    w.PL->reset_game("test", false);
    EXPECT_EQ(pac->ride_skulls, 0);
    EXPECT_EQ(pac->ride_close_calls, 0);
}

TEST(StoryGoals, ARestartMeetsTheRoadTripsTasksAgainAndANewStartDealsAfresh) {
    goals_world w;
    task_controller* T = w.TASK;
    task* a = w.make<task_recorder>("t_a");
    task* b = w.make<task_recorder>("t_b");
    T->road_task_list = {a, b, a};
    T->cur_road_task_list = 1;
    T->keep_roadtrip_tasks(&w.trip);
    T->road_task_list = {b};
    T->cur_road_task_list = 0;
    s_roadtrip other;
    EXPECT_FALSE(T->replay_roadtrip_tasks(&other));
    EXPECT_FALSE(T->replay_roadtrip_tasks(nullptr));
    EXPECT_EQ(T->road_task_list, std::vector<task*>{b});
    EXPECT_TRUE(T->replay_roadtrip_tasks(&w.trip));
    EXPECT_EQ(T->road_task_list, (std::vector<task*>{a, b, a}));
    EXPECT_EQ(T->cur_road_task_list, 1);
}

TEST(StoryGoals, EveryLostHeartIsLoggedWithItsCause) {
    goals_world w;
    obj* o = w.hero->OBJ.get();
    ASSERT_NE(o, nullptr);
    o->set_max_life();
    o->culldown = 0;
    if (game_state* gs = G::get(&G::GSTATE); gs && gs->player_perks_shield) gs->player_perks_shield->perk_greater = 0;
    ASSERT_TRUE(o->change_life(-1, "king_foot"));
    EXPECT_TRUE(w.logged("hero: loses 1 life to king_foot"));
}
