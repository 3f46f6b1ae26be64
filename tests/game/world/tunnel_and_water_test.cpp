// The tunnel top that stops bikes flying into the portal, the exit spot's fade by camera
// distance, and the water plane's level and texture scroll.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/time/Random.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "game/player/bike.h"
#include "game/player/cam.h"
#include "game/world/road_prt.h"
#include "game/world/tonnel_spot_controller.h"
#include "game/world/tonnel_top_holder.h"
#include "game/world/tonnel_train.h"
#include "game/world/water.h"
#include "tests/game/world/road_world.h"

namespace {

using road_testing::road_world;

// Every case gets a fresh world, so neither the shake nor a moved bike carries over. One direct
// update() call must do all the work, as no frames are stepped.
TEST(TunnelTop, ARiddenBikeAboveTheOpeningStopsAtThePortalAndItsRiderIsHarmed) {
    struct Case {
        const char* what;
        // The portal's base is at y -2, so 5 above puts the bike at y 3 and 4 above at y 2.
        float above;  // the bike's height over the portal's base
        // With ignor_crash set, ignor_crash_falling decides whether the rider is still harmed:
        // false spares him, true does not. Autopilot holds back the shake but not the stop.
        bool kinematic, ignor_crash, ignor_crash_falling, autopilot;
        bool stopped, shaken;
    };
    for (Case c : {Case{"5 above", 5, true, false, true, false, true, true},
                   Case{"4 above rides through", 4, true, false, true, false, false, false},
                   Case{"falling freely (not ridden)", 5, false, false, true, false, false, false},
                   Case{"crash-proof: only stopped", 5, true, true, false, false, true, false},
                   Case{"crash-proof while falling: harmed", 5, true, true, true, false, true, true},
                   Case{"autopilot: no shake", 5, true, false, true, true, true, false}}) {
        road_world w;
        eng::GameObject* camGO = w.t.world().createObject("main_camera");
        w.g->camS = camGO->addComponent<cam>();
        biker* hero = w.hero_at(40);
        eng::GameObject* bikeGO = w.t.world().createObject("bike");
        bike* b = bikeGO->addComponent<bike>();
        auto* rb = bikeGO->addComponent<eng::Rigidbody>();
        rb->setKinematic(c.kinematic);
        b->bike_RB = rb;
        b->BIKER = hero;
        b->ignor_crash = c.ignor_crash;
        b->ignor_crash_falling = c.ignor_crash_falling;
        b->autopilot = c.autopilot;
        // The bike is registered in the player's list, since update() takes no argument that would
        // name it.
        w.PL->bikes_list.emplace_back(b);
        eng::GameObject* topGO = w.B->tonnel_top_holderGO.get();
        topGO->transform()->setPosition({50, -2, 0});
        topGO->setActive(true);
        // The bike starts 0.3 before the portal at x 50. A stop sets it back to 49.5, half a unit
        // before the portal, while a bike let through keeps exactly 49.7.
        bikeGO->transform()->setPosition({49.7f, -2 + c.above, 0.5f});
        topGO->getComponent<tonnel_top_holder>()->update();
        EXPECT_EQ(bikeGO->transform()->position().x, c.stopped ? 49.5f : 49.7f) << c.what;
        // The camera shake is the only sign of harm checked here, and it must be exactly 1 or
        // untouched.
        EXPECT_EQ(w.g->camS->cam_shake, c.shaken ? 1.0f : 0.0f) << c.what;
    }
}

TEST(TunnelTop, StopsTheWeatherSwitchesTheWaterAndHidesAsTheHeroPasses) {
    road_world w;
    eng::GameObject* topGO = w.B->tonnel_top_holderGO.get();
    auto* top = topGO->getComponent<tonnel_top_holder>();
    topGO->transform()->setPosition({100, -2, 0});
    topGO->setActive(true);
    struct Step {
        float hero_x;
        bool fx_off, water, shown;
    };
    // The steps share one world and must run in rising x, because a flag once set stays set. With
    // the top at 100, the weather stops between 16 and 14 before it, the water switches between 3
    // and 3.5 past it, and the top hides between 3.5 and 5.5 past it.
    for (Step s : {Step{84, false, false, true}, Step{86, true, false, true}, Step{103, true, false, true},
                   Step{103.5f, true, true, true}, Step{105.5f, true, true, false}}) {
        w.hero_at(s.hero_x);
        top->update();
        EXPECT_EQ(top->switch_off_fx, s.fx_off) << s.hero_x;
        EXPECT_EQ(top->change_water, s.water) << s.hero_x;
        EXPECT_EQ(topGO->activeSelf(), s.shown) << s.hero_x;
    }
    // The last step hid the object, so this is a real switch-on, and that alone must clear the
    // flag without an update().
    topGO->setActive(true);
    EXPECT_FALSE(top->switch_off_fx) << "shown again: a new tunnel";
}

TEST(TunnelSpot, FadesInOverFiftyBeforeTheExitAndHidesFivePastIt) {
    road_world w;
    eng::GameObject* spotGO = w.t.world().createObject("spot");
    auto* spot = spotGO->addComponent<tonnel_spot_controller>();
    spot->IM = spotGO->addComponent<eng::Image>();
    // A straight curve makes the alpha equal to the fade fraction, so the expected values can be
    // worked out by hand.
    spot->alpha = eng::AnimationCurve::linear(0, 0, 1, 1);
    eng::GameObject* camGO = w.t.world().createObject("camera");
    w.g->cam = camGO->addComponent<eng::Camera>();
    // The road end must be set before set_pos(), which puts the spot 5 further along and 2 up.
    w.B->road_pos = {200, 0, 0};
    spot->set_pos();
    EXPECT_EQ(spot->spot_pos, eng::Vec3(205, 2, 0));
    EXPECT_EQ(spot->IM->color.a, 0);
    struct Step {
        float cam_x, alpha;
        bool shown;
    };
    // The rise is (camera x - 155) / 50, so 180 gives 25 / 50 = 0.5. Past the spot at 205 the fall
    // is ten times as steep: 207.5 gives 1 - 2.5 / 5 = 0.5, and at 210 the object is switched off.
    for (Step s : {Step{140, 0, true}, Step{155, 0, true}, Step{180, 0.5f, true}, Step{205, 1, true},
                   Step{207.5f, 0.5f, true}, Step{210, 0, false}}) {
        camGO->transform()->setPosition({s.cam_x, 0, 0});
        spot->ManualUpdate();
        EXPECT_NEAR(spot->IM->color.a, s.alpha, 1e-4f) << s.cam_x;
        EXPECT_EQ(spotGO->activeSelf(), s.shown) << s.cam_x;
    }
}

TEST(Water, StandsUnderTheLowestNearbyRoadNeverAboveTheThemesLevel) {
    road_world w;
    w.TC->cur_road = w.road_named("road_wet");  // water_y_offset -1
    w.TC->water_lvl = 2;
    w.hero_at(0);
    w.B->tonnel_top_holderGO->setActive(false);
    water* W = w.B->WATER.get();
    // Parts behind the hero (x + 15 <= 0) do not count; the nearby ones may lower the level.
    struct Case {
        float near_low, behind_low, plane_y;
    };
    // The plane lies 0.5 under the lower of the theme's level with its offset (2 - 1 = 1) and the
    // lowest nearby point. So 5 gives 1 - 0.5 = 0.5, -3 gives -3.5, and 0.5 gives 0. The offset is
    // not applied to the road's own point. Counting the part behind in the first case would drop
    // the plane to -20.5.
    for (Case c : {Case{5, -20, 0.5f}, Case{-3, 5, -3.5f}, Case{0.5f, -20, 0.0f}}) {
        for (size_t i = 0; i < w.B->road_prts.size(); ++i) {
            road_prt* p = w.B->road_prts[i].get();
            const bool behind = i % 2 == 1;  // the last part in the list is behind
            p->transform()->setPosition({behind ? -30.0f : 10.0f, 0, 0});
            p->lowest_point = behind ? c.behind_low : c.near_low;
        }
        W->lateUpdate();
        EXPECT_NEAR(W->transform()->position().y, c.plane_y, 1e-4f) << "nearby " << c.near_low;
    }

    // The texture scrolls with the backdrop's motion, wrapped into [0, 1).
    eng::GameObject* camGO = w.t.world().createObject("main_camera");
    cam* C = camGO->addComponent<cam>();
    C->background = w.t.world().createObject("backdrop")->transform();
    w.g->camS = C;
    auto mat = std::make_unique<eng::Material>();
    mat->name = "test_water";
    w.B->waterMAT = w.add_asset(std::move(mat));
    W->waterSCALE = 0.1f;
    C->background->setPosition({10, 0, 0});
    // This call takes x 10 as the backdrop's starting point. The offset is cleared afterwards, so
    // only the later moves are measured.
    W->lateUpdate();
    w.B->waterOFFSET = {};
    C->background->setPosition({13, 0, 2.5f});
    W->lateUpdate();
    // The moves are scaled by waterSCALE: 3 * 0.1 = 0.3 in x and 2.5 * 0.1 = 0.25 in z. The next
    // move of 9 adds 0.9, which takes x to 1.2 before wrapping.
    EXPECT_NEAR(w.B->waterOFFSET.x, 0.3f, 1e-5f);
    EXPECT_NEAR(w.B->waterOFFSET.z, 0.25f, 1e-5f);
    C->background->setPosition({22, 0, 2.5f});
    W->lateUpdate();
    EXPECT_NEAR(w.B->waterOFFSET.x, 0.2f, 1e-5f) << "1.2 wraps to 0.2";
    EXPECT_NEAR(w.B->waterMAT->getTextureOffset("_MainTex").x, 0.2f, 1e-5f);
}

}  // namespace

namespace {

TEST(TunnelTrain, AtMostThreeAppearancesInARowAreSkippedThenItCrossesAtOneHundred) {
    road_testing::road_world w;
    eng::GameObject* root = w.t.world().createObject("train_root");
    // The root stays off until GO and TR are set, since each switch-on decides whether the train
    // appears and needs them.
    root->setActive(false);
    eng::GameObject* train = w.t.world().createObject("train");
    train->transform()->setParent(root->transform(), false);
    auto* T = root->addComponent<tonnel_train>();
    T->GO = train;
    T->TR = train->transform();
    int longest_skip = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        eng::Random::seed(seed);
        int skipped = 0;
        // Eight tries are more than the four a correct limit needs, so a broken limit ends the
        // loop and fails the check below instead of hanging.
        for (int i = 0; i < 8; ++i) {
            root->setActive(true);
            if (train->activeSelf()) break;
            ++skipped;
            root->setActive(false);
        }
        longest_skip = std::max(longest_skip, skipped);
        ASSERT_LE(skipped, 3) << "seed " << seed;
        ASSERT_TRUE(train->activeSelf());
        // Appearing clears the skip count, so the next seed starts with its full three skips.
        EXPECT_EQ(T->appear_counter, 0);
        root->setActive(false);
    }
    // Without this, a train that appeared every time would also pass the upper bound.
    EXPECT_EQ(longest_skip, 3) << "three skips in a row do happen";

    // Shown: it waits for the camera, then runs 100 a second up to 500.
    root->setActive(true);
    // The skip limit shown above also ends this loop, after at most three more switch-ons.
    while (!train->activeSelf()) {
        root->setActive(false);
        root->setActive(true);
    }
    EXPECT_EQ(train->transform()->localPosition(), eng::Vec3(-170, 16.5f, 7.66f));
    eng::GameObject* camGO = w.t.world().createObject("camera");
    w.g->cam = camGO->addComponent<eng::Camera>();
    camGO->transform()->setPosition({-300, 0, 0});
    w.t.step(10, 0.02f);
    EXPECT_EQ(train->transform()->localPosition().x, -170) << "the camera is far";
    // The camera now stands 34 from the train, near enough to start it; at -300 it was 130 away.
    camGO->transform()->setPosition({-170 - 34, 0, 0});
    w.t.step(10, 0.02f);
    // Ten frames of 0.02 are 0.2 seconds, so at 100 a second the train covers 20, from -170 to
    // -150.
    EXPECT_NEAR(train->transform()->localPosition().x, -150, 1e-3f);
    camGO->transform()->setPosition({-300, 0, 0});
    // Eight seconds would carry it 800, more than the 650 left to x 500, so the run also shows
    // that it stops.
    w.t.step(400, 0.02f);
    EXPECT_GE(train->transform()->localPosition().x, 500) << "once moving it goes on";
    // One frame moves it 2 units, so it may pass 500 by less than that before it halts.
    EXPECT_LT(train->transform()->localPosition().x, 502);
}

}  // namespace
