// The hub's casts (they keep their last hit), the close-call test, the shared particle effects
// and the template objects by name.
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/G.h"
#include "game/player/player.h"
#include "game/story/player_achives_controller.h"
#include "tests/support/TestWorld.h"

namespace {

using eng::Vec3;

// A wall across the road at x = 5 on layer 0, a second one at x = 10 on layer 2, and a box named
// "mesh" at x = 20.
class HubCasts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.build(R"([
          {"name": "wall", "position": [5, 0, 0], "components": [{"type": "BoxCollider", "size": [1, 10, 10]}]},
          {"name": "crashed", "layer": 2, "position": [10, 0, 0], "components": [{"type": "BoxCollider", "size": [1, 10, 10]}]},
          {"name": "mesh", "position": [20, 0, 0], "components": [{"type": "BoxCollider", "size": [1, 10, 10]}]},
          {"name": "player", "components": [{"type": "player", "PAC": {"ref": "player", "type": "player_achives_controller"}},
                                            {"type": "player_achives_controller"}]}
        ])")) << t.diagnostics().errors().front();
        t.step(1);
        // The hub is a plain member, not a scene component, so the reference these tests need is
        // filled in by hand.
        hub.PL = t.find("player")->getComponent<player>();
        pac = hub.PL->PAC.get();
    }
    testing_support::TestWorld t;
    G hub;
    player_achives_controller* pac = nullptr;
};

TEST_F(HubCasts, RayCastsKeepTheirHit) {
    EXPECT_TRUE(hub.is_coll({0, 0, 0}, {8, 0, 0}));
    // The wall is 1 thick around x = 5, so its near face is at 5 - 0.5 = 4.5, and the normal
    // points back towards the start of the ray.
    EXPECT_NEAR(hub.cur_hit_point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hub.cur_hit_normal.x, -1, 1e-3f);
    EXPECT_EQ(hub.cur_hit.gameObject, t.find("wall"));

    // No cast here could give this point, so any write by the missed cast would show.
    hub.cur_hit_point = {7, 7, 7};
    EXPECT_FALSE(hub.is_coll({0, 0, 0}, {4, 0, 0})) << "the wall is beyond the end point";
    EXPECT_EQ(hub.cur_hit_point, Vec3(7, 7, 7)) << "a miss leaves the point alone";

    // The ray starts behind the first wall, which leaves only the one on layer 2 in its way, with
    // its near face at 10 - 0.5 = 9.5.
    EXPECT_FALSE(hub.is_coll({6, 0, 0}, {15, 0, 0})) << "layer 2 is not in the default mask";
    EXPECT_TRUE(hub.is_coll({6, 0, 0}, {15, 0, 0}, G::CreateLayerMask(false, 2)));
    EXPECT_NEAR(hub.cur_hit_point.x, 9.5f, 1e-3f);

    // The first wall is hit again while cur_hit_point still holds 9.5 from the cast before. This
    // check therefore depends on the order of the calls.
    EXPECT_TRUE(hub.is_coll({0, 0, 0}, {8, 0, 0}, ~0, true));
    EXPECT_NEAR(hub.cur_hit_point.x, 9.5f, 1e-3f) << "dont_write_hit_point keeps the old point";
    EXPECT_NEAR(hub.cur_hit.point.x, 4.5f, 1e-3f) << "but the hit record is the new one";
}

TEST_F(HubCasts, SphereCasts) {
    // The hit point is where the sphere touches the wall, at 4.5, while the distance is how far
    // its centre travelled: 4.5 - 0.5 = 4.
    EXPECT_TRUE(hub.is_sphere_coll({0, 0, 0}, {8, 0, 0}, 0.5f));
    EXPECT_NEAR(hub.cur_hit_point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hub.cur_hit.distance, 4.0f, 1e-3f) << "the centre stops a radius short of the wall";
    EXPECT_FALSE(hub.is_sphere_coll({6, 0, 0}, {15, 0, 0}, 0.5f));
    // The same path hits once the mask takes in all layers, so the miss above came from the layer
    // and not from the geometry.
    EXPECT_TRUE(hub.is_sphere_coll({6, 0, 0}, {15, 0, 0}, 0.5f, ~0));
}

TEST_F(HubCasts, CloseCallCountsAHitOnAnythingButTheRoadMesh) {
    hub.cur_hit_point = {1, 2, 3};
    // The outcome is read from the player's close_call, which stands at 0.2 after this one hit.
    hub.is_cc_coll({0, 0, 0}, {8, 0, 0}, ~0);
    EXPECT_FLOAT_EQ(pac->close_call, 0.2f);
    EXPECT_EQ(hub.cur_hit_point, Vec3(1, 2, 3)) << "the close-call test writes no hit point";

    pac->close_call = 0;
    // The segment starts beyond both walls and meets only the box named mesh, whose near face is
    // at 19.5.
    hub.is_cc_coll({15, 0, 0}, {25, 0, 0}, ~0);
    EXPECT_FLOAT_EQ(pac->close_call, 0) << "an object named mesh is the road";

    pac->close_call_culldown = 0.1f;
    // This is the segment that counted at first, so only the running cooldown can keep the value
    // at 0.
    hub.is_cc_coll({0, 0, 0}, {8, 0, 0}, ~0);
    EXPECT_FLOAT_EQ(pac->close_call, 0) << "no test during the cooldown";
}

// Builds three particle systems, one loose in the scene and two under "fx". The loose one is put
// into the hub's list by hand and "fx" becomes effects_root, from which start_effects adds the
// children.
class HubEffects : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.build(R"([
          {"name": "scene_hit", "components": [{"type": "ParticleSystem", "play_on_awake": false, "max_particles": 100}]},
          {"name": "fx", "children": [
            {"name": "hit", "components": [{"type": "ParticleSystem", "play_on_awake": false, "max_particles": 100}]},
            {"name": "bang", "components": [{"type": "ParticleSystem", "max_particles": 100, "emission": {"rate_over_time": 50}}]}]}
        ])")) << t.diagnostics().errors().front();
        // An entry set in the scene data comes first; it bears the same name as a child.
        eng::GameObject* scene_hit = t.find("scene_hit");
        // Renamed only after it has been found by its own name. The child is still reached apart
        // from it, by the path "fx/hit".
        scene_hit->name = "hit";
        hub.effects.push_back(scene_hit->getComponent<eng::ParticleSystem>());
        hub.effects_root = t.find("fx")->transform();
        // Must come last, because it appends the children of effects_root behind the entries
        // already in the list.
        hub.start_effects();
    }
    eng::ParticleSystem* ps(const char* path) { return t.find(path)->getComponent<eng::ParticleSystem>(); }
    testing_support::TestWorld t;
    G hub;
};

TEST_F(HubEffects, StartAddsTheChildrenAndSilencesEveryEffect) {
    // One entry from the list plus two children make three, in the children's order, which puts
    // "bang" at index 2.
    ASSERT_EQ(hub.effects.size(), 3u);
    EXPECT_EQ(hub.effects[2].get(), ps("fx/bang"));
    // "bang" is built with a rate of 50 a second and is not told to stay idle on awake, so it is
    // the one that would give away emission left running.
    t.step(10);
    for (const auto& e : hub.effects) EXPECT_EQ(e->particleCount(), 0) << "no continuous emission";
}

TEST_F(HubEffects, TheFirstEffectOfANameEmitsWhereItIsSent) {
    eng::ParticleSystem* first = hub.get_effect("hit");
    ASSERT_EQ(first, hub.effects[0].get());
    hub.add_effect("hit", {3, 4, 5}, 7);
    EXPECT_EQ(first->particleCount(), 7);
    EXPECT_EQ(first->transform()->position(), Vec3(3, 4, 5));
    EXPECT_EQ(ps("fx/hit")->particleCount(), 0) << "only the first of two same-named effects emits";

    // The first point is the place and the second the target. From (1, 0, 0) to (1, 0, 5) the
    // direction is +z, hence a forward z of 1.
    hub.add_effect("bang", {1, 0, 0}, {1, 0, 5}, 0);
    EXPECT_EQ(ps("fx/bang")->transform()->position(), Vec3(1, 0, 0)) << "count 0 still moves the effect";
    EXPECT_NEAR(ps("fx/bang")->transform()->forward().z, 1, 1e-5f) << "turned to look at the target";
    EXPECT_EQ(ps("fx/bang")->particleCount(), 0);
    // Without a point only the count matters, and since the call before emitted nothing, the total
    // is exactly 4.
    hub.add_effect("bang", 4);
    EXPECT_EQ(ps("fx/bang")->particleCount(), 4);

    // An unknown name must be harmless: the call emits nothing and the lookup gives null.
    hub.add_effect("nothing", 5);
    EXPECT_EQ(hub.get_effect("nothing"), nullptr);
    // The 7 particles of "hit" and the 4 of "bang" must both be gone afterwards.
    hub.clear_effects();
    for (const auto& e : hub.effects) EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(HubEffects, EmptyEntriesAreSkipped) {
    // The empty entry goes to the front, so a lookup has to step over it before it can reach a
    // match.
    hub.effects.insert(hub.effects.begin(), eng::Ref<eng::ParticleSystem>());
    hub.prefabs = {eng::Ref<eng::GameObject>(), t.find("fx"), t.find("fx/bang")};
    EXPECT_NE(hub.get_effect("hit"), nullptr);
    hub.clear_effects();
    EXPECT_EQ(hub.get_prefab("bang"), t.find("fx/bang"));
    EXPECT_EQ(hub.get_prefab("nothing"), nullptr);
}

}  // namespace

namespace {

// World points to points of an overlay canvas: the screen point scaled to the canvas size,
// relative to the canvas centre.
TEST(HubCanvasPoints, ScreenOverlayPointsAreCentredOnTheCanvas) {
    testing_support::TestWorld t;
    ASSERT_TRUE(t.build(R"([
      {"name": "camera", "components": [{"type": "Camera", "main": true}]},
      {"name": "ui", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                                    {"type": "CanvasScaler", "ui_scale_mode": "constant_pixel_size", "scale_factor": 2}]}
    ])")) << t.diagnostics().errors().front();
    t.world().system<eng::CanvasSystem>().setScreenSize({1280, 720});  // lays the canvas out each frame
    t.step(1);
    G hub;
    hub.cam = t.find("camera")->getComponent<eng::Camera>();
    hub.CANVAS = t.find("ui")->getComponent<eng::RectTransform>();
    hub.CANVASs = t.find("ui")->getComponent<eng::Canvas>();
    const eng::Vec2 size = hub.CANVASs->size();
    // A constant scale factor of 2 halves the screen: 1280 x 720 becomes 640 x 360 canvas units.
    ASSERT_EQ(size, eng::Vec2(640, 360));

    // The camera stands unturned at the origin, so a point on its z axis falls on the screen's
    // centre, which is (0, 0) on the canvas.
    const eng::Vec2 ahead = hub.WP2SP({0, 0, 10});
    EXPECT_NEAR(ahead.x, 0, 1e-3f);
    EXPECT_NEAR(ahead.y, 0, 1e-3f);
    const eng::Vec3 s = hub.cam->worldToScreenPoint({2, 1, 10});
    const eng::Vec2 p = hub.WP2SP({2, 1, 10});
    // Pixels are scaled to canvas units and then moved by half the canvas. With a camera 1280
    // pixels wide, a screen x of 960 gives 960 * 640 / 1280 - 320 = 160.
    EXPECT_NEAR(p.x, s.x * size.x / hub.cam->pixelWidth() - size.x / 2, 1e-3f);
    EXPECT_NEAR(p.y, s.y * size.y / hub.cam->pixelHeight() - size.y / 2, 1e-3f);
    // A point off the centre is needed, since at the centre a result of plain zeros would pass
    // too.
    EXPECT_NE(p.y, 0);

    // The same point gave a y other than 0 a moment ago, so the zeros come from the absent camera.
    hub.cam = nullptr;
    EXPECT_EQ(hub.WP2SP({2, 1, 10}), eng::Vec2(0, 0)) << "no camera, no point";
}

}  // namespace
