// The race on the ride: the grid, the countdown, the racers' leash, the hero's place, the laps at
// the tribune and the finish or fail screen; and what the race does without what it needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/s_event_race.h"
#include "game/tasks/task_controller.h"
#include "game/tasks/task_racing.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_game.h"
#include "game/ui/nui_infopart.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

namespace {

using eng::Vec3;

// The shipped race event made the running event, its race task started in the held slot as the
// event's start does (on the ride world's straight road).
struct race_ride : ride_testing::ride_world {
    task_controller* TASK = g->TASK.get();
    event_controller* EV = g->EVENT.get();
    message* M = g->MESSAGE.get();
    s_event_race* race = content.asset<s_event_race>("race_countryside");

    race_ride() {
        EXPECT_NE(race, nullptr);
        TASK->clear_slots();
        EV->current = race;
        race->cur_roadtrip_part = 0;
    }
    ~race_ride() {
        EV->current = nullptr;
        TASK->clear_slots();
    }
    task_racing* start() {
        race->special_start_event();
        return TASK->holded_task ? TASK->holded_task->get_task_racing() : nullptr;
    }
    // Steps until the race is under way (the countdown is over).
    void countdown(task_racing* t, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < 1000 && t->start_timer < 99; ++i) step(1, dt);
    }
    static float x(const eng::Component* c) { return c->transform()->position().x; }
    static void set_x(eng::Component* c, float x) {
        Vec3 p = c->transform()->position();
        p.x = x;
        c->transform()->setPosition(p);
    }
    // The hero passes the tribune on the race's start road with the road held, as on each lap.
    void pass_tribune(task_racing* t) {
        race->cur_roadtrip_part = 0;
        BLD->force_hold_road = true;
        t->tribune->transform()->setPosition(B->transform()->position() + Vec3{1, 0, 0});
        step();
    }
    std::string message_text() const { return M && M->TXT ? M->TXT->text : std::string(); }
};

TEST(task_racing, lays_the_grid_with_the_hero_in_the_back_row_and_the_tribune_ahead) {
    race_ride r;
    const float end_x = r.BLD->road_pos_x();
    task_racing* t = r.start();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->_laps, r.race->total_laps);
    ASSERT_EQ(t->racers.size(), 3u);
    ASSERT_EQ(t->order.size(), 4u);
    EXPECT_EQ(t->order[0].get(), r.B);  // the hero's bike entered first
    ASSERT_TRUE(t->tribune);
    EXPECT_TRUE(t->tribune->activeSelf());
    EXPECT_NEAR(r.x(t->tribune->transform()), end_x - 20, 1e-3);
    // The hero stands in the back row, 4 behind the tribune; two racers 2 behind it, one beside him.
    EXPECT_NEAR(r.x(r.B), end_x - 24, 1e-3);
    std::vector<float> xs;
    for (const auto& R : t->racers) xs.push_back(r.x(R->BIKE.get()));
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], end_x - 24, 1e-3);
    EXPECT_NEAR(xs[1], end_x - 22, 1e-3);
    EXPECT_NEAR(xs[2], end_x - 22, 1e-3);
    for (const auto& R : t->racers) {
        bike* RB = R->BIKE.get();
        EXPECT_TRUE(RB->ignor_crash);
        EXPECT_FALSE(RB->ignor_crash_falling);
        EXPECT_EQ(R->gameObject()->name.find("(Clone)"), std::string::npos);
        // Each racer's living object is in the enemy list once.
        EXPECT_EQ(std::count_if(r.PL->ene_objs.begin(), r.PL->ene_objs.end(), [&](const auto& o) { return o.get() == R->OBJ.get(); }), 1);
    }
    ASSERT_TRUE(t->racey);
    EXPECT_NEAR(r.x(t->racey->transform()), end_x - 21, 1e-3);
    // Riding off the grid counts no lap: the road is not held yet.
    EXPECT_FALSE(r.BLD->force_hold_road);
    EXPECT_EQ(r.BLD->on_road, 7);
    EXPECT_EQ(r.g->NUI->cur_group, "");
}

TEST(task_racing, runs_without_what_is_missing) {
    {
        // No race event: nothing is prepared and nothing runs.
        race_ride r;
        r.EV->current = nullptr;
        r.TASK->start_holded_task("racing");
        task_racing* t = r.TASK->holded_task->get_task_racing();
        EXPECT_EQ(t->_laps, -1);
        EXPECT_TRUE(t->racers.empty());
        r.step(400, 0.02f);
        EXPECT_FALSE(r.B->start_ride);
        EXPECT_EQ(t->start_timer, 0);
    }
    {
        // A missing opponent and a race of no laps: the race runs with two racers and rides one lap.
        race_ride r;
        r.race->standart_opponents.pop_back();
        r.race->total_laps = 0;
        task_racing* t = r.start();
        EXPECT_EQ(t->racers.size(), 2u);
        EXPECT_EQ(t->order.size(), 3u);
        EXPECT_EQ(t->_laps, 1);
        r.countdown(t);
        r.pass_tribune(t);
        EXPECT_GT(t->fin_timer, 0);
    }
}

TEST(task_racing, counts_down_each_mark_once_and_starts_everyone_at_four_seconds) {
    race_ride r;
    task_racing* t = r.start();
    ASSERT_NE(t, nullptr);
    // Steps of 0.25 s land exactly on every mark.
    std::vector<std::string> shown;
    bool hero_rode_early = false;
    // The hero stands through the countdown, but a press would start nothing: no "tap to play".
    nui_game* hud = r.g->NUIgame.get();
    bool prompt_shown = false;
    while (t->start_timer < 99 && shown.size() < 20) {
        r.M->current = nullptr;
        const float before = t->start_timer;
        r.step(1, 0.25f);
        if (r.M->current) shown.push_back(r.M->current->name);
        if (before + 0.25f < 4 && r.B->start_ride) hero_rode_early = true;
        if (hud && hud->tap2play && hud->tap2play->activeSelf()) prompt_shown = true;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"race_prepare_3", "race_prepare_2", "race_prepare_1", "race_prepare_go"}));
    EXPECT_FALSE(hero_rode_early);
    ASSERT_TRUE(hud && hud->tap2play);
    EXPECT_FALSE(prompt_shown);
    EXPECT_TRUE(r.B->start_ride);
    EXPECT_EQ(t->start_timer, 100);
    EXPECT_EQ(r.g->NUI->cur_group, "game");
    EXPECT_EQ(r.PL->standart_game_fov, 70);
    for (const auto& R : t->racers) {
        EXPECT_TRUE(R->BIKE->start_ride);
        EXPECT_TRUE(R->BIKE->autopilot);
    }
}

TEST(task_racing, the_green_go_leaves_the_road_a_second_after_the_start) {
    race_ride r;
    task_racing* t = r.start();
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 1000 && !r.B->start_ride; ++i) r.step();
    ASSERT_NE(r.M->current, nullptr);
    ASSERT_EQ(r.M->current->name, "race_prepare_go");
    r.step(30);
    EXPECT_TRUE(r.M->on_screen()) << "GO! stands for its moment";
    r.step(45);
    EXPECT_FALSE(r.M->on_screen()) << "and is gone well before the first lap is over";
}

TEST(task_racing, keeps_racers_on_a_leash_and_floats_the_heros_place) {
    race_ride r;
    task_racing* t = r.start();
    r.countdown(t);
    biker* front = t->racers[0].get();
    biker* back = t->racers[1].get();
    r.set_x(front->BIKE.get(), r.x(r.B) + 35);
    r.set_x(back->BIKE.get(), r.x(r.B) - 25);
    r.step();
    EXPECT_NEAR(r.x(front->BIKE.get()) - r.x(r.B), 30, 0.5f);
    EXPECT_NEAR(r.x(back->BIKE.get()) - r.x(r.B), -20, 0.5f);

    // Places: the hero third overtakes one bike (green), then is overtaken from first (red);
    // an unchanged place floats nothing.
    nui_controller* ui = r.g->NUIcontroller.get();
    // The info text a ranking floats, or none: every text is cleared before it.
    auto rank = [&](float a, float b, float c) -> nui_infopart* {
        for (auto& part : ui->info_parts)
            if (part && part->TXT) part->TXT->text.clear();
        r.set_x(t->racers[0]->BIKE.get(), r.x(r.B) + a);
        r.set_x(t->racers[1]->BIKE.get(), r.x(r.B) + b);
        r.set_x(t->racers[2]->BIKE.get(), r.x(r.B) + c);
        t->update_order();
        for (auto& part : ui->info_parts)
            if (part && part->TXT && !part->TXT->text.empty()) return part.get();
        return nullptr;
    };
    rank(5, 4, -3);  // third
    nui_infopart* up = rank(5, -4, -3);  // second
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->TXT->text, "2<size=30>/4</size>");
    EXPECT_EQ(up->TXT->color, ui->info_green);
    rank(-5, -4, -3);  // first
    nui_infopart* down = rank(5, -4, -3);  // second again
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->TXT->text, "2<size=30>/4</size>");
    EXPECT_EQ(down->TXT->color, ui->info_red);
    EXPECT_EQ(rank(6, -4, -3), nullptr);  // still second
}

TEST(task_racing, counts_three_laps_and_a_win_raises_the_finish_screen) {
    race_ride r;
    r.race->total_laps = 3;
    task_racing* t = r.start();
    r.countdown(t);
    for (const auto& R : t->racers) r.set_x(R->BIKE.get(), r.x(r.B) - 10);
    r.pass_tribune(t);
    EXPECT_FALSE(r.BLD->force_hold_road);
    EXPECT_EQ(r.M->current->name, "racing_laps_info");
    EXPECT_NE(r.message_text().find("1/3"), std::string::npos) << r.message_text();
    r.step(30);
    // Passing the tribune off the start road counts nothing.
    r.race->cur_roadtrip_part = 1;
    r.BLD->force_hold_road = true;
    t->tribune->transform()->setPosition(r.B->transform()->position() + Vec3{1, 0, 0});
    r.step();
    EXPECT_EQ(t->_laps, 2);
    r.pass_tribune(t);
    EXPECT_NE(r.message_text().find("2/3"), std::string::npos) << r.message_text();
    r.step(30);
    r.pass_tribune(t);
    EXPECT_EQ(r.M->current->name, "race_finish");
    EXPECT_EQ(t->_laps, 0);
    EXPECT_TRUE(t->win);
    EXPECT_FALSE(r.B->start_ride);
    r.step(150);
    EXPECT_EQ(t->fin_timer, 5);
    EXPECT_EQ(r.g->NUI->cur_group, "fin_roadtrip");
}

TEST(task_racing, a_racer_ahead_on_the_last_lap_stops_at_the_line_and_the_hero_fails) {
    race_ride r;
    r.race->total_laps = 1;
    task_racing* t = r.start();
    r.countdown(t);
    biker* leader = t->racers[0].get();
    bike* LB = leader->BIKE.get();
    // The tribune 10 ahead of the hero; the leader just past it, the road held.
    r.race->cur_roadtrip_part = 0;
    r.BLD->force_hold_road = true;
    t->tribune->transform()->setPosition(r.B->transform()->position() + Vec3{10, 0, 0});
    r.set_x(LB, r.x(t->tribune->transform()) + 1);
    for (std::size_t i = 1; i < t->racers.size(); ++i) r.set_x(t->racers[i]->BIKE.get(), r.x(r.B) - 10);
    r.step();
    EXPECT_FALSE(LB->start_ride);
    EXPECT_FALSE(LB->autopilot);
    r.step(5);
    r.pass_tribune(t);
    EXPECT_GT(t->fin_timer, 0);
    EXPECT_FALSE(t->win);
    r.step(60 * 2);
    EXPECT_NE(r.g->NUI->cur_group, "fail_roadtrip");
    r.step(60 * 2);
    EXPECT_EQ(r.g->NUI->cur_group, "fail_roadtrip");
}

}  // namespace

TEST(task_racing, a_press_during_the_finish_keeps_the_finish_screen) {
    // A tap on the screen while the finish plays starts the hero's bike again; the finish's first
    // steps (among them hiding every screen group) run once, so the finish screen still comes and
    // stays.
    race_ride r;
    r.race->total_laps = 1;
    task_racing* t = r.start();
    r.countdown(t);
    for (const auto& R : t->racers) r.set_x(R->BIKE.get(), r.x(r.B) - 10);
    r.pass_tribune(t);
    ASSERT_TRUE(t->win);
    for (int i = 0; i < 4; ++i) {
        r.press(1, 2);
        r.step(60);
    }
    EXPECT_EQ(t->fin_timer, 5);
    EXPECT_EQ(r.g->NUI->cur_group, "fin_roadtrip");
    r.press(1, 2);
    r.step(5);
    EXPECT_EQ(r.g->NUI->cur_group, "fin_roadtrip") << "a press on the finish screen does not hide it";
}
