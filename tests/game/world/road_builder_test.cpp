// The road builder: when a part is built, the section countdown and its holds, the ride reset
// with its pre-build, the coin ring and the world-origin postponement.
#include <gtest/gtest.h>

#include "game/core/property.h"
#include "game/player/bike.h"
#include "game/world/coin.h"
#include "game/story/s_event_race.h"
#include "game/world/tonnel_top_holder.h"
#include "game/story/s_event_place.h"
#include "tests/game/world/road_world.h"

namespace {

using road_testing::road_world;

using race_event = s_event_race;
using place_event = s_event_place;

// check_road builds at most one part per call, and only when the ride is less than 75 behind the
// road end, or less than 55 in reverse mode.
TEST(RoadBuilder, BuildsOnlyWhenTheRideIsCloseEnoughToTheRoadEnd) {
    struct Case {
        bool reverse;
        float behind;
        bool builds;
    };
    // Each limit is tried from outside, exactly on it and 1 inside; the exact value does not
    // build.
    for (Case c : {Case{false, 80, false}, Case{false, 75, false}, Case{false, 74, true}, Case{true, 60, false},
                   Case{true, 55, false}, Case{true, 54, true}}) {
        road_world w;
        w.PL->reverse_ride_mode = c.reverse;
        w.hero_at(w.B->road_pos.x - c.behind);
        const float end = w.B->road_pos.x;
        const int countdown = w.B->on_road;
        w.B->check_road();
        EXPECT_EQ(w.B->road_pos.x > end, c.builds) << "reverse " << c.reverse << ", " << c.behind << " behind";
        EXPECT_EQ(w.B->on_road, c.builds ? countdown - 1 : countdown) << "nothing changes when nothing is built";
    }
}

TEST(RoadBuilder, TheHeroIsTheReferenceWhenThereIsOneElseTheCamera) {
    road_world w;
    w.cam->setPosition({w.B->road_pos.x - 10, 0, 0});
    // 100 behind is over the limit of 75 while the camera at 10 would be well inside it, so a
    // build here would mean the camera was used.
    w.hero_at(w.B->road_pos.x - 100);
    const float end = w.B->road_pos.x;
    w.B->check_road();
    EXPECT_EQ(w.B->road_pos.x, end) << "a hero far behind holds the road although the camera is close";
}

TEST(RoadBuilder, ALiveHolderObjectStopsBuilding) {
    road_world w;
    eng::GameObject* holder = w.t.world().createObject("holder");
    w.B->build_road_holder = holder;
    const float end = w.B->road_pos.x;
    w.build(1);
    EXPECT_EQ(w.B->road_pos.x, end);
    // build_road_holder is not cleared by the test. The builder must notice by itself that the
    // object is gone, or the road would stop for good.
    w.t.world().destroy(holder);
    w.build(1);
    EXPECT_EQ(w.B->road_pos.x, end + 10) << "a destroyed holder holds nothing";
}

TEST(RoadBuilder, ARoadWithAPlaceEndsAtItAndTheCountdownRunsDownToItsFloor) {
    road_world w;
    w.TC->cur_road = w.road_named("road_place");
    // The call that takes the countdown from 16 to 15 reaches the place point, so it puts down the
    // place instead of a road part.
    w.B->on_road = 16;
    const eng::Vec3 end = w.B->road_pos;
    w.build(1);
    EXPECT_EQ(w.B->on_road, 15);
    EXPECT_EQ(w.B->road_pos.x, end.x) << "no part at the place point";
    EXPECT_EQ(w.pool->get_active_count("place_motel"), 0) << "the place has no ring";
    // The place is found in the temp pool, not under a ring of its own name.
    ASSERT_EQ(w.pool->temp_pool.size(), 1u);
    eng::GameObject* place = w.pool->temp_pool[0].get();
    EXPECT_TRUE(place->activeSelf());
    EXPECT_EQ(place->transform()->position(), end) << "shown at the road end";
    w.build(3);
    EXPECT_EQ(w.B->on_road, 12);
    EXPECT_EQ(w.B->road_pos.x, end.x) << "no part after the place either";
    // One call takes it to -10000 and the other two leave it there, so a long stay at a place
    // cannot run the number down without end.
    w.B->on_road = -9999;
    w.build(3);
    EXPECT_EQ(w.B->on_road, -10000) << "the countdown stays at its floor";
}

// Each of the three holds must work alone, so every round sets just one of them in a new world.
TEST(RoadBuilder, HeldRoadsKeepTheCountdownAtOneAndKeepGrowing) {
    enum Hold { flag, debug_switch, hold_list };
    for (Hold h : {flag, debug_switch, hold_list}) {
        road_world w;
        if (h == flag) w.B->force_hold_road = true;
        if (h == debug_switch) w.DBG->force_hold_road = true;
        if (h == hold_list) w.B->on_road_hold.emplace_back(w.t.world().createObject("hold"));
        // With the countdown at 1, the next build would end the section unless something holds it.
        w.B->on_road = 1;
        for (int i = 0; i < 5; ++i) {
            const float end = w.B->road_pos.x;
            w.build(1);
            EXPECT_EQ(w.B->on_road, 1) << "hold " << h;
            EXPECT_EQ(w.B->road_pos.x, end + 10) << "a part every call";
        }
        EXPECT_EQ(w.B->on_crossway, 1) << "the section never ended";
        EXPECT_FALSE(w.B->tonnel_top_holderGO.get()->activeSelf());
    }
}

TEST(RoadBuilder, ASectionEndLaysTheTunnelPartThenOpensTheNextSection) {
    road_world w;
    w.hero_at(0);
    w.B->reset(false);
    w.hero_at(w.B->road_pos.x - 10);
    w.B->on_road = 1;
    // Taken before the build, because check_road moves road_pos on to the end of the new tunnel
    // part.
    const eng::Vec3 end = w.B->road_pos;
    w.B->check_road();
    eng::GameObject* top = w.B->tonnel_top_holderGO.get();
    EXPECT_TRUE(top->activeSelf());
    EXPECT_EQ(top->transform()->position(), end) << "the tunnel top stands where the tunnel part starts";
    EXPECT_EQ(w.TC->cur_road, w.road_named("road_tunnel")) << "the tunnel road of the story's groups";
    EXPECT_EQ(w.B->on_crossway, 1);
    w.hero_at(w.B->road_pos.x - 10);
    // The call after the tunnel part starts the next section by putting both counters back to
    // their maximum.
    w.B->check_road();
    EXPECT_EQ(w.B->on_road, w.B->on_road_max);
    EXPECT_EQ(w.B->on_crossway, w.B->on_crossway_max);
    // The next section builds 20 parts (20 down to 1) before its end.
    int parts = 0;
    while (w.B->on_road > 1) {
        // The hero has to follow the road. Each part adds 10 to the distance, so left at 10 behind
        // he would be 80 behind after seven parts, nothing more would be built and this loop would
        // never end.
        w.hero_at(w.B->road_pos.x - 10);
        w.B->check_road();
        ++parts;
    }
    EXPECT_EQ(parts, 19) << "plus the opening part built with the value 20";
}

TEST(RoadBuilder, TaskRoadCountersRiseOnlyWhileTheRideRunsAndStopAt10000) {
    road_world w;
    w.tasks->active_task = std::make_unique<task>();
    w.tasks->holded_task = std::make_unique<task>();
    w.build(2);
    EXPECT_EQ(w.tasks->active_task->on_road_counter, 0) << "GAME_START is off";
    w.B->GAME_START = true;
    // Starting at 9999, three parts would give 10002 without the limit. The held task counts along
    // with the active one.
    w.tasks->holded_task->on_road_counter = 9999;
    w.build(3);
    EXPECT_EQ(w.tasks->active_task->on_road_counter, 3);
    EXPECT_EQ(w.tasks->holded_task->on_road_counter, 10000);
}

TEST(RoadBuilder, TheTaskPointWaitsWhileTheHerosBikeHoldsNitroAndIsSkippedUnderForceHoldTasks) {
    road_world w;
    biker* hero = w.hero_at(0);
    eng::GameObject* bo = w.t.world().createObject("hero_bike");
    // The bike is never switched on in this test; it only has to carry the nitro property.
    bo->setActive(false);
    bike* b = bo->addComponent<bike>();
    property nitro;
    nitro.set_name = "nitro";
    nitro.max_count = 10;
    nitro.count = 2;
    // The bike points at this local property, so the changes to nitro.count below take effect at
    // the next check_road.
    b->prop_nitro_ID = &nitro;
    hero->BIKE = b;
    auto step = [&] {
        w.hero_at(w.B->road_pos.x - 10);
        w.B->check_road();
    };
    // With nitro the countdown reaching 17 goes back to 18 at every part.
    w.B->on_road = 18;
    for (int i = 0; i < 3; ++i) {
        step();
        EXPECT_EQ(w.B->on_road, 18) << i;
    }
    nitro.count = 0;
    step();
    EXPECT_EQ(w.B->on_road, 17) << "requested once the nitro is gone";
    step();
    EXPECT_EQ(w.B->on_road, 16);

    // Held tasks: the countdown passes the task point even with nitro.
    nitro.count = 2;
    // The same 18 with the same nitro now goes on to 17, so the hold skips the wait and does not
    // just delay it.
    w.B->force_hold_tasks = true;
    w.B->on_road = 18;
    step();
    EXPECT_EQ(w.B->on_road, 17);
}

// reset calls for ten pre-build steps. Each takes one off the countdown, so 14 left means it began
// at 24, 10 left at 20 and 16 left at 26.
TEST(RoadBuilder, ResetPreBuildsTenPartsWithTheCountdownByEvent) {
    struct Case {
        const char* what;
        int kind;  // 0 none, 1 event, 2 race, 3 place event on a road with a place
        int countdown;
        int parts;
    };
    // The place case also counts from 24 to 14, but the ninth step reaches 15 and sets the place,
    // and the tenth adds no part after it, so only 8 parts are laid.
    for (Case c : {Case{"no event", 0, 14, 10}, Case{"event", 1, 10, 10}, Case{"race", 2, 16, 10}, Case{"place", 3, 14, 8}}) {
        road_world w;
        if (c.kind == 1) w.start_event({s_roadtrip::_road_side::normal});
        if (c.kind == 2) {
            auto e = std::make_unique<race_event>();
            e->name = "race";
            w.start_event({s_roadtrip::_road_side::normal}, w.add_asset(std::move(e)));
        }
        if (c.kind == 3) {
            auto e = std::make_unique<place_event>();
            e->name = "place";
            w.start_event({s_roadtrip::_road_side::normal}, w.add_asset(std::move(e)));
            w.TC->cur_road = w.road_named("road_place");
        }
        w.hero_at(0);  // the ride reset puts the hero at the start
        w.B->reset(false);
        EXPECT_EQ(w.B->on_road, c.countdown) << c.what;
        // The road starts at -25 and a part is 10 long: ten parts end at 75, the eight of the
        // place case at 55.
        EXPECT_EQ(w.B->road_pos.x, -25.0f + 10.0f * static_cast<float>(c.parts)) << c.what;
        EXPECT_EQ(w.B->spline_points.size(), static_cast<size_t>(10 * c.parts)) << c.what;
        EXPECT_EQ(w.cam->position().x, -20.0f) << "the camera starts behind the road";
    }
}

TEST(RoadBuilder, ResetWithForceStraightGivesAStraightLevelRoadAndClearsTheRide) {
    road_world w;
    // Twelve ordinary parts and the values set below leave a used ride, so the checks show what
    // reset clears and not just what a new world starts with.
    w.build(12);
    w.B->GAME_START = true;
    w.B->force_hold_road = true;
    w.B->special_build_scheme = "race";
    w.B->xpos_delay = 3;
    w.hero_at(0);
    w.B->reset(true);
    EXPECT_FALSE(w.B->GAME_START);
    EXPECT_FALSE(w.B->force_hold_road);
    EXPECT_TRUE(w.B->special_build_scheme.empty());
    EXPECT_EQ(w.B->xpos_delay, 0);
    EXPECT_EQ(w.B->hilldown_start, -1000);
    EXPECT_EQ(w.B->road_bld_Ysmooth, 0);
    ASSERT_EQ(w.B->spline_points.size(), 100u);
    for (size_t i = 0; i < w.B->spline_points.size(); ++i) {
        const eng::Vec3 p = w.B->spline_points[i];
        // The points are 1 apart, 10 to a part, so the 100 of them run from x = -25 to 74 at
        // height -2 without any bend or slope.
        EXPECT_EQ(p, eng::Vec3(-25.0f + static_cast<float>(i), -2, 0)) << i;
    }
    EXPECT_EQ(w.TC->water_lvl, -2);
    // "race" was cleared by the reset above while this scheme is kept, so reset does not treat all
    // schemes alike.
    w.B->special_build_scheme = "shop";
    w.B->reset(false);
    EXPECT_EQ(w.B->special_build_scheme, "shop") << "the showroom keeps its scheme";
    EXPECT_EQ(w.B->road_bld_Ysmooth, 1);
}

TEST(RoadBuilder, XposDelayKeepsTheLongerWaitAndRunsDownWithTheFrames) {
    struct Case {
        float before, asked, after;
    };
    for (Case c : {Case{2.0f, 1.0f, 2.0f}, Case{0.5f, 1.75f, 1.75f}, Case{0, 0, 0}}) {
        road_world w;
        w.B->xpos_delay = c.before;
        w.B->set_xpos_delay(c.asked);
        EXPECT_EQ(w.B->xpos_delay, c.after);
    }
    road_world w;
    w.B->set_xpos_delay(1);
    w.t.step(30, 1.0f / 60.0f);
    EXPECT_NEAR(w.B->xpos_delay, 0.5f, 1e-4f);
}

// add_coin looks forward from the cursor for a hidden coin and, after eleven looks, takes the slot
// it has reached even if that coin is shown.
TEST(RoadBuilder, TheCoinRingTakesTheNextHiddenCoinWithinElevenLooks) {
    road_world w;
    ASSERT_EQ(w.B->coins.size(), 15u);
    auto shown = [&](int i) { return w.B->coins[static_cast<size_t>(i)]->gameObject()->activeSelf(); };
    for (auto& c : w.B->coins) c->gameObject()->setActive(true);
    w.B->coins[7]->gameObject()->setActive(false);
    w.B->curcoin = 3;
    eng::GameObject* a = w.B->add_coin({1, 2, 3});
    EXPECT_EQ(w.B->curcoin, 7) << "the first hidden coin after the cursor";
    EXPECT_EQ(a, w.B->coins[7]->gameObject());
    EXPECT_TRUE(shown(7));
    EXPECT_EQ(a->transform()->position(), eng::Vec3(1, 2, 3));

    w.B->curcoin = 3;
    eng::GameObject* b = w.B->add_coin({5, 0, 0});
    // With no hidden coin the cursor goes all eleven slots, 3 + 11 = 14, the last of the 15.
    EXPECT_EQ(w.B->curcoin, 14) << "all shown: the 11th slot after the cursor is reused";
    EXPECT_EQ(b, w.B->coins[14]->gameObject());
    w.B->curcoin = 10;
    w.B->add_coin({5, 0, 0});
    // 10 + 11 = 21, which wraps in a ring of 15 to 6.
    EXPECT_EQ(w.B->curcoin, 6) << "wrapping past the end of the ring";
    EXPECT_EQ(w.B->coin_order, 3) << "each show counts";
    // posx is not the x where the coin was put, which is 5; it is 60 at this third show.
    EXPECT_EQ(w.B->coins[6]->posx, 60.0f);

    eng::GameObject* carrier = w.t.world().createObject("carrier");
    carrier->transform()->setPosition({10, 0, 0});
    // With a carrier given, the position is relative to it: (10, 0, 0) plus (0, 1, 0).
    eng::GameObject* c = w.B->add_coin({0, 1, 0}, carrier->transform());
    EXPECT_EQ(c->transform()->position(), eng::Vec3(10, 1, 0)) << "local to its carrier";
}

TEST(RoadBuilder, MasksAndStartUpValues) {
    road_world w;
    // Each mask has one bit per layer: layers 0 and 8 give 1 + 256 = 257, and the side mask with
    // layers 0 and 13 gives 1 + 8192 = 8193.
    EXPECT_EQ(w.B->collide_world_mask, (1 << 0) | (1 << 8));
    EXPECT_EQ(w.B->collide_side_mask, (1 << 0) | (1 << 13));
    EXPECT_EQ(w.B->road_prts.size(), 10u);
    EXPECT_EQ(w.B->decorTR.size(), 6u);
    EXPECT_NE(w.B->middec_GO.get(), nullptr);
    EXPECT_EQ(w.B->shadow_distance, 30);
    EXPECT_EQ(w.B->shadow_bias, 0.05f);
    EXPECT_EQ(w.B->spline_points.size(), 10u) << "one part on the start-up theme";
    EXPECT_EQ(w.TC->cur_road, w.road_named("road_plain"));
}

}  // namespace
