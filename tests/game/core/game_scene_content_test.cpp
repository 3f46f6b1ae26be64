// The shipped game scene holds what the hub and the theme controller reach for by name or by
// reference: the hub's template objects, the light-ray effect and the two screen overlays.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/G.h"
#include "game/player/screen_effects.h"
#include "game/world/road_builder.h"
#include "game/world/tonnel_spot_controller.h"
#include "game/world/theme_atmosphere.h"
#include "game/world/theme_controller.h"

namespace {

class ShippedScene : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::setMinimumLevel(eng::LogLevel::Error);
        ASSERT_TRUE(content.load(diag)) << diag.errors().front();
        world.setContent(&content);
        ASSERT_TRUE(world.loadSceneNow("game"));
        hub = G::AME;
        ASSERT_NE(hub, nullptr);
    }
    void TearDown() override { eng::Log::setMinimumLevel(eng::LogLevel::Info); }
    eng::Content content{eng::Content::defaultRoot()};
    eng::Diagnostics diag;
    eng::World world;
    G* hub = nullptr;
};

TEST_F(ShippedScene, TheHubHoldsEveryTemplateTheGameAsksForByName) {
    for (const auto& tpl : hub->prefabs) EXPECT_TRUE(tpl) << "no empty entries";
    for (const char* name : {"bike_nitro_fx", "biker_RB", "gun_revolver", "help_box"}) {
        eng::GameObject* tpl = hub->get_prefab(name);
        ASSERT_NE(tpl, nullptr) << name;
        EXPECT_EQ(tpl->name, name);
    }
}

TEST_F(ShippedScene, TheSunTurnsTheLightRaysAndTheAtmosphereTintsTheOverlays) {
    road_builder* B = G::get(&G::BLD);
    theme_controller* TC = G::get(&G::THEME);
    ASSERT_NE(B, nullptr);
    ASSERT_NE(TC, nullptr);
    ASSERT_TRUE(B->goodraysTR);
    ASSERT_NE(B->goodraysPSmat, nullptr);
    ASSERT_TRUE(TC->post_light);
    ASSERT_TRUE(TC->post_dark);
    EXPECT_FALSE(TC->post_light->raycastTarget) << "the overlays never catch a touch";
    EXPECT_FALSE(TC->post_dark->raycastTarget);

    // Without a running event the sun's yaw is 0: the rays face it at full strength.
    B->LIGHT->transform()->setEulerAngles({50, 120, 0});
    B->goodraysPSmat->setColor("_TintColor", {1, 1, 1, 0});
    TC->set_light();
    EXPECT_NEAR(B->goodraysTR->localEulerAngles().x, 270, 1e-3f);
    EXPECT_NEAR(B->goodraysTR->localEulerAngles().y, B->LIGHT->transform()->eulerAngles().y, 1e-3f);
    EXPECT_FLOAT_EQ(B->goodraysPSmat->getColor("_TintColor").a, 1.0f);

    // A finished blend leaves the overlays in the target atmosphere's colours.
    auto tinted = std::make_unique<theme_atmosphere>();
    tinted->clone_atmosphere(*TC->ATM);
    tinted->name = "test_tinted";
    tinted->post_light = {1, 0.9f, 0.6f, 0.25f};
    tinted->post_dark = {0.1f, 0, 0.2f, 0.4f};
    theme_atmosphere* target = tinted.get();
    ASSERT_TRUE(content.addAsset(std::move(tinted)));
    world.step(1.0f / 60.0f);
    TC->set_atmosphere(target, 1000);
    world.step(1.0f / 60.0f);
    ASSERT_EQ(TC->ATM, target);
    EXPECT_EQ(TC->post_light->color, target->post_light);
    EXPECT_EQ(TC->post_dark->color, target->post_dark);
}

// The interface lays out only through rectangles: a picture with a plain object between it and
// its canvas keeps an empty rectangle and is never seen (the screen flash was, once).
TEST_F(ShippedScene, EveryPictureOfTheInterfaceHangsFromItsCanvasByRectangles) {
    for (eng::Graphic* g : world.findComponents<eng::Graphic>(true)) {
        for (eng::Transform* t = g->transform(); t; t = t->parent()) {
            if (t->gameObject()->getComponent<eng::Canvas>()) break;
            EXPECT_NE(t->gameObject()->getComponent<eng::RectTransform>(), nullptr)
                << "no rectangle at " << t->gameObject()->name << " above " << g->gameObject()->name;
        }
    }
    // And the flash itself covers the screen once shown.
    screen_effects* fx = G::get(&G::SCREENFX);
    ASSERT_NE(fx, nullptr);
    fx->show_se("se_back_to_bike");
    world.step(1.0f / 60.0f);
    auto* rt = fx->GO->getComponent<eng::RectTransform>();
    ASSERT_NE(rt, nullptr);
    const eng::Canvas* canvas = fx->GO->getComponentInParent<eng::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_FLOAT_EQ(rt->rect().width, canvas->size().x);
    EXPECT_FLOAT_EQ(rt->rect().height, canvas->size().y);
}

// The tunnel-exit spot is drawn on a screen canvas of its own, over every screen: it must read as
// light, and go when the road's reset hides it (leaving the ride for a place, its shop or a
// cut-scene) rather than stay on the screen as it was.
TEST_F(ShippedScene, TheTunnelSpotIsALightAndLeavesTheScreenWithTheRide) {
    road_builder* B = G::get(&G::BLD);
    ASSERT_NE(B, nullptr);
    tonnel_spot_controller* spot = B->tonnel_spot.get();
    ASSERT_NE(spot, nullptr);
    ASSERT_TRUE(spot->IM);
    ASSERT_NE(spot->IM->material, nullptr);
    EXPECT_EQ(spot->IM->material->effectiveBlend(), eng::MaterialBlend::Additive) << "it brightens what it covers, never greys it";

    eng::Camera* c = G::get(&G::cam);
    ASSERT_NE(c, nullptr);
    // The camera 2 past the exit: the spot stands at the screen's centre, half faded.
    B->road_pos = c->transform()->position() - eng::Vec3{7, 2, 0};
    spot->set_pos();
    spot->ManualUpdate();
    ASSERT_TRUE(spot->gameObject()->activeSelf());
    ASSERT_GT(spot->IM->color.a, 0.0f);

    B->reset();
    EXPECT_FALSE(spot->gameObject()->activeSelf());
    EXPECT_EQ(spot->IM->color.a, 0.0f) << "nothing of it stays over the next screen";
}

}  // namespace
