// The highway speed sign: the limit set or cleared as the hero passes, broken by a hero flying
// 2 to 4 above its base, and restored when prepared again.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/player/bike.h"
#include "game/world/highway_speed_switcher.h"
#include "tests/game/world/road_world.h"

namespace {

using road_testing::road_world;

// Checks a roadside sign in a small road world: passing it changes the bike's speed limit, and
// flying into it swaps it for loose pieces. The fixture builds the sign at x = 50 with a mesh
// child and an inactive broken child holding one piece, then gives the hero a bike at speed 20.
// Each test calls prepare first, places the hero, and calls update by hand, so no world step is
// involved and a check sees just the updates written above it.
struct sign_world {
    road_world w;
    highway_speed_switcher* S = nullptr;
    highway_broken_controller* broken = nullptr;
    bike* b = nullptr;
    eng::GameObject* piece = nullptr;

    sign_world() {
        eng::GameObject* go = w.t.world().createObject("sign");
        eng::GameObject* board = w.t.world().createObject("board");
        board->transform()->setParent(go->transform(), false);
        eng::GameObject* brokenGO = w.t.world().createObject("broken");
        brokenGO->transform()->setParent(go->transform(), false);
        // The broken child and its piece both start switched off, so a test can read activeSelf on
        // either one as proof that the break happened.
        brokenGO->setActive(false);
        piece = w.t.world().createObject("piece");
        piece->transform()->setParent(brokenGO->transform(), false);
        piece->transform()->setLocalPosition({0, 4, -6});
        piece->setActive(false);
        broken = brokenGO->addComponent<highway_broken_controller>();
        broken->parts.push_back({piece->transform(), piece->addComponent<eng::Rigidbody>(), {}});
        S = go->addComponent<highway_speed_switcher>();
        S->MF = board->addComponent<eng::MeshFilter>();
        S->high.primitive = eng::MeshPrimitive::Box;
        S->normal.primitive = eng::MeshPrimitive::Sphere;
        S->brokenGO = brokenGO;
        go->transform()->setPosition({50, 0, 0});
        biker* hero = w.hero_at(40);
        b = w.t.world().createObject("bike")->addComponent<bike>();
        b->prop_speed = 20;
        hero->BIKE = b;
    }
};

TEST(HighwaySign, PassingAHighSignRaisesTheLimitAndANormalOneClearsIt) {
    sign_world s;
    s.S->prepare("high");
    EXPECT_TRUE(s.S->is_high());
    s.w.hero_at(49.9f);
    s.S->update();
    EXPECT_EQ(s.b->prop_speed_limit, 0) << "not passed yet";
    s.w.hero_at(50.1f);
    s.S->update();
    EXPECT_EQ(s.b->prop_speed_limit, 30);
    EXPECT_FALSE(s.S->monitor_heroxpos);
    // 7 is a value neither kind of sign sets here (30 and 0), so it survives only if the second
    // update leaves the limit alone.
    s.b->prop_speed_limit = 7;
    s.S->update();
    EXPECT_EQ(s.b->prop_speed_limit, 7) << "a pass counts once";

    s.S->prepare("normal");
    EXPECT_FALSE(s.S->is_high());
    s.w.hero_at(49);
    s.S->update();
    s.w.hero_at(51);
    s.S->update();
    EXPECT_EQ(s.b->prop_speed_limit, 0);
}

TEST(HighwaySign, AHeroTwoToFourAboveBreaksItOnceAndPreparingRestoresIt) {
    struct Case {
        float dx, above;
        bool breaks;
    };
    // The limits are exclusive: heights of exactly 2 and 4 leave the sign whole, and so does a
    // distance of exactly 1 along x. The fourth row puts the hero at 50 + 0.99 = 50.99, just past
    // the sign, and it still breaks.
    for (Case c : {Case{0.5f, 3, true}, Case{0.5f, 2, false}, Case{0.5f, 4, false}, Case{-0.99f, 2.5f, true},
                   Case{1.0f, 3, false}, Case{0.5f, 1, false}}) {
        sign_world s;
        s.S->prepare("high");
        s.w.hero_at(50 - c.dx)->transform()->setPosition({50 - c.dx, c.above, 0});
        s.S->update();
        EXPECT_EQ(s.S->brokenGO->activeSelf(), c.breaks) << c.dx << " / " << c.above;
        if (!c.breaks) continue;
        EXPECT_TRUE(s.piece->activeSelf());
        const eng::Vec3 v = s.broken->parts[0].RB->velocity();
        EXPECT_GE(v.x, 15) << "flung forward";
        EXPECT_LE(v.x, 30);
        // Prepared again: intact; shown again, the pieces start from their recorded places.
        s.piece->transform()->setLocalPosition({3, 0, 0});
        s.S->prepare("high");
        EXPECT_FALSE(s.S->brokenGO->activeSelf());
        s.S->brokenGO->setActive(true);
        EXPECT_EQ(s.piece->transform()->localPosition(), eng::Vec3(0, 4, -6));
    }
}

}  // namespace
