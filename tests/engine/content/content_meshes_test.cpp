// Meshes described in content are built with the objects, so showing an object later (an
// inactive part, a template's copy) builds nothing.
#include <gtest/gtest.h>

#include "engine/mesh/MeshDesc.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

// A mesh the cache already holds is shared: the object keeps one reference, the caller another.
// One the cache had not built comes back fresh, with only the caller's reference.
bool heldByObjects(const eng::MeshDesc& d) { return eng::sharedMeshFor(d).use_count() > 1; }

TEST(ContentMeshes, InactiveObjectsAndTemplatesHaveTheirMeshesBuiltAtLoad) {
    testing_support::TestWorld t;
    t.addTemplate(R"({"name": "sign", "active": false, "components": [
        {"type": "MeshFilter", "mesh": {"primitive": "box", "size": [3.25, 1, 0.1]}}]})");
    ASSERT_TRUE(t.build(R"([{"name": "road", "active": false, "children": [{"name": "water", "components": [
            {"type": "MeshFilter", "mesh": {"primitive": "plane", "width": 7.5, "length": 12.5}}]}],
         "components": [{"type": "SkinnedMeshRenderer", "mesh": {"primitive": "strip", "length": 13.5, "bones": 3,
             "bands": [{"width": 2.5, "color": [0.2, 0.2, 0.2]}]}}]}])"))
        << t.diagnostics().errors().front();
    auto filters = t.world().findComponents<eng::MeshFilter>(true);
    auto skinned = t.world().findComponents<eng::SkinnedMeshRenderer>(true);
    ASSERT_EQ(filters.size(), 1u);
    ASSERT_EQ(skinned.size(), 1u);
    EXPECT_FALSE(filters[0]->gameObject()->activeInHierarchy());
    EXPECT_TRUE(heldByObjects(filters[0]->meshDesc));
    EXPECT_TRUE(heldByObjects(skinned[0]->meshDesc));

    eng::GameObject* sign = t.content().findTemplate("sign");
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(heldByObjects(sign->getComponent<eng::MeshFilter>()->meshDesc));
}

}  // namespace
