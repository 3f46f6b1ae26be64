// Putting the hero back on his bike where his way ahead is clear, and a race's countdown holding
// his bike until "go".
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/mesh/MeshPrimitives.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/core/property.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/tasks/task_controller.h"
#include "game/tasks/task_racing.h"
#include "game/ui/nui.h"
#include "game/world/car.h"
#include "game/world/fair_start.h"
#include "game/world/car_turn_lights.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// Something standing on the road: `ahead` from..to the given x, `across` its centre from the
// centre line, `width` wide. A `surface` block collides by its faces, as the road's middle decor
// does (a line cast from inside it still meets a face); else it is a solid box.
struct block {
    float from, to, across, width;
    bool surface = false;
};

// A ride that has knocked the hero off; the offer's button is up. With a `lean` (degrees) he falls
// leaning and turned, as a steer leaves him: a positive lean toward +z across the road.
struct knocked_ride : ride_world {
    explicit knocked_ride(float lean = 0) {
        press(1);
        step(30);
        if (lean != 0) {
            B->bike_ang = 1.6f * lean;
            B->bike_ang2 = lean;
            step();  // the bike turns, the rider leans and the side lines follow his head
        }
        g->NUI->show_group("game");
        eng::Random::seed(1);
        hero->KILL();
        step(40);
    }
    void put(const block& b) {
        const float x = bike_pos().x;
        eng::GameObject* o = world.createObject("test_block");
        const float mid = x + (b.from + b.to) / 2;
        o->transform()->setPosition(g->line_pos(mid) + eng::Vec3{0, 0.5f, b.across});
        const eng::Vec3 size{b.to - b.from, 1, b.width};
        if (b.surface) {
            o->addComponent<eng::MeshCollider>()->setMesh(eng::primitives::box(size));
        } else {
            o->addComponent<eng::BoxCollider>()->size = size;
        }
    }
    // A traffic car `ahead` of the hero in `line` (it drives at the centre line minus its lane),
    // its body as the shipped cars have it.
    car* put_car(int line, float ahead) {
        eng::GameObject* o = world.createObject("test_car");
        o->setLayer(13);
        eng::BoxCollider* box = o->addComponent<eng::BoxCollider>();
        box->size = {1.3f, 1.55f, 3.8f};
        box->center = {0, 0.775f, -1.65f};
        car* C = o->addComponent<car>();
        C->line = line;
        o->transform()->setPosition(g->line_pos(bike_pos().x + ahead) - eng::Vec3{0, 0, static_cast<float>(line)});
        return C;
    }
    // The hero's distance from the centre line where he sits.
    float across() const { return bike_pos().z - centre_at_bike().z; }
    bool riding() const { return B->bike_RB && B->bike_RB->isKinematic(); }
};

}  // namespace

TEST(ReSeat, TakesTheNearestClearLaneAndRidesTwoSecondsWithoutFallingAgain) {
    struct Case {
        const char* what;
        std::vector<block> blocks;
        float seat;
    };
    const block barrier{-2, 10, 0, 0.35f};  // a middle barrier at the hero's feet
    const Case cases[] = {
        {"a clear road keeps the centre line", {}, 0},
        {"a middle barrier: the nearest lane", {barrier}, -1},
        {"the barrier and a car standing in lane -1: the other inner lane", {barrier, {12, 16, -1, 1.8f}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        knocked_ride r;
        ASSERT_EQ(r.g->NUI->cur_group, "back_to_bike");
        for (const block& b : c.blocks) r.put(b);
        r.step(2);  // the blocks enter the physics world
        r.BLD->GAME_START = true;  // a ride under way, not its start
        r.PL->btn_back_to_bike();
        EXPECT_NEAR(r.across(), c.seat, 0.05f);
        for (int i = 0; i < 120 && r.riding(); ++i) r.step();
        EXPECT_TRUE(r.riding()) << "knocked off again within 2 s of the re-seat";
    }
}

TEST(ReSeat, AHeroWhoFellLeaningSitsUpStraightBesideTheMiddleDecor) {
    // The middle decor (0.8 wide): a seat a lane beside it is clear for a bike ridden straight, but
    // not for one still turned and leaning toward it, whose side lines follow the rider's head.
    const block decor{-2, 10, 0, 0.8f, true};
    struct Case {
        const char* what;
        float lean;
        float seat;
    };
    const Case cases[] = {
        {"seated in lane -1, he fell leaning toward the decor", 22, -1},
        {"seated in lane +1 (a car stands in lane -1), he fell leaning toward the decor", -22, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        knocked_ride r(c.lean);
        ASSERT_EQ(r.g->NUI->cur_group, "back_to_bike");
        r.put(decor);
        if (c.seat > 0) r.put({12, 16, -1, 1.8f});
        r.step(2);
        r.BLD->GAME_START = true;
        r.PL->btn_back_to_bike();
        ASSERT_NEAR(r.across(), c.seat, 0.05f);
        r.step();
        EXPECT_NEAR(r.B->transform()->eulerAngles().y, 0, 0.5f) << "the bike is still turned";
        EXPECT_NEAR(r.B->coll_root->position().z, r.bike_pos().z, 0.1f) << "the side lines are cast off the seat";
        for (int i = 0; i < 120 && r.riding(); ++i) r.step();
        EXPECT_TRUE(r.riding()) << "knocked off again within 2 s of the re-seat";
        EXPECT_NEAR(r.across(), c.seat, 0.05f) << "pushed off his seat";
    }
}

TEST(RaceCountdown, APressBeforeGoLeavesTheBikeStandingAndOneAfterSetsItOff) {
    ride_world r;
    auto race = std::make_unique<task_racing>();
    task_racing* R = race.get();
    R->_laps = 2;
    r.g->TASK->holded_task = std::move(race);
    struct Case {
        float countdown;
        bool sets_off;
    };
    for (const Case c : {Case{0.5f, false}, Case{3.9f, false}, Case{task_racing::go_at, true}}) {
        R->start_timer = c.countdown;
        r.B->start_ride = false;
        r.PL->player_btn(1);
        EXPECT_EQ(r.B->start_ride, c.sets_off) << c.countdown;
    }
    r.g->TASK->holded_task.reset();
}

TEST(ReSeat, SeparatorsInEveryLaneGoBackToThePoolRatherThanKnockHimOffAgain) {
    // A tunnel portal: a row of separators a little ahead, one in every lane, beyond the stretch
    // that is always cleared around him.
    knocked_ride r;
    ASSERT_EQ(r.g->NUI->cur_group, "back_to_bike");
    pool_controller* pool = r.g->POOL.get();
    ASSERT_NE(pool, nullptr);
    std::vector<eng::GameObject*> row;
    for (float lane : {-3.0f, -1.0f, 0.0f, 1.0f, 3.0f}) {
        eng::GameObject* sep = pool->get_hiden("tunnel_separator", true);
        ASSERT_NE(sep, nullptr);
        sep->transform()->setPosition(r.g->line_pos(r.bike_pos().x + 14) + eng::Vec3{0, 0, lane});
        sep->setActive(true);
        row.push_back(sep);
    }
    r.step(2);
    r.BLD->GAME_START = true;
    r.PL->btn_back_to_bike();
    for (int i = 0; i < 120 && r.riding(); ++i) r.step();
    EXPECT_TRUE(r.riding()) << "knocked off again within 2 s of the re-seat";
}

TEST(ReSeat, ALooseStopSignAheadCountsAsInHisWay) {
    // A stop sign on the centre line ahead (it takes a life): he is seated out of its way, and it
    // stays, since a lane was clear.
    knocked_ride r;
    ASSERT_EQ(r.g->NUI->cur_group, "back_to_bike");
    pool_controller* pool = r.g->POOL.get();
    ASSERT_NE(pool, nullptr);
    eng::GameObject* sign = pool->get_hiden("rb_stop", true);
    ASSERT_NE(sign, nullptr);
    // Beyond what he rides in the hit cooldown of his return, so that running into it would cost.
    sign->transform()->setPosition(r.g->line_pos(r.bike_pos().x + 25));
    sign->setActive(true);
    r.step(2);
    r.BLD->GAME_START = true;
    r.PL->btn_back_to_bike();
    const float life = r.hero->OBJ->life_prop_ID->count;
    EXPECT_GT(std::fabs(r.across()), 0.5f) << "seated on the centre line, in front of the sign";
    EXPECT_TRUE(sign->activeSelf());
    for (int i = 0; i < 120 && r.riding(); ++i) r.step();
    EXPECT_TRUE(r.riding()) << "knocked off again within 2 s of the re-seat";
    EXPECT_EQ(r.hero->OBJ->life_prop_ID->count, life) << "the sign took a life";
}

TEST(ReSeat, WhenTrafficFillsEveryLaneTheCarsInHisWayLeaveTheRoad) {
    // The middle barrier at his feet and a car ahead in each lane, all within what he meets in his
    // first seconds: no lane is clear, so the one only cars block is taken and its car goes.
    knocked_ride r;
    ASSERT_EQ(r.g->NUI->cur_group, "back_to_bike");
    r.put({-2, 10, 0, 0.35f});
    struct placed {
        int line;  // a car drives at the centre line minus its lane
        float ahead;
        car* C = nullptr;
    };
    placed cars[] = {{1, 15}, {-1, 20}, {3, 12}, {-3, 25}};
    for (placed& p : cars) p.C = r.put_car(p.line, p.ahead);
    r.step(2);
    for (const placed& p : cars) ASSERT_TRUE(p.C->gameObject()->activeSelf());
    r.BLD->GAME_START = true;
    r.PL->btn_back_to_bike();
    EXPECT_NEAR(r.across(), -1, 0.05f) << "the lane nearest the centre line";
    for (const placed& p : cars)
        EXPECT_EQ(p.C->gameObject()->activeSelf(), p.line != 1) << "the car in lane " << p.line;
    for (int i = 0; i < 120 && r.riding(); ++i) r.step();
    EXPECT_TRUE(r.riding()) << "knocked off again within 2 s of the re-seat";
}

TEST(ReSeat, ACarSentOffTheRoadNoLongerHidesTheOneBehindIt) {
    // Every lane is taken, his seat's lane by a car signalling into it from the outer lane and, a
    // little farther on, by a car already in it. Once the signalling car has left the road, the
    // one behind it is in his way and leaves too; he must not ride into it.
    knocked_ride r;
    ASSERT_EQ(r.g->NUI->cur_group, "back_to_bike");
    ASSERT_TRUE(r.PL->CAR_LIGHTS);
    r.put({-2, 10, 0, 0.35f});
    car* turning = r.put_car(3, 15);
    car* behind = r.put_car(1, 20);
    car* others[] = {r.put_car(-1, 20), r.put_car(-3, 25)};
    r.step(2);
    r.PL->CAR_LIGHTS->TurnCar(turning);
    ASSERT_EQ(r.PL->CAR_LIGHTS->heading_lane(), 1);
    eng::Log::keepLines(50);
    r.BLD->GAME_START = true;
    r.PL->btn_back_to_bike();
    int left = 0;
    for (const std::string& l : eng::Log::keptLines()) left += l.find("leaves the road") != std::string::npos;
    eng::Log::keepLines(0);
    EXPECT_NEAR(r.across(), -1, 0.05f);
    EXPECT_FALSE(turning->gameObject()->activeSelf());
    EXPECT_FALSE(behind->gameObject()->activeSelf()) << "the car behind the one that left stays in his way";
    for (car* C : others) EXPECT_TRUE(C->gameObject()->activeSelf()) << "the car in lane " << C->line;
    EXPECT_EQ(left, 2) << "each car that leaves is named once";
    for (int i = 0; i < 120 && r.riding(); ++i) r.step();
    EXPECT_TRUE(r.riding()) << "knocked off again within 2 s of the re-seat";
}

TEST(ReSeat, ALaneACarIsSignallingIntoCountsAsTaken) {
    // The middle barrier sends him to a lane; the car under the turn lights, still in the outer
    // lane, is heading for the nearest one, so he gets the other inner lane.
    knocked_ride r;
    ASSERT_EQ(r.g->NUI->cur_group, "back_to_bike");
    r.put({-2, 10, 0, 0.35f});
    ASSERT_TRUE(r.PL->CAR_LIGHTS);
    eng::GameObject* o = r.world.createObject("test_car");
    car* C = o->addComponent<car>();
    C->line = 3;  // drives along with him at the centre line minus 3, heading for lane +1
    o->transform()->setPosition(r.g->line_pos(r.bike_pos().x + 20) + eng::Vec3{0, 0, -3});
    r.step(2);
    r.PL->CAR_LIGHTS->TurnCar(C);
    ASSERT_EQ(r.PL->CAR_LIGHTS->heading_lane(), 1);
    r.BLD->GAME_START = true;
    r.PL->btn_back_to_bike();
    EXPECT_NEAR(r.across(), 1, 0.05f) << "seated in the lane the car turns into";
}

TEST(ReSeat, NoCarTurnsIntoAFreshlySeatedHerosLane) {
    ride_world r;
    eng::GameObject* o = r.world.createObject("test_car");
    car* C = o->addComponent<car>();
    const eng::Vec3 h = r.g->line_pos(r.bike_pos().x) + eng::Vec3{0, 0, -1};  // lane -1 across
    struct Case {
        const char* what;
        int line;  // the car's lane; it would turn into the neighbouring one of its side
        float ridden;
        bool held;
    };
    const Case cases[] = {
        {"an outer-lane car turning into his lane just after his seat", 3, 0.5f, true},
        {"the same car once his fair start is ridden", 3, fair_start::seconds, false},
        {"an inner-lane car turning out of his lane", 1, 0.5f, false},
        {"a car turning into the other inner lane", -3, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        C->line = c.line;
        r.B->ridden_since_restart = c.ridden;
        EXPECT_EQ(C->into_fresh_hero_lane(r.B, h), c.held);
    }
    r.B->restart();
    EXPECT_EQ(r.B->ridden_since_restart, 0) << "a restart starts the count again";
}
