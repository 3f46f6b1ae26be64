// The nitro flame: its phase per late step, the start-sound attempt, its pose and texture scroll.
#include <gtest/gtest.h>

#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "game/player/bike.h"
#include "game/player/bike_nitro_fx.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {
constexpr float dt = 1.0f / 60.0f;
}

TEST(NitroFlame, RisesAtTwoPerSecondWhileShownFallsAtOneOnceNotAndSwitchesOffAtZero) {
    ride_world r;
    bike_nitro_fx* fx = r.B->NITRO.get();
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->gameObject()->activeSelf()) << "no nitro yet: the flame is off";
    for (int i = 0; i < 3; ++i) {
        fx->show();
        r.step();
    }
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    EXPECT_NEAR(fx->show_phase, 6 * dt, 1e-5f);
    EXPECT_TRUE(fx->hide) << "each late step forgets the request";
    r.step();  // not shown this frame: the fall starts at once
    EXPECT_NEAR(fx->show_phase, 5 * dt, 1e-5f);
    r.step(6);  // five frames' fall, one more for the rounding of the sums
    EXPECT_EQ(fx->show_phase, 0);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
}

TEST(NitroFlame, TriesItsStartSoundOnTheSecondLateStepAfterEnabling) {
    ride_world r;
    bike_nitro_fx* fx = r.B->NITRO.get();
    ASSERT_NE(fx, nullptr);
    fx->TIME = -5;
    fx->show();
    EXPECT_EQ(fx->sound_timer, 2);
    r.step();
    EXPECT_EQ(fx->TIME, -5) << "not on the first late step";
    fx->show();
    r.step();
    EXPECT_FLOAT_EQ(fx->TIME, eng::Time::time());
    // Later steps do not try again; the attempt time stays.
    const float tried = fx->TIME;
    fx->show();
    r.step();
    EXPECT_EQ(fx->TIME, tried);
}

TEST(NitroFlame, FollowsTheBikeWithItsTrailOneBehindAndScrollsItsOwnMaterial) {
    ride_world r;
    bike_nitro_fx* fx = r.B->NITRO.get();
    ASSERT_NE(fx, nullptr);
    ASSERT_TRUE(fx->SMR);
    // The template's material, which each flame copies when its bike is built and never scrolls.
    eng::GameObject* tpl = r.g ? r.g->get_prefab("bike_nitro_fx") : nullptr;
    ASSERT_NE(tpl, nullptr);
    bike_nitro_fx* tfx = tpl->getComponent<bike_nitro_fx>();
    ASSERT_TRUE(tfx && tfx->SMR);
    eng::Asset* shared = tfx->SMR->materials.at(0);
    EXPECT_NE(fx->SMR->materials.at(0), shared) << "the flame has its own copy from the start";
    for (int i = 0; i < 20; ++i) {
        fx->show();
        r.step();
    }
    const eng::Vec3 at = r.B->transform()->position();
    EXPECT_NEAR((fx->transform()->position() - at).length(), 0, 1e-4f);
    EXPECT_NEAR((at - fx->controller_trail).length(), 1, 1e-4f);
    EXPECT_LT(fx->controller_trail.x, at.x) << "the trail is behind the riding bike";
    EXPECT_GE(fx->x_offset, 0);
    EXPECT_LT(fx->x_offset, 1);
    auto* own = dynamic_cast<eng::Material*>(fx->SMR->materials.at(0));
    ASSERT_NE(own, nullptr);
    EXPECT_NE(static_cast<eng::Asset*>(own), shared) << "the template's material is not scrolled";
    const eng::Vec2 offset = own->getTextureOffset("_MainTex");
    EXPECT_FLOAT_EQ(offset.x, fx->x_offset);
    EXPECT_NEAR(offset.y, 0.35f - 0.35f * fx->show_phase, 1e-6f);
    EXPECT_EQ(dynamic_cast<eng::Material*>(shared)->getTextureOffset("_MainTex").x, 0);
    // The world moved back: the trail moves with it.
    const eng::Vec3 trail = fx->controller_trail;
    fx->Xoffset();
    EXPECT_FLOAT_EQ(fx->controller_trail.x, trail.x - r.BLD->xoffset_max);
}
