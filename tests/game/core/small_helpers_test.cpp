// The hub's small helpers: the price list, one-coordinate moves, the log line and the renderer
// list that swaps materials.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/MRlist.h"
#include "game/core/TransformExtensions.h"
#include "game/core/float_list.h"
#include "game/core/lib.h"
#include "tests/support/TestWorld.h"

namespace {

// The index is clamped into the list: -3 becomes 0 and gives 5, 2 gives the third entry 7, and 99
// becomes the last index 3 and gives 8. An empty list has no entry to clamp to, so the fallback
// 100 comes back instead.
TEST(FloatList, PriceIsHeldWithinTheList) {
    float_list prices;
    EXPECT_EQ(prices.get_price(3), 100) << "an empty list gives null_int";
    prices.ints = {5, 6, 7, 8};
    EXPECT_EQ(prices.get_price(-3), 5);
    EXPECT_EQ(prices.get_price(2), 7);
    EXPECT_EQ(prices.get_price(99), 8);
}

TEST(TransformExtensions, SetOneWorldCoordinate) {
    testing_support::TestWorld t;
    ASSERT_TRUE(t.build(R"([{"name": "parent", "position": [10, 0, 0], "children": [{"name": "child", "position": [1, 2, 3]}]}])"));
    eng::Transform* c = t.find("parent/child")->transform();
    TransformExtensions::position_x(c, 0);
    TransformExtensions::position_y(c, 5);
    TransformExtensions::position_z(c, -1);
    EXPECT_EQ(c->position(), eng::Vec3(0, 5, -1));
    // The child starts at world (11, 2, 3). World x 0 under a parent at x 10 is local -10, while y
    // and z agree because the parent has 0 there.
    EXPECT_EQ(c->localPosition(), eng::Vec3(-10, 5, -1));
    // A null transform has to be ignored; the check is that this call returns.
    TransformExtensions::position_x(nullptr, 1);
}

TEST(Lib, PrintWritesALogLine) {
    // The kept lines are static state. Clearing them first makes back() a line of this test, and
    // the limit is set to 0 again at the end.
    eng::Log::keepLines(10);
    eng::Log::clearKept();
    lib::print("hello road");
    ASSERT_FALSE(eng::Log::keptLines().empty());
    EXPECT_NE(eng::Log::keptLines().back().find("hello road"), std::string::npos);
    eng::Log::keepLines(0);
}

TEST(MRlist, SwapsAllSlotsOrTheFirst) {
    testing_support::TestWorld t;
    ASSERT_TRUE(t.build(R"([{"name": "model", "components": [
        {"type": "MeshRenderer"}, {"type": "SkinnedMeshRenderer"},
        {"type": "MRlist", "MR": [{"ref": "model", "type": "MeshRenderer"}], "SMR": [{"ref": "model", "type": "SkinnedMeshRenderer"}]}]}])"))
        << t.diagnostics().errors().front();
    eng::Material a, b, locked;
    auto* mr = t.find("model")->getComponent<eng::MeshRenderer>();
    auto* smr = t.find("model")->getComponent<eng::SkinnedMeshRenderer>();
    // Two slots on each renderer tell the calls apart: set_mat replaces slot 0 and leaves b, and
    // set_mats has to reach slot 1 as well.
    mr->setSharedMaterials({&a, &b});
    smr->materials = {&a, &b};
    auto* list = t.find("model")->getComponent<MRlist>();

    list->set_mat(&locked);
    EXPECT_EQ(mr->sharedMaterials(), (std::vector<eng::Material*>{&locked, &b}));
    EXPECT_EQ(smr->materials, (std::vector<eng::Asset*>{&locked, &b}));
    list->set_mats(&locked);
    EXPECT_EQ(mr->sharedMaterials(), (std::vector<eng::Material*>{&locked, &locked}));
    EXPECT_EQ(smr->materials, (std::vector<eng::Asset*>{&locked, &locked}));
}

}  // namespace
