// Baking a skinned road strip: vertices follow their bones, the result is expressed in the
// renderer's local space, mirrored renderers keep faces outward, and bad input stays harmless.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/content/Content.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace eng;

constexpr int kBones = 11;

void expectNear(Vec3 a, Vec3 b, float eps, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A road part: a renderer object and 11 independent bone objects (not children of anything), the
// strip spanning x = -5..5 in the renderer's bind space.
struct MeshSkinnedBake : ::testing::Test {
    World world;
    GameObject* part = nullptr;
    SkinnedMeshRenderer* smr = nullptr;
    std::vector<Transform*> bones;

    void SetUp() override {
        part = world.createObject("part");
        smr = part->addComponent<SkinnedMeshRenderer>();
        smr->meshDesc.primitive = MeshPrimitive::Strip;
        smr->meshDesc.length = 10;
        smr->meshDesc.width = 2;
        smr->meshDesc.segments = 20;
        smr->meshDesc.segmentsAcross = 2;
        smr->meshDesc.bones = kBones;
        smr->meshDesc.centered = true;
        for (int i = 0; i < kBones; ++i) {
            GameObject* b = world.createObject("b" + std::to_string(i));
            b->transform()->setPosition({-5.0f + i, 0, 0});
            bones.push_back(b->transform());
            smr->bones.push_back(b->transform());
        }
    }
    const Mesh& source() { return *smr->sharedMesh(); }
};

TEST_F(MeshSkinnedBake, AtBindPoseTheBakeIsTheStrip) {
    Mesh out;
    smr->bakeMesh(out);
    ASSERT_EQ(out.vertexCount(), source().vertexCount());
    for (size_t v = 0; v < out.vertexCount(); ++v) expectNear(out.positions[v], source().positions[v], 1e-5f);
    EXPECT_TRUE(out.boneWeights.empty());
    EXPECT_TRUE(out.bindPoses.empty());
    EXPECT_EQ(out.triangles, source().triangles);
}

TEST_F(MeshSkinnedBake, BentBonesCarryTheirVerticesAndTheResultIsInTheRenderersSpace) {
    // Lay the bones on a rising left-hand arc, each turned along it, and place the renderer
    // somewhere else entirely (moved, turned and scaled).
    for (int i = 0; i < kBones; ++i) {
        float a = 6.0f * static_cast<float>(i);
        bones[i]->setPosition({20.0f + 8.0f * std::sin(a * DEG2RAD), 0.3f * i, 8.0f - 8.0f * std::cos(a * DEG2RAD)});
        bones[i]->setRotation(Quat::euler(0, -a, 0));
    }
    part->transform()->setPosition({15, -2, 3});
    part->transform()->setEulerAngles({0, 30, 0});
    part->transform()->setLocalScale({2, 2, 2});

    Mesh out;
    smr->bakeMesh(out);
    const Mesh& src = source();
    ASSERT_EQ(out.vertexCount(), src.vertexCount());
    int checkedAtBones = 0, checkedBetween = 0;
    for (size_t v = 0; v < src.vertexCount(); ++v) {
        Vec3 p = src.positions[v];
        Vec3 world = part->transform()->transformPoint(out.positions[v]);  // back to the world
        float f = p.x + 5.0f;
        int i = static_cast<int>(std::lround(f));
        if (std::fabs(f - static_cast<float>(i)) < 1e-4f) {
            // A vertex at bone i sits at that bone, offset across by the bone's own turn.
            expectNear(world, bones[i]->transformPoint({0, 0, p.z}), 1e-3f, "at a bone");
            ++checkedAtBones;
        } else {
            // Between bones: the weighted blend of where each bone puts it.
            int lo = static_cast<int>(std::floor(f));
            float t = f - static_cast<float>(lo);
            Vec3 a = bones[lo]->transformPoint({p.x - (-5.0f + lo), 0, p.z});
            Vec3 b = bones[lo + 1]->transformPoint({p.x - (-4.0f + lo), 0, p.z});
            expectNear(world, a * (1 - t) + b * t, 1e-3f, "between bones");
            ++checkedBetween;
        }
    }
    EXPECT_EQ(checkedAtBones, kBones * 3);
    EXPECT_EQ(checkedBetween, 10 * 3);
    // The surface still faces up in the world.
    for (Vec3 n : out.normals) EXPECT_GT(part->transform()->transformDirection(n).y, 0.99f);
}

// Mirroring through the renderer or through the bones: positions mirror, the winding flips, and
// the geometric normal of every triangle agrees with the baked normals.
TEST_F(MeshSkinnedBake, MirroredStripsKeepOutwardNormals) {
    struct Case {
        const char* name;
        Vec3 rendererEuler, rendererScale, boneScale;
        Vec3 upInRendererSpace;  // where the world's up lands in the renderer's local space
    };
    const Case cases[] = {
        {"renderer mirrored on x", {0, 0, 0}, {-1, 1, 1}, {1, 1, 1}, {0, 1, 0}},
        {"renderer mirrored on z", {0, 0, 0}, {1, 1, -1}, {1, 1, 1}, {0, 1, 0}},
        {"flipped template: turned 180 and mirrored on x", {0, 180, 0}, {-1, 1, 1}, {1, 1, 1}, {0, 1, 0}},
        {"bones mirrored on z", {0, 0, 0}, {1, 1, 1}, {1, 1, -1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        part->transform()->setEulerAngles(c.rendererEuler);
        part->transform()->setLocalScale(c.rendererScale);
        for (Transform* b : bones) b->setLocalScale(c.boneScale);
        Mesh out;
        smr->bakeMesh(out);
        const Mesh& src = source();
        ASSERT_EQ(out.triangleCount(), src.triangleCount()) << c.name;
        for (size_t t = 0; t < out.triangles.size(); t += 3) {
            const Vec3 a = out.positions[out.triangles[t]], b = out.positions[out.triangles[t + 1]], cc = out.positions[out.triangles[t + 2]];
            Vec3 g = Vec3::cross(b - a, cc - a).normalized();
            EXPECT_GT(Vec3::dot(g, out.normals[out.triangles[t]]), 0.99f) << c.name << ": triangle " << t / 3;
            EXPECT_GT(Vec3::dot(g, c.upInRendererSpace), 0.99f) << c.name << ": triangle " << t / 3;
        }
        // Placing the baked mesh under the renderer gives back the world positions of the bones'
        // pose: a point on +z of the bind strip goes where the bones put it.
        for (size_t v = 0; v < out.vertexCount(); ++v) {
            Vec3 p = src.positions[v];
            int i = static_cast<int>(std::lround(p.x + 5.0f));
            if (std::fabs(p.x + 5.0f - static_cast<float>(i)) > 1e-4f) continue;
            expectNear(part->transform()->transformPoint(out.positions[v]), bones[i]->transformPoint({0, 0, p.z}), 1e-4f, c.name);
        }
    }
    // The flipped template mirrors the road across its centre line: a point on +z in the bind
    // strip, laid by unmirrored bones, shows on -z of the renderer's local frame.
    part->transform()->setEulerAngles({0, 180, 0});
    part->transform()->setLocalScale({-1, 1, 1});
    for (Transform* b : bones) b->setLocalScale({1, 1, 1});
    Mesh out;
    smr->bakeMesh(out);
    for (size_t v = 0; v < out.vertexCount(); ++v) {
        if (source().positions[v].z > 0.5f) {
            EXPECT_LT(out.positions[v].z, -0.5f);
        }
    }
}

TEST_F(MeshSkinnedBake, MissingBonesAreSkippedAndNothingTurnsNaN) {
    for (Transform* b : bones) b->translate({0, 1, 0}, true);
    // Only the first five bones are listed, and one of them is destroyed.
    smr->bones.resize(5);
    world.destroy(bones[2]->gameObject());
    Mesh out;
    smr->bakeMesh(out);
    const Mesh& src = source();
    ASSERT_EQ(out.vertexCount(), src.vertexCount());
    for (size_t v = 0; v < out.vertexCount(); ++v) {
        ASSERT_TRUE(finite(out.positions[v]));
        float x = src.positions[v].x;
        // Bones 0..4 span x = -5..-1; a vertex with any weight on a live one follows it (its
        // weights renormalised), one weighted only to missing bones keeps its bind position.
        const bool onLiveBone = x < -1e-4f && std::fabs(x + 3.0f) > 1e-4f;
        EXPECT_NEAR(out.positions[v].y, onLiveBone ? 1.0f : 0.0f, 1e-4f) << "x = " << x;
    }
    for (Vec3 n : out.normals) EXPECT_TRUE(finite(n));

    // Degenerate bones (zero scale) collapse vertices but stay finite.
    for (int i = 0; i < 2; ++i) bones[i]->setLocalScale({0, 0, 0});
    smr->bakeMesh(out);
    for (size_t v = 0; v < out.vertexCount(); ++v) ASSERT_TRUE(finite(out.positions[v]) && finite(out.normals[v]));
}

TEST_F(MeshSkinnedBake, EmptyMissingAndUnskinnedMeshesBakeSafely) {
    Mesh out;
    smr->setSharedMesh(nullptr);
    smr->bakeMesh(out);
    EXPECT_TRUE(out.empty());
    smr->setSharedMesh(std::make_shared<Mesh>());
    out.positions.push_back({1, 2, 3});
    smr->bakeMesh(out);
    EXPECT_EQ(out.vertexCount(), 0u) << "an empty mesh bakes to an empty mesh";

    // A mesh without bone weights comes out as it is (rigid to the renderer).
    auto plain = std::make_shared<Mesh>();
    plain->positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    plain->triangles = {0, 1, 2, 0, 1, 9};  // the second triangle points past the vertices
    smr->setSharedMesh(plain);
    std::uint64_t before = out.version();
    smr->bakeMesh(out);
    EXPECT_EQ(out.positions, plain->positions);
    EXPECT_EQ(out.triangleCount(), 1u) << "triangles with bad indices are dropped";
    EXPECT_EQ(out.normals.size(), 3u);
    EXPECT_GT(out.version(), before);
}

TEST_F(MeshSkinnedBake, InactiveObjectsBakeToo) {
    bones[10]->setPosition({5, 2, 0});
    part->setActive(false);
    Mesh out;
    smr->bakeMesh(out);
    EXPECT_NEAR(out.bounds().max().y, 2.0f, 1e-4f);
}

}  // namespace

namespace {

using namespace eng;

// A road template whose bones are its children: a copy's renderer drives the copy's bones.
TEST(MeshSkinnedTemplate, CopiesBakeWithTheirOwnBonesAndShareTheSourceMesh) {
    testing_support::TestWorld t;
    std::string bones, refs;
    for (int i = 0; i < 11; ++i) {
        bones += std::string(i ? "," : "") + R"({"name": "b)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i - 5) + ", 0, 0]}";
        refs += std::string(i ? "," : "") + R"({"ref": "road_part/b)" + std::to_string(i) + R"("})";
    }
    t.addTemplate(R"({"name": "road_part", "children": [)" + bones + R"(], "components": [
        {"type": "SkinnedMeshRenderer", "mesh": {"primitive": "strip", "length": 10, "bones": 11, "centered": true}, "bones": [)" + refs + "]}]}");
    ASSERT_TRUE(t.diagnostics().ok()) << t.diagnostics().errors().front();
    GameObject* tpl = t.content().findTemplate("road_part");
    ASSERT_NE(tpl, nullptr);

    GameObject* a = t.world().instantiate(tpl);
    GameObject* b = t.world().instantiate(tpl);
    auto* sa = a->getComponent<SkinnedMeshRenderer>();
    auto* sb = b->getComponent<SkinnedMeshRenderer>();
    ASSERT_EQ(sa->bones.size(), 11u);
    EXPECT_EQ(sa->bones[3].get(), a->transform()->find("b3")) << "bone references point into the copy";
    EXPECT_EQ(sa->sharedMesh(), sb->sharedMesh()) << "copies share the bind-pose mesh";

    b->transform()->find("b10")->setLocalPosition({5, 3, 0});
    Mesh ma, mb;
    sa->bakeMesh(ma);
    sb->bakeMesh(mb);
    EXPECT_NEAR(ma.bounds().max().y, 0.0f, 1e-5f);
    EXPECT_NEAR(mb.bounds().max().y, 3.0f, 1e-5f);

    // The template itself (never active) bakes too.
    Mesh mt;
    tpl->getComponent<SkinnedMeshRenderer>()->bakeMesh(mt);
    EXPECT_EQ(mt.vertexCount(), ma.vertexCount());
}

}  // namespace
