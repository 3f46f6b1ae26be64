// The traffic truck: its coins, roof box and combat wait-list entry per appearance, where it is
// placed, the catch-up speed table, the horn, leaving, the missed coins, the hero standing on it
// and the side push; and the road task that lays cars.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/player/bike.h"
#include "game/player/player.h"
#include "game/world/road_builder.h"
#include "game/tasks/task_traffic_coins.h"
#include "game/world/coin.h"
#include "game/world/item_box.h"
#include "game/world/theme.h"
#include "game/world/traffic_truck.h"
#include "tests/game/player/ride_world.h"
#include "tests/game/world/traffic_world.h"

namespace {

using eng::Vec3;

class Truck : public ::testing::Test {
protected:
    int coins_on(size_t part) {
        int n = 0;
        for (auto& r : tw.truck->coins)
            if (coin* c = r ? r->getComponent<coin>() : nullptr; c && c->parentTR.get() == tw.truck->parts[part].TR.get()) ++n;
        return n;
    }
    road_testing::traffic_world tw;
    road_testing::road_world& w = tw.w;
};

TEST_F(Truck, TheDeveloperSwitchBringsItOnceInEverySectionWhileTheHeroRides) {
    // Seconds of frames with the section countdown held at on_road (the road builder may count
    // it down itself between frames).
    auto ride = [&](int on_road, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
            w.B->on_road = on_road;
            w.t.step(1, 0.1f);
        }
    };
    w.DBG->truck_each_section = false;
    ride(20, 10);
    EXPECT_FALSE(tw.truck->shown());  // a plain ride without the switch never shows it

    w.DBG->truck_each_section = true;
    tw.hero_bike->start_ride = false;
    ride(19, 10);
    EXPECT_FALSE(tw.truck->shown());  // the section is due, but the hero waits at the start line
    tw.hero_bike->start_ride = true;
    ride(19, 0.2f);
    ASSERT_TRUE(tw.truck->shown());
    EXPECT_EQ(tw.truck->line, -1);

    // Gone before the section ends: no second truck until the countdown restarts, and then only
    // after a pause that leaves the cars their lane changes.
    tw.truck->gameObject()->setActive(false);
    for (int on_road : {18, 10, 1}) {
        ride(on_road, 4);
        EXPECT_FALSE(tw.truck->shown()) << on_road;
    }
    tw.truck->gameObject()->setActive(true);
    ride(20, 0.2f);  // a new section opens while a truck is still out
    tw.truck->gameObject()->setActive(false);
    ride(19, 7);
    EXPECT_FALSE(tw.truck->shown());
    ride(19, 1.5f);
    EXPECT_TRUE(tw.truck->shown());
}

TEST_F(Truck, EachAppearanceLaysItsCoinsBoxAndWaitListEntry) {
    // Lane, third part, then coins on the cab, first and second trailer, catch length, roof box.
    const struct { float line; bool x3; int cab, t1, t2; float catch_length; bool box; } cases[] = {
        {-1, false, 3, 5, 0, 8, true},
        {-1, true, 3, 5, 5, 8 + 5.126f, true},
        {1, false, 5, 5, 0, 8, false},
        {1, true, 5, 5, 5, 8 + 5.126f, false}};
    for (const auto& k : cases) {
        tw.truck->show(k.line, k.x3);
        EXPECT_EQ(coins_on(0), k.cab) << "lane " << k.line;
        EXPECT_EQ(coins_on(1), k.t1);
        EXPECT_EQ(coins_on(2), k.t2);
        EXPECT_FLOAT_EQ(tw.truck->catch_length, k.catch_length);
        EXPECT_EQ(tw.truck->loot.get() != nullptr, k.box);
        ASSERT_EQ(w.PL->combat_wait_list.size(), 1u);
        EXPECT_EQ(w.PL->combat_wait_list[0].get(), tw.truck->gameObject());
        tw.truck->gameObject()->setActive(false);
        EXPECT_TRUE(w.PL->combat_wait_list.empty()) << "hiding the cab ends its wait";
        EXPECT_TRUE(tw.truck->coins.empty());
    }
}

TEST_F(Truck, ItIsPlacedAheadOfTheHeroInItsLaneWithTheTrailersBehind) {
    tw.hero->transform()->setPosition({5, 0, 0});
    const struct { float line; float cab_x; float trail; } cases[] = {{-1, 85, -1}, {1, 75, 1}};
    for (const auto& k : cases) {
        tw.truck->show(k.line, true);
        const Vec3 cab = tw.truck->parts[0].TR->position();
        EXPECT_NEAR(cab.x, k.cab_x, 1e-3f);
        EXPECT_NEAR(cab.z, w.g->line_pos(cab.x).z + k.line, 1e-3f) << "the truck stands at centre z plus its lane";
        for (size_t i = 1; i < 3; ++i) {
            const Vec3 p = tw.truck->parts[i].TR->position();
            EXPECT_NEAR(p.x - tw.truck->parts[i - 1].TR->position().x, k.trail * 5.126f, 0.05f);
        }
        EXPECT_LT(tw.truck->parts[0].TR->forward().x * -k.line, 0) << "its forward axis points away from its way";
        tw.truck->gameObject()->setActive(false);
    }
}

TEST_F(Truck, TheRoofBoxIsTheLootBoxWhenOneIsReadyElseTheCoinBox) {
    eng::GameObject* coinbox = tw.coin_box;
    tw.truck->show(-1, false);
    ASSERT_NE(tw.truck->loot.get(), nullptr);
    EXPECT_EQ(tw.truck->loot->gameObject(), coinbox) << "no box ready: the coin box";
    EXPECT_EQ(coinbox->transform()->parent(), tw.truck->transform());
    EXPECT_NEAR(coinbox->transform()->localPosition().z, -2.65f, 1e-3f);
    tw.truck->gameObject()->setActive(false);
    EXPECT_FALSE(coinbox->activeInHierarchy());

    item_box* tpl = tw.box_template("airbox_life");
    tw.loot_ready(tpl);
    tw.truck->show(-1, false);
    ASSERT_NE(tw.truck->loot.get(), nullptr);
    EXPECT_EQ(tw.truck->loot->gameObject()->name, "airbox_life");
    EXPECT_GT(w.g->LOOT->add_culldown, 0) << "handing it out starts the loot gap";
    EXPECT_FALSE(coinbox->activeSelf()) << "the unclaimed coin box went back at this appearance";
    EXPECT_EQ(coinbox->transform()->parent(), w.pool->root.get());
}

TEST_F(Truck, TheCatchUpSpeedTable) {
    const float v = 20;
    // Lane, N (cab ahead of the hero), stand timer, hero on the ground, target speed and rate.
    const struct { float line; float N; float timer; bool ground; float target; float rate; } cases[] = {
        {1, 15, 0, true, 5, 2},          // oncoming: always 5
        {-1, 5, 0, true, 0.99f * v, 4},  // beside the cab, not stood on it yet
        {-1, 1, 0, true, 0.7f * v, 2},   // at the cab
        {-1, -3, 0, false, 0.7f * v, 2},
        {-1, 5, 0.5f, false, 0.5f * v, 2},   // stood on it within the last second
        {-1, 20, 0, true, 0.7f * v, 2},      // near, hero on the ground
        {-1, 20, 0, false, 0.4f * v, 2},     // near, hero in the air
        {-1, 29.9f, 0.5f, false, 0.4f * v, 2},
        {-1, 50, 0, true, 0.1f * v, 2},
        {-1, 70, 0, true, 0, 5},
        {-1, 100, 0, true, 0, 5}};
    for (const auto& k : cases) {
        tw.truck->line = k.line;
        tw.truck->catch_length = 8;
        tw.truck->catch_timer = k.timer;
        const auto r = tw.truck->speed_target(k.N, v, k.ground);
        EXPECT_FLOAT_EQ(r.target, k.target) << "lane " << k.line << ", N " << k.N << ", timer " << k.timer;
        EXPECT_FLOAT_EQ(r.rate, k.rate) << "lane " << k.line << ", N " << k.N;
    }
    // The longer truck keeps the hero "at the truck" further back.
    tw.truck->line = -1;
    tw.truck->catch_length = 8 + 5.126f;
    tw.truck->catch_timer = 0;
    EXPECT_FLOAT_EQ(tw.truck->speed_target(10, v, true).target, 0.99f * v);
}

TEST_F(Truck, ItBlendsTowardTheHerosSpeedAndMovesItsWay) {
    tw.hero_bike->prop_speed = 20;
    tw.truck->show(-1, false);
    const float x0 = tw.truck->transform()->position().x;
    tw.step(30);
    // 80 ahead: the target is 0 at rate 5, from 10.
    EXPECT_LT(tw.truck->speed, 10);
    EXPECT_GT(tw.truck->transform()->position().x, x0) << "a negative-lane truck travels toward +x";
}

TEST_F(Truck, OnlyCoinsStillOnTheTruckCountAsMissed) {
    tw.truck->show(-1, false);
    ASSERT_EQ(tw.truck->coins.size(), 8u);
    eng::GameObject* taken = tw.truck->coins[0].get();
    eng::GameObject* reused = tw.truck->coins[1].get();
    eng::GameObject* riding = tw.truck->coins[2].get();
    // The hero takes one (it leaves the list) and the ring hands another out on the road.
    tw.truck->coins.erase(tw.truck->coins.begin());
    reused->getComponent<coin>()->show({200, 0, 0}, nullptr);
    tw.truck->gameObject()->setActive(false);
    EXPECT_TRUE(taken->activeSelf()) << "a coin off the list is left alone";
    EXPECT_TRUE(reused->activeSelf()) << "a coin the ring reused elsewhere is not hidden";
    EXPECT_FALSE(riding->activeSelf());
}

TEST_F(Truck, TheHornSoundsOnceForAnOncomingTruckInThePath) {
    const struct { float line; float hero_dz; bool beeps; } cases[] = {{1, 0, true}, {1, 4, false}, {-1, 0, false}};
    for (const auto& k : cases) {
        tw.truck->show(k.line, false);
        // The cab 15 ahead, the hero in or beside its lane.
        const Vec3 cab = tw.truck->transform()->position();
        tw.hero->transform()->setPosition({cab.x - 15, 0, cab.z + k.hero_dz});
        tw.step();
        EXPECT_EQ(tw.truck->beep, k.beeps) << "lane " << k.line << ", " << k.hero_dz << " aside";
        tw.truck->gameObject()->setActive(false);
    }
}

TEST_F(Truck, ItLeavesWhenFarBehindOrWhenTimeIsSpedUp) {
    const struct { float line; float N; float scale; bool leaves; } cases[] = {
        {-1, -9, 1, false}, {-1, -11, 1, true}, {1, -14, 1, false}, {1, -16, 1, true}, {-1, 40, 2.5f, true}, {-1, 40, 2, false}};
    for (const auto& k : cases) {
        tw.truck->show(k.line, false);
        const Vec3 cab = tw.truck->transform()->position();
        tw.hero->transform()->setPosition({cab.x - k.N, 0, cab.z + 5});
        eng::Time::setTimeScale(k.scale);
        tw.step();
        eng::Time::setTimeScale(1);
        EXPECT_EQ(!tw.truck->shown(), k.leaves) << "lane " << k.line << ", N " << k.N << ", time scale " << k.scale;
        tw.truck->gameObject()->setActive(false);
    }
}

TEST_F(Truck, AHeroStandingOnItMakesItGroundAndIsProtected) {
    tw.truck->show(-1, false);
    tw.step();
    EXPECT_EQ(tw.truck->gameObject()->layer(), 13);
    // The bike on the cab's roof, in the middle.
    eng::Transform* cab = tw.truck->transform();
    tw.hero_bike->transform()->setPosition(cab->transformPoint({0, 1.95f, -1.5f}));
    tw.hero->transform()->setPosition(tw.hero_bike->transform()->position() + Vec3{-20, 0, 0});
    tw.step();
    EXPECT_FLOAT_EQ(tw.truck->catch_timer, 1 - 1.0f / 60);
    EXPECT_EQ(tw.truck->parts[0].GO->layer(), 8);
    EXPECT_EQ(tw.truck->parts[1].GO->layer(), 8);
    // Off the truck the layer comes back and the timer runs down.
    tw.hero_bike->transform()->setPosition({-50, 0, 0});
    tw.step(3);
    EXPECT_EQ(tw.truck->parts[0].GO->layer(), 13);
    EXPECT_LT(tw.truck->catch_timer, 1 - 3.0f / 60);
}

TEST_F(Truck, TheBikeIsPushedOutOfTheBodyAtTheNearerSide) {
    tw.truck->show(-1, false);
    tw.step();
    eng::Transform* cab = tw.truck->transform();
    const struct { float px; float side; } cases[] = {{0.3f, 0.95f}, {-0.5f, -0.95f}};
    for (const auto& k : cases) {
        tw.hero_bike->transform()->setPosition(cab->transformPoint({k.px, 0.5f, -2}));
        const float x_before = tw.hero_bike->transform()->position().x;
        tw.step();
        const Vec3 l = cab->inverseTransformPoint(tw.hero_bike->transform()->position());
        EXPECT_NEAR(l.x, k.side, 0.05f) << "from " << k.px;
        EXPECT_NEAR(tw.hero_bike->transform()->position().x, x_before, 0.5f) << "its own x is kept (the cab moved a little)";
    }
}

TEST_F(Truck, TheRoadTaskLaysACarOnThePartJustBuiltOnlyWhenTrafficMayRun) {
    theme* th = w.theme_named("theme_plain");
    th->traffic = {w.t.content().findTemplate("car")};
    th->prepare_theme_traffic();
    ASSERT_EQ(th->theme_traffic.size(), 3u);
    auto active_cars = [&] {
        int n = 0;
        for (auto& c : th->theme_traffic) n += c->activeSelf() ? 1 : 0;
        return n;
    };
    w.TC->cur_road = w.road_named("road_plain");
    w.cam->setPosition({-20, 0, 0});
    w.B->build_road_from = 40;
    w.B->build_road_to = 50;
    w.B->on_road = 10;
    // What blocks it: the switch, the section's end, a part near the camera, a coin cooldown.
    const struct { bool off; int on_road; float cam_x; int cooldown; bool lays; } cases[] = {
        {true, 10, -20, 0, false}, {false, 0, -20, 0, false}, {false, 10, 15, 0, false},
        {false, 10, -20, -1, false}, {false, 10, -20, 0, true}};
    for (const auto& k : cases) {
        for (auto& c : th->theme_traffic) c->setActive(false);
        w.DBG->disable_traffic = k.off;
        w.B->on_road = k.on_road;
        w.cam->setPosition({k.cam_x, 0, 0});
        task_traffic_coins t;
        t.coin_culldown = k.cooldown;
        t.build_road_task();
        EXPECT_EQ(active_cars(), k.lays ? 1 : 0) << "switch " << k.off << ", countdown " << k.on_road << ", camera " << k.cam_x;
    }
    eng::GameObject* laid = th->cur_traffic_go.get();
    const float x = laid->transform()->position().x;
    EXPECT_GE(x, 41);
    EXPECT_LE(x, 49);
    EXPECT_NEAR(laid->transform()->position().z, w.g->line_pos(x).z, 1e-3f);
    // A theme without coins lays cars whatever the cooldown.
    th->coins_enabled = false;
    for (auto& c : th->theme_traffic) c->setActive(false);
    task_traffic_coins t;
    t.coin_culldown = -1;
    t.build_road_task();
    EXPECT_EQ(active_cars(), 1);
    th->coins_enabled = true;
    th->traffic.clear();
}

TEST(TruckInTheGame, TheShippedTruckCarriesItsLoadAndTheRideResetTakesItOff) {
    ride_testing::ride_world r;
    traffic_truck* T = r.BLD->truck.get();
    ASSERT_NE(T, nullptr);
    ASSERT_EQ(T->parts.size(), 3u);
    EXPECT_EQ(T->transform()->parent(), nullptr) << "at the top of the scene, where the world-origin reset moves it";
    T->show(-1, true);
    EXPECT_EQ(T->coins.size(), 13u);
    ASSERT_NE(T->loot.get(), nullptr) << "a negative-lane truck always carries a box";
    eng::GameObject* box = T->loot->gameObject();
    std::vector<eng::GameObject*> coins;
    for (auto& c : T->coins) coins.push_back(c.get());
    r.step(2);
    for (const auto& p : T->parts) EXPECT_EQ(p.GO->layer(), 13);
    r.PL->reset_game("test", true);
    EXPECT_FALSE(T->shown());
    EXPECT_FALSE(box->activeSelf());
    for (eng::GameObject* c : coins) EXPECT_FALSE(c->activeSelf());
}

}  // namespace
