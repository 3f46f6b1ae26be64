// The pool's bulk clears: by stretch of road (all, named or all but named copies, both ends
// included) after the truck check, by side of the centre line, and the truck check itself; and
// the decor wobble near an impact, which a new ride's clear ends.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/Time.h"
#include "game/core/pool_shake_controller.h"
#include "game/world/traffic_truck.h"
#include "tests/game/world/road_world.h"

namespace {

using road_testing::road_world;

// A road world prepared for clears: the reset is done and the hero is placed, so a test only has
// to put copies where it needs them.
struct clear_world : road_world {
    clear_world() {
        B->reset(false);
        hero_at(-500);  // far from any truck
    }
    // The next copy of a ring, shown at p.
    eng::GameObject* put(const char* ring, eng::Vec3 p) {
        eng::GameObject* go = pool->get(ring);
        // Detached from its parent so that the copy stands free in the world; a clear has to undo
        // this by putting it back under the pool's root.
        go->transform()->setParent(nullptr, true);
        go->transform()->setPosition(p);
        // Shown last, once it stands at its place. The tests read this active state to tell
        // whether a clear took the copy.
        go->setActive(true);
        return go;
    }
};

}  // namespace

TEST(PoolClear, ARangeClearIncludesBothEndsAndFiltersByName) {
    enum Form { All, Named, NamedNone, Except, ExceptNone };
    struct Case {
        const char* what;
        Form form;
        bool coin_inside, car_inside;  // copies at the ends of [10, 20] are cleared
    };
    const Case cases[] = {
        {"every copy", All, true, true},
        {"the named ones", Named, true, false},
        {"an empty name list clears nothing", NamedNone, false, false},
        {"all but the named ones", Except, false, true},
        {"an empty exclusion list clears everything", ExceptNone, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_world w;
        eng::GameObject* coin_at_from = w.put("coin", {10, 0, 0});
        // The z of 1 shows that only the position along x decides; the sideways offset plays no
        // part.
        eng::GameObject* coin_at_to = w.put("coin", {20, 0, 1});
        eng::GameObject* car_at_from = w.put("car", {10, 0, 0});
        eng::GameObject* coin_before = w.put("coin", {9.999f, 0, 0});
        eng::GameObject* car_after = w.put("car", {20.001f, 0, 0});
        switch (c.form) {
        case All: w.pool->clear_range(10, 20); break;
        case Named: w.pool->clear_range(10, 20, {"coin"}); break;
        // An empty list is not the same as no list: here it names nothing and so clears nothing,
        // while the call without a list clears every copy.
        case NamedNone: w.pool->clear_range(10, 20, {}); break;
        case Except: w.pool->clear_range_exclude(10, 20, {"coin"}); break;
        case ExceptNone: w.pool->clear_range_exclude(10, 20, {}); break;
        }
        EXPECT_EQ(!coin_at_from->activeSelf(), c.coin_inside);
        EXPECT_EQ(!coin_at_to->activeSelf(), c.coin_inside);
        EXPECT_EQ(!car_at_from->activeSelf(), c.car_inside);
        EXPECT_TRUE(coin_before->activeSelf()) << "a hair before the range";
        EXPECT_TRUE(car_after->activeSelf()) << "a hair after the range";
        if (c.coin_inside) { EXPECT_EQ(coin_at_from->transform()->parent(), w.pool->root.get()) << "hidden under the pool's root"; }
    }
}

TEST(PoolClear, ASideClearTakesTheCentreLineWithTheRightSide) {
    clear_world w;
    const float x = 30;
    // The places are offsets from the centre line at this x, since the line need not run along z =
    // 0.
    const eng::Vec3 c = w.g->line_pos(x);
    struct Where {
        const char* what;
        float dz;  // from the centre line; +z is the rider's left
    };
    const Where places[] = {{"on the centre line", 0}, {"right", -2}, {"left", 2}};
    for (float side : {1.0f, -1.0f})
        for (const Where& p : places) {
            SCOPED_TRACE(testing::Message() << "side " << side << ", " << p.what);
            eng::GameObject* coin = w.put("coin", c + eng::Vec3{0, 0, p.dz});
            eng::GameObject* car = w.put("car", c + eng::Vec3{0, 0, p.dz});
            w.pool->clear_side(side, {"coin"});
            // Side 1 takes offsets 0 and -2, side -1 only 2. Each place therefore belongs to
            // exactly one side, and clearing both sides leaves no named copy behind.
            const bool on_that_side = side > 0 ? p.dz <= 0 : p.dz > 0;
            EXPECT_EQ(!coin->activeSelf(), on_that_side);
            EXPECT_TRUE(car->activeSelf()) << "not named";
            // Hidden by hand, because the world is shared by all six rounds and leftover copies
            // would still be standing in the next one.
            coin->setActive(false);
            car->setActive(false);
        }
}

TEST(PoolClear, TheTruckCheckHidesATruckTheHeroHasCaughtUpWith) {
    struct Case {
        float line;
        float behind;  // the hero's distance behind the cab
        bool hidden;
    };
    // Lane below 0: within 40 the truck is placed again ahead, within 8 it is hidden; lane 0 or
    // above: hidden within 30.
    const Case cases[] = {{-1, 45, false}, {-1, 40, false}, {-1, 20, false}, {-1, 8, false}, {-1, 5, true},
                          {1, 35, false}, {1, 30, false}, {1, 20, true}, {0, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lane " << c.line << ", " << c.behind << " behind");
        clear_world w;
        eng::GameObject* cab = w.t.world().createObject("truck");
        cab->transform()->setPosition({100, 0, 0});
        auto* truck = cab->addComponent<traffic_truck>();
        truck->line = c.line;
        // The smallest truck that works: its only part is the cab itself.
        truck->parts.push_back({cab->transform(), cab});
        w.B->truck = truck;
        w.hero_at(100 - c.behind);
        // The range lies far from the truck at x = 100, so only the truck check that comes with a
        // range clear can hide it.
        w.pool->clear_range(1000, 1001);
        EXPECT_EQ(!cab->activeSelf(), c.hidden);
        // Shown again because the range clear may have hidden it; otherwise the side clear below
        // would have nothing to prove.
        cab->setActive(true);
        w.pool->clear_side(1, {"coin"});
        EXPECT_TRUE(cab->activeSelf()) << "a side clear does no truck check";
    }
}

TEST(DecorShake, DecorNearAnImpactWobblesByDistanceAndSettles) {
    clear_world w;
    auto* shake = w.t.world().createObject("shake")->addComponent<pool_shake_controller>();
    // The pool needs this reference so that its clear can end the wobble, as the last part of the
    // test checks.
    w.pool->SHAKE = shake;
    w.g->POOL = w.pool;
    eng::GameObject* at_impact = w.put("road_decor", {50, 0, 0});
    eng::GameObject* half_way = w.put("road_decor", {55, 0, 0});
    eng::GameObject* at_range = w.put("road_decor", {60, 0, 0});
    eng::GameObject* hidden = w.put("road_decor", {50, 0, 0});
    hidden->setActive(false);
    // Switched off first, to show that an impact switches the component on by itself.
    shake->setEnabled(false);
    // The starting phase falls in a straight line with distance: 1 at the impact, 1 - 5 / 10 = 0.5
    // half way, and 0 at x = 60, where no entry is made.
    shake->road_decor({50, 0, 0}, 10);
    ASSERT_EQ(shake->shake_list.size(), 2u) << "the copy at the range and the hidden copy get no entry";
    EXPECT_EQ(shake->shake_list[0].TR.get(), at_impact->transform());
    EXPECT_FLOAT_EQ(shake->shake_list[0].phase, 1);
    EXPECT_EQ(shake->shake_list[1].TR.get(), half_way->transform());
    EXPECT_FLOAT_EQ(shake->shake_list[1].phase, 0.5f);
    EXPECT_TRUE(shake->enabled());
    const eng::Quat rest = at_impact->transform()->rotation();
    const eng::Quat range_rest = at_range->transform()->rotation();

    float most = 0;
    int frames = 0;
    // The limit of 200 frames ends the loop even if an entry never runs out; the frame count below
    // then fails the test.
    while (!shake->shake_list.empty() && frames < 200) {
        w.t.step(1);
        ++frames;
        most = std::fmax(most, eng::Quat::angle(rest, at_impact->transform()->rotation()));
        const eng::Vec3 up = at_impact->transform()->rotation() * eng::Vec3::up();
        // Turning about its own vertical leaves the up direction unchanged, so any tilt would show
        // up here.
        ASSERT_NEAR((up - rest * eng::Vec3::up()).length(), 0, 1e-3f) << "it turns about its own vertical axis only";
    }
    EXPECT_GT(most, 5.0f) << "it wobbled";
    EXPECT_NEAR(frames, 120, 2) << "the strongest entry lives 2 s";
    EXPECT_NEAR(eng::Quat::angle(range_rest, at_range->transform()->rotation()), 0, 1e-4f) << "the copy at the range stays still";
    // The last frame of the loop empties the list but leaves the component on. It takes one more
    // frame to find nothing to do and switch itself off.
    w.t.step(1);
    EXPECT_FALSE(shake->enabled()) << "off in the first frame that finds the list empty";

    // A new ride's clear ends a wobble.
    shake->road_decor({50, 0, 0}, 10);
    // Makes sure there is a wobble to end, so that the empty list after the clear means something.
    ASSERT_FALSE(shake->shake_list.empty());
    // No step follows, so the clear itself must empty the list and switch the component off.
    w.pool->clear();
    EXPECT_TRUE(shake->shake_list.empty());
    EXPECT_FALSE(shake->enabled());
}
