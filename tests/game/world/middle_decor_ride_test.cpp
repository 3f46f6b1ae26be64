// The shipped game scene on a fly-through: the middle decor is hidden again once it has been
// left behind, so that later road parts get theirs; and a ride reset never stands it where the
// hero's bike waits for the first press.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Random.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/core/G.h"
#include "game/story/s_main.h"
#include "game/world/dev_fly_camera.h"
#include "game/world/road.h"
#include "game/world/road_builder.h"
#include "game/world/fair_start.h"
#include "game/world/roads_group.h"
#include "game/world/theme_controller.h"

namespace {

TEST(MiddleDecorRide, ComesBackAheadOnceItIsLeftBehind) {
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    eng::Content content{eng::Content::defaultRoot()};
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag)) << diag.errors().front();
    // After each tunnel the ride goes on in the countryside, whose theme has middle decor.
    auto countryside = std::make_unique<roads_group>();
    countryside->name = "test_countryside_only";
    countryside->roads = {content.asset<road>("road_countryside")};
    ASSERT_NE(countryside->roads.front(), nullptr);
    roads_group* group = countryside.get();
    ASSERT_TRUE(content.addAsset(std::move(countryside)));
    eng::World world;
    world.setContent(&content);
    ASSERT_TRUE(world.loadSceneNow("game"));
    road_builder* B = G::get(&G::BLD);
    ASSERT_NE(B, nullptr);
    auto* fly = world.createObject("fly")->addComponent<dev_fly_camera>();
    fly->speed = 20;
    s_main* story = G::get(&G::STORY);
    ASSERT_NE(story, nullptr);
    story->all_roads = group;  // the free ride's roads after each tunnel

    std::vector<float> placed;  // x of each showing
    bool was_shown = false;
    for (int frame = 0; frame < 90 * 60; ++frame) {
        world.step(1.0f / 60.0f);
        eng::GameObject* mid = B->middec_GO.get();
        ASSERT_NE(mid, nullptr);
        const bool shown = mid->activeSelf();
        if (shown && !was_shown) placed.push_back(mid->transform()->position().x);
        if (!shown && was_shown) {
            EXPECT_GT(B->reference_point().x, placed.back()) << "hidden only once it has been passed";
        }
        was_shown = shown;
    }
    // 1800 units of road: one object standing at a time, and each time a new one further on.
    EXPECT_GE(placed.size(), 4u) << "the middle decor is placed again and again";
    for (size_t i = 1; i < placed.size(); ++i) EXPECT_GT(placed[i], placed[i - 1] + 50) << "each time further along the road";
    eng::Log::setMinimumLevel(eng::LogLevel::Info);
}

TEST(MiddleDecorRide, ARideResetNeverStandsItWhereTheHeroWaitsNorWhereHeRidesInHisFirstSeconds) {
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    eng::Content content{eng::Content::defaultRoot()};
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag)) << diag.errors().front();
    eng::World world;
    world.setContent(&content);
    ASSERT_TRUE(world.loadSceneNow("game"));
    world.step(1.0f / 60.0f);
    road_builder* B = G::get(&G::BLD);
    player* PL = G::get(&G::PL);
    ASSERT_TRUE(B && PL && PL->bikerS && PL->bikerS->BIKE);
    G::get(&G::THEME)->change_road(content.asset<road>("road_countryside"));  // a theme with middle decor
    int placed = 0;  // placements in the pre-built stretch around the start
    for (int seed = 0; seed < 60; ++seed) {
        eng::Random::seed(static_cast<std::uint64_t>(seed));
        PL->reset_game("test");
        eng::GameObject* mid = B->middec_GO.get();
        ASSERT_NE(mid, nullptr);
        if (!mid->activeSelf()) continue;
        const float x = mid->transform()->position().x;
        const bike* hero = PL->bikerS->BIKE.get();
        const float at = hero->transform()->position().x;
        EXPECT_FALSE(hero->start_ride);
        // He waits on the centre line where it stands: on his first press he would meet it head-on.
        const float first_seconds = fair_start::seconds * hero->prop_speed;
        EXPECT_TRUE(x <= at - 5 || x >= at + first_seconds + 5) << "seed " << seed << ": at " << x - at << " ahead";
        ++placed;
    }
    EXPECT_GT(placed, 3) << "the reset's road parts around the start do get middle decor";
    eng::Log::setMinimumLevel(eng::LogLevel::Info);
}

}  // namespace
