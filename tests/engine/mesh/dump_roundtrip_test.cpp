// What --dump writes for meshes, skinned renderers, clip players and particle systems loads back
// to the same components.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/content/WorldDump.h"
#include "tests/support/TestWorld.h"

namespace {

// The scene goes round once: JSON to components, dump, then components in a second world from that
// dump, and a second dump. The test compares the two dumps, so it needs no list of fields for each
// component type.
TEST(MeshAnimParticleDump, DumpedComponentsLoadBackUnchanged) {
    testing_support::TestWorld t;
    auto clip = std::make_unique<eng::AnimationClip>();
    clip->name = "wave";
    clip->track("arm").euler.z = eng::AnimationCurve::linear(0, 0, 1, 45);
    // The scene's Animation component refers to the clip by the name "wave", so the asset is in
    // the content before the scene is built.
    ASSERT_TRUE(t.content().addAsset(std::move(clip)));
    const std::string scene = R"([{"name": "thing", "children": [{"name": "arm"}], "components": [
        {"type": "MeshFilter", "mesh": {"primitive": "capsule", "radius": 0.3, "height": 1.8, "color": "#80FF40"}},
        {"type": "SkinnedMeshRenderer", "mesh": {"primitive": "strip", "length": 10, "bones": 3,
             "bands": [{"width": 2, "color": [0.2, 0.2, 0.2]}]}, "bones": [{"ref": "thing/arm"}], "root_bone": {"ref": "thing/arm"}},
        {"type": "Animation", "clips": [{"name": "hello", "clip": "wave"}], "play_automatically": false},
        {"type": "ParticleSystem", "start_lifetime": [1, 2], "start_color": {"min": "#FF0000", "max": "#0000FF"},
         "emission": {"rate_over_time": 3, "bursts": [{"time": 0.5, "count": 4, "cycles": 2, "interval": 0.1}]},
         "shape": {"type": "hemisphere", "radius": 0.5}, "velocity_over_lifetime": {"y": [[0, 1, 0, 0], [1, 2, 0, 0]]},
         "color_over_lifetime": {"color_keys": [[0, "#FFFFFF"], [1, "#000000"]], "mode": "fixed"},
         "size_over_lifetime": {"keys": [[0, 1], [1, 0]], "post_wrap": "loop"}, "collision": {"enabled": true}}]}])";
    ASSERT_TRUE(t.build(scene)) << t.diagnostics().errors().front();
    nlohmann::ordered_json first = eng::dumpObject(t.find("thing"))["components"];
    ASSERT_EQ(first.size(), 4u);
    // Object references are dumped as paths. A path still means something in another world, where
    // the bone is a different object.
    EXPECT_EQ(first[1]["bones"][0]["ref"], "thing/arm");

    testing_support::TestWorld again;
    ASSERT_TRUE(again.content().addAsset(std::make_unique<eng::AnimationClip>(*t.content().asset<eng::AnimationClip>("wave"))));
    // Only the components come from the dump, so the child "arm" is written again by hand for the
    // two bone references to resolve. Passing through nlohmann::json also sorts the keys by name,
    // so the loader sees another order than the one dumped.
    nlohmann::json rebuilt = nlohmann::json::array({{{"name", "thing"}, {"children", {{{"name", "arm"}}}},
                                                     {"components", nlohmann::json::parse(first.dump())}}});
    ASSERT_TRUE(again.build(rebuilt.dump())) << again.diagnostics().errors().front();
    // ordered_json compares objects in key order, so the second dump must match in the order of
    // its keys as well as in values.
    EXPECT_EQ(eng::dumpObject(again.find("thing"))["components"], first);
}

}  // namespace
