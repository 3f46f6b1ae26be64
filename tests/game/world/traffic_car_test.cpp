// Traffic cars: the lane draw and the way each lane drives, the brakes (waiting hero, fallen hero,
// obstacle), the lane change under the shared turn lights and who may start one, the truck's
// lane, the roof box, and switching off behind the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "game/player/bike.h"
#include "game/tasks/task_traffic_coins.h"
#include "game/world/car.h"
#include "game/world/car_turn_lights.h"
#include "game/world/item_box.h"
#include "game/world/traffic_truck.h"
#include "tests/game/world/traffic_world.h"

namespace {

using eng::Vec3;

// w refers to the road world inside tw, so tw has to be declared first. The test framework builds
// a new fixture for each test, so hidden cars, moved heroes and changed tasks do not reach the
// next one.
class Cars : public ::testing::Test {
protected:
    road_testing::traffic_world tw;
    road_testing::road_world& w = tw.w;
};

TEST_F(Cars, ResetDrawsEveryLaneAndPutsTheCarInItHeadingItsWay) {
    car* c = tw.car_at(30, 1);
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        // Back on the centre line before each reset, so the sideways offset measured below is the
        // one this reset gave and not a sum of earlier ones.
        c->transform()->setPosition(w.g->line_pos(30));
        c->gameObject()->setActive(false);
        c->gameObject()->setActive(true);
        seen.insert(c->line);
        const Vec3 p = c->transform()->position();
        EXPECT_NEAR(p.z, tw.car_lane_z(30, c->line), 1e-3f) << "cars stand at centre z minus their lane";
        EXPECT_EQ(c->transform()->forward().x > 0, c->line > 0) << "positive lanes head along +x";
        EXPECT_FLOAT_EQ(c->speed, 1);
    }
    // If the four lanes are equally likely, forty draws miss a given one with a chance of 0.75 to
    // the power 40, about 1 in 100,000.
    EXPECT_EQ(seen, (std::set<int>{-3, -1, 1, 3}));
}

TEST_F(Cars, ACarEnabledBeforeTheRoadPartsExistKeepsItsPoseAndLane) {
    // The parts are taken away before the car is enabled, so its reset has no road to place it on.
    // They are put back at the end, once the pose has been checked.
    auto parts = std::move(w.B->road_prts);
    w.B->road_prts.clear();
    eng::GameObject* go = w.t.world().createObject("early_car");
    go->setActive(false);
    car* c = go->addComponent<car>();
    go->transform()->setPosition({12, 3, 4});
    go->setActive(true);
    // Lane 2 is not among the lanes a reset can draw, so finding it here proves that no draw took
    // place.
    EXPECT_EQ(c->line, 2) << "not reset";
    EXPECT_EQ(go->transform()->position(), (Vec3{12, 3, 4}));
    w.B->road_prts = std::move(parts);
}

TEST_F(Cars, EachLaneDrivesItsWayAtFiveUnitsPerSecond) {
    const struct { int line; float dx; } cases[] = {{1, 5}, {3, 5}, {-1, -5}, {-3, -5}};
    for (const auto& k : cases) {
        car* c = tw.car_at(40, k.line);
        const float x0 = c->transform()->position().x;
        // Sixty steps make one second, so the distance covered is the speed itself. Lanes 1 and 3
        // gain about 5 in x, lanes -1 and -3 lose about 5.
        tw.step(60);
        EXPECT_NEAR(c->transform()->position().x - x0, k.dx, 0.25f) << "lane " << k.line;
        // It steers 3 units ahead, so on a bend it runs a little off its lane's centre.
        EXPECT_NEAR(c->transform()->position().z, tw.car_lane_z(c->transform()->position().x, k.line), 0.25f);
        c->gameObject()->setActive(false);
    }
}

TEST_F(Cars, CarsNearTheWaitingHeroStop) {
    tw.hero_bike->start_ride = false;
    // Lane, distance ahead of the hero, and whether the car has stopped after half a second.
    const struct { int line; float ahead; bool stops; } cases[] = {
        {1, 8, true}, {-1, 9, true}, {1, 12, false}, {3, 30, false}};
    // Lane 1 drives away from the hero and lane -1 toward him, yet both stop when close. Half a
    // second must bring the speed to exactly 0, so the braking has to end there and not just
    // approach it.
    for (const auto& k : cases) {
        car* c = tw.car_at(k.ahead, k.line);
        tw.step(30);
        EXPECT_EQ(c->speed == 0, k.stops) << "lane " << k.line << ", " << k.ahead << " ahead";
        c->gameObject()->setActive(false);
    }
    // Once the ride has started they drive off.
    car* c = tw.car_at(8, 1);
    // The car is first brought to a stop, so the speed seen after the ride starts has been
    // regained from 0 and was not kept from before.
    tw.step(30);
    EXPECT_EQ(c->speed, 0);
    tw.hero_bike->start_ride = true;
    tw.step(30);
    EXPECT_GT(c->speed, 0.5f);
}

TEST_F(Cars, AFallenHeroWithinTwoUnitsStopsACar) {
    // A bike body that is no longer kinematic is what counts as a fallen hero; the ride itself
    // stays started.
    tw.hero_bike->bike_RB->setKinematic(false);
    // Hero placed relative to a car in lane +1 at x 20: (dx, dz) from the car, and whether it stops.
    const struct { float dx; float dz; bool stops; } cases[] = {
        {1.5f, 0, true}, {-1.5f, 1.5f, true}, {0, 2.5f, false}, {3, 0, false}};
    // The reach is measured on each axis separately. The case (-1.5, 1.5) is about 2.12 away in a
    // straight line and still stops the car, since neither offset exceeds 2, while 2.5 or 3 on one
    // axis is enough to let it drive.
    for (const auto& k : cases) {
        car* c = tw.car_at(20, 1);
        const Vec3 p = c->transform()->position();
        tw.hero->transform()->setPosition({p.x + k.dx, 0, p.z + k.dz});
        // The hero is kept in place relative to the car while it would drive on.
        for (int i = 0; i < 20; ++i) {
            const Vec3 q = c->transform()->position();
            tw.hero->transform()->setPosition({q.x + k.dx, 0, q.z + k.dz});
            tw.step();
        }
        EXPECT_EQ(c->speed == 0, k.stops) << k.dx << ", " << k.dz;
        c->gameObject()->setActive(false);
    }
    tw.hero_bike->bike_RB->setKinematic(true);
}

TEST_F(Cars, AnObstacleAheadOfTheBumperStopsTheCarAndOneBehindDoesNot) {
    // Far away, the hero can't trigger the brakes for a waiting or fallen rider, so a stop can
    // only come from the block.
    tw.hero->transform()->setPosition({-100, 0, 0});
    const struct { float offset; bool stops; } cases[] = {{1.0f, true}, {-2.0f, false}, {3.0f, false}};
    for (const auto& k : cases) {
        car* c = tw.car_at(30, 1);
        c->speed = 0.5f;
        eng::GameObject* block = w.t.world().createObject("block");
        block->addComponent<eng::BoxCollider>()->size = {1, 2, 0.2f};
        // In the car's own frame: the ray runs from 0.3 to 1.7 ahead of its pivot.
        eng::Transform* ct = c->transform();
        // The block is 0.2 deep, so its near face lies 0.1 before its centre. An offset of 1 puts
        // that face 1.2 ahead of the pivot, within the ray's end at 1.7; an offset of 3 puts it at
        // 3.2, out of reach; -2 puts the block behind the car.
        block->transform()->setPosition(ct->transformPoint({0, 0.68f, 0.3f + k.offset}));
        block->transform()->setRotation(ct->rotation());
        c->speed = 0.02f;  // too slow to reach the block within the test
        tw.step(3);
        EXPECT_EQ(c->speed == 0, k.stops) << k.offset << " ahead of the bumper";
        w.t.world().destroy(block);
        c->gameObject()->setActive(false);
        tw.step();
    }
}

TEST_F(Cars, TheTurnLightsMoveTheCarOneLaneAndNeverAcrossTheCentre) {
    const struct { int from; int to; float scale_x; } cases[] = {{3, 1, 1}, {-3, -1, 1}, {1, 3, -1}, {-1, -3, -1}};
    tw.hero->transform()->setPosition({-100, 0, 0});
    // The target is always the other lane on the same side of the road, which is why the centre is
    // never crossed. A move inward shows the lights at scale 1, a move outward mirrors them with
    // -1.
    for (const auto& k : cases) {
        car* c = tw.car_at(30, k.from);
        tw.lights->TurnCar(c);
        EXPECT_TRUE(tw.lights->shown());
        EXPECT_FLOAT_EQ(tw.lights->transform()->localScale().x, k.scale_x);
        EXPECT_FALSE(c->turn_car_enable()) << "one lane change at a time";
        // Twenty-five steps are about 0.42 s, still short of the half second of signalling; the
        // ten that follow bring it to about 0.58 s. The lane number changes at that point, well
        // before the car has arrived there.
        tw.step(25);
        EXPECT_EQ(c->line, k.from) << "the signal runs half a second first";
        tw.step(10);
        EXPECT_EQ(c->line, k.to);
        EXPECT_TRUE(tw.lights->shown()) << "still drifting over";
        EXPECT_NEAR(tw.lights->transform()->position().x, c->transform()->position().x, 1e-3f) << "the lights ride along";
        int frames = 0;
        // The limit of 600 frames, ten seconds, turns lights that never hide into a failed check
        // instead of an endless loop.
        while (tw.lights->shown() && frames < 600) {
            tw.step();
            ++frames;
        }
        EXPECT_LT(frames, 600);
        const Vec3 p = c->transform()->position();
        EXPECT_NEAR(w.g->line_pos(p.x).z - p.z, static_cast<float>(k.to), 0.45f) << "hidden once in the new lane";
        c->gameObject()->setActive(false);
    }
    // A null car is a valid argument and means that the lights are put away; other tests use it to
    // free them between cases.
    tw.lights->TurnCar(nullptr);
    EXPECT_FALSE(tw.lights->shown());
}

TEST_F(Cars, TheLightsHideWhenTheirCarIsGone) {
    car* c = tw.car_at(30, 1);
    tw.lights->TurnCar(c);
    tw.step();
    c->gameObject()->setActive(false);
    // The lights get one step after the car is hidden to notice that it has gone.
    tw.step();
    EXPECT_FALSE(tw.lights->shown());
}

TEST_F(Cars, LaneChangesStartOnlyInTheirWindowAheadOfTheHero) {
    // Lane, distance ahead of the hero, whether a lane change may start there.
    const struct { int line; float ahead; bool starts; } cases[] = {
        {1, 12, false}, {1, 14, true}, {1, 32, true}, {1, 34, false},
        {-1, 22, false}, {-1, 24, true}, {-1, 42, true}, {-1, 44, false}};
    // The cases bracket each edge of the window: between 12 and 14 and between 32 and 34 for lane
    // 1, and ten units further out at both ends for oncoming lane -1.
    for (const auto& k : cases) {
        car* c = tw.car_at(k.ahead, k.line);
        bool started = false;
        // One chance in 400 a frame: 3000 frames, the car held at its distance.
        for (int i = 0; i < 3000 && !started; ++i) {
            // Without this the car would drive out of the distance under test within a few frames.
            // At 1 in 400 a frame, 3000 frames pass without a start in only about 1 run in 1800,
            // so a case that should start nearly always does.
            tw.place(c, k.ahead, k.line);
            tw.step();
            started = tw.lights->shown();
        }
        EXPECT_EQ(started, k.starts) << "lane " << k.line << ", " << k.ahead << " ahead";
        // The lights are shared, so they must be hidden before the next case; left on, they would
        // count as a start in its first frame.
        tw.lights->TurnCar(nullptr);
        c->gameObject()->setActive(false);
        tw.step();
        EXPECT_FALSE(tw.lights->shown());
    }
}

TEST_F(Cars, WhoMayStartALaneChange) {
    car* c = tw.car_at(30, 1);
    EXPECT_TRUE(c->turn_car_enable());
    auto t = std::make_unique<task_traffic_coins>();
    t->car_turn_enable = false;
    w.tasks->active_task = std::move(t);
    EXPECT_FALSE(c->turn_car_enable()) << "the active task forbids it";
    // Moving the task leaves the active slot empty, so the refusal that follows can only come from
    // the held one.
    w.tasks->holded_task = std::move(w.tasks->active_task);
    EXPECT_FALSE(c->turn_car_enable()) << "the held task forbids it";
    w.tasks->holded_task.reset();
    tw.truck->show(-1, false);
    EXPECT_FALSE(c->turn_car_enable()) << "never while the truck is shown";
    tw.truck->gameObject()->setActive(false);
    EXPECT_TRUE(c->turn_car_enable());
}

TEST_F(Cars, ACarInTheTrucksLaneMovesOutwardUnlessItCarriesTheLights) {
    tw.hero->transform()->setPosition({-100, 0, 0});
    tw.truck->show(-1, false);  // truck at centre z - 1: the cars' lane +1
    car* in_lane = tw.car_at(40, 1);
    car* other = tw.car_at(40, -1);
    car* signalling = tw.car_at(60, 1);
    tw.lights->TurnCar(signalling);
    // One step is enough for the car in the truck's lane to get its new lane number, without the
    // half second of signalling. The car under the lights is still in that half second, so its
    // lane reads 1.
    tw.step();
    EXPECT_EQ(in_lane->line, 3);
    EXPECT_EQ(other->line, -1);
    EXPECT_EQ(signalling->line, 1) << "the car under the lights keeps its own lane change";
}

TEST_F(Cars, TheRoofBoxNeedsARunningSectionAndAReadyBox) {
    item_box* tpl = tw.box_template("airbox_roof");
    car* c = tw.car_at(30, 1);
    // The section's countdown decides; each reset rolls one chance in four.
    const struct { int on_road; bool boxes; } cases[] = {{2, false}, {1, false}, {3, true}, {20, true}};
    for (const auto& k : cases) {
        // A box needs a countdown above 2. At 3 or 20, forty rolls of one in four leave the car
        // without any only about once in 100,000 runs, and a box on all forty is rarer still.
        w.B->on_road = k.on_road;
        int boxes = 0;
        for (int i = 0; i < 40; ++i) {
            tw.loot_ready(tpl);
            c->gameObject()->setActive(false);
            c->gameObject()->setActive(true);
            if (c->loot) {
                ++boxes;
                EXPECT_EQ(c->loot->transform()->parent(), c->transform());
                EXPECT_NEAR(c->loot->transform()->localPosition().y, 1.55f, 1e-3f);
            }
        }
        EXPECT_EQ(boxes > 0, k.boxes) << "countdown " << k.on_road;
        if (k.boxes) { EXPECT_LT(boxes, 40); }
    }
    // Inside the loot gap no box is ready.
    w.B->on_road = 20;
    int boxes = 0;
    for (int i = 0; i < 40; ++i) {
        tw.loot_ready(tpl);
        // Set after loot_ready so that the gap is in force when the car resets. The countdown of
        // 20 would allow a box, which leaves the gap as the only thing holding it back.
        w.g->LOOT->add_culldown = 5;
        c->gameObject()->setActive(false);
        c->gameObject()->setActive(true);
        boxes += c->loot ? 1 : 0;
    }
    EXPECT_EQ(boxes, 0);
}

TEST_F(Cars, ARoofBoxAskedForWithoutOneReadyPlacesNothing) {
    car* c = tw.car_at(30, 1);
    const int children = c->transform()->childCount();
    // Called without the check for ready loot, the method must cope by itself: no box is stored
    // and no child is left hanging on the car.
    c->add_top_loot();
    EXPECT_EQ(c->loot.get(), nullptr);
    EXPECT_EQ(c->transform()->childCount(), children);
}

TEST_F(Cars, ReEnablingClearsTheRoofBoxAndTheHeroLandingTakesIt) {
    item_box* tpl = tw.box_template("airbox_roof");
    car* c = tw.car_at(30, 1);
    tw.loot_ready(tpl);
    ASSERT_TRUE(w.g->LOOT->check_available_loot());
    c->add_top_loot();
    ASSERT_NE(c->loot.get(), nullptr);
    // The object is remembered here because enabling the car again clears its loot pointer, and
    // the box still has to be looked at afterwards.
    eng::GameObject* box = c->loot->gameObject();
    c->gameObject()->setActive(false);
    // A countdown of 0 rules out the roll. Otherwise one reset in four could put a new box on the
    // roof and the null check below would fail by chance.
    w.B->on_road = 0;  // no new box at the reset
    c->gameObject()->setActive(true);
    EXPECT_EQ(c->loot.get(), nullptr);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_NE(box->transform()->parent(), c->transform()) << "given back to the pool";

    tw.loot_ready(tpl);
    ASSERT_TRUE(w.g->LOOT->check_available_loot());
    c->add_top_loot();
    // pl_jump_check hands the box over and empties the car's pointer in the same call, so the box
    // is kept here to ask who took it.
    item_box* roof = c->loot.get();
    c->pl_jump_check();
    EXPECT_EQ(c->loot.get(), nullptr);
    EXPECT_EQ(roof->TAKER.get(), tw.hero_bike) << "the hero's bike takes it";
}

TEST_F(Cars, ACarBehindTheCameraSwitchesOff) {
    w.cam->setPosition({30, 0, 0});
    car* c = tw.car_at(27.5f, -1);  // driving toward -x
    tw.hero->transform()->setPosition({-100, 0, 0});
    // The car starts 2.5 behind the camera and moves away at 5 units a second. After 3 steps it is
    // about 2.75 behind and still on; after 12 it would be about 3.5 behind, past the limit of 3.
    tw.step(3);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    tw.step(9);
    EXPECT_FALSE(c->gameObject()->activeSelf()) << "more than 3 behind the camera";
}

}  // namespace
