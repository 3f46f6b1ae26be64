// Generated meshes: sound topology, outward faces, the road strip's bones and bands, and loading
// mesh descriptions from content.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/mesh/MeshDesc.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshPrimitives.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace eng;

// Here t is the position in the index list of a triangle's first corner, so callers step it by 3.
// The result is not normalised: its length is twice the triangle's area, and zero for a collapsed
// one. Corners (0,0,0), (0,0,1), (1,0,0) give (0,0,1) x (1,0,0) = (0,1,0), facing up.
Vec3 faceNormal(const Mesh& m, size_t t) {
    Vec3 a = m.positions[m.triangles[t]], b = m.positions[m.triangles[t + 1]], c = m.positions[m.triangles[t + 2]];
    return Vec3::cross(b - a, c - a);
}

// Every list has one entry per vertex, indices are in range, normals are unit length and every
// triangle's winding agrees with its vertex normals; for closed shapes every face looks away from
// the centre.
void expectSound(const Mesh& m, bool closed, const std::string& what) {
    // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
    ASSERT_FALSE(m.empty()) << what;
    // The loop below reads corners t, t + 1 and t + 2, which stays inside the list only if its
    // length is a multiple of 3.
    ASSERT_EQ(m.triangles.size() % 3, 0u) << what;
    EXPECT_EQ(m.normals.size(), m.vertexCount()) << what;
    EXPECT_EQ(m.colors.size(), m.vertexCount()) << what;
    EXPECT_EQ(m.uvs.size(), m.vertexCount()) << what;
    for (Vec3 n : m.normals) EXPECT_NEAR(n.length(), 1.0f, 1e-4f) << what;
    // Failures are counted and reported once per mesh. The first count goes by corner, so one
    // badly wound triangle can add up to 3 to it.
    int wrong = 0, inward = 0;
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
        // Indices are checked before faceNormal uses them to read positions.
        for (int k = 0; k < 3; ++k) ASSERT_LT(m.triangles[t + k], m.vertexCount()) << what;
        Vec3 g = faceNormal(m, t);
        // Zero counts as wrong too, so a triangle without area fails here: its face normal is the
        // zero vector.
        for (int k = 0; k < 3; ++k)
            if (Vec3::dot(g, m.normals[m.triangles[t + k]]) <= 0.0f) ++wrong;
        Vec3 centroid = (m.positions[m.triangles[t]] + m.positions[m.triangles[t + 1]] + m.positions[m.triangles[t + 2]]) / 3.0f;
        // Seen from the centre of the bounds, an outward face has its centroid on the side its
        // normal points to. That holds for convex shapes around their centre. On a flat sheet the
        // offset lies in the sheet and the product is about 0, so open shapes must pass closed =
        // false.
        if (closed && Vec3::dot(g, centroid - m.bounds().center) <= 0.0f) ++inward;
    }
    EXPECT_EQ(wrong, 0) << what << ": triangles wound against their normals";
    EXPECT_EQ(inward, 0) << what << ": faces looking inward";
}

TEST(MeshPrimitives, EveryPrimitiveIsSoundWithOutwardFacesAndTheAskedSize) {
    struct Case {
        const char* name;
        std::function<MeshPtr()> make;
        bool closed;
        Vec3 size;
    };
    StripShape road;
    road.length = 10;
    road.segments = 20;
    road.bones = 11;
    road.width = 8;
    // The last entry is the expected extent of the bounds. A radius counts twice, so a cylinder of
    // radius 0.35 spans 0.7 in x and z. A capsule's height includes its caps: radius 0.5 with
    // height 3 is 3 tall, while height 0.2 is less than the two caps need (2 x 0.5) and gives 1.
    const Case cases[] = {
        {"box", [] { return primitives::box({1, 2, 3}); }, true, {1, 2, 3}},
        {"sphere", [] { return primitives::sphere(0.5f, 16, 8); }, true, {1, 1, 1}},
        {"cylinder", [] { return primitives::cylinder(0.35f, 0.08f, 20); }, true, {0.7f, 0.08f, 0.7f}},
        {"capsule", [] { return primitives::capsule(0.5f, 3.0f, 12, 4); }, true, {1, 3, 1}},
        {"capsule shorter than its caps", [] { return primitives::capsule(0.5f, 0.2f, 12, 4); }, true, {1, 1, 1}},
        {"plane", [] { return primitives::plane(4, 2, 3, 2); }, false, {4, 0, 2}},
        {"quad", [] { return primitives::quad({2, 1}); }, false, {2, 1, 0}},
        {"strip", [road] { return primitives::strip(road); }, false, {10, 0, 8}},
    };
    for (const Case& c : cases) {
        MeshPtr m = c.make();
        // The mesh is dereferenced right after this, so a null one ends the whole test and the
        // later cases do not run.
        ASSERT_NE(m, nullptr) << c.name;
        expectSound(*m, c.closed, c.name);
        Vec3 s = m->bounds().size();
        EXPECT_NEAR(s.x, c.size.x, 1e-3f) << c.name;
        EXPECT_NEAR(s.y, c.size.y, 1e-3f) << c.name;
        EXPECT_NEAR(s.z, c.size.z, 1e-3f) << c.name;
    }
    // Flat shapes face the documented way.
    EXPECT_GT(faceNormal(*primitives::plane(), 0).y, 0.0f);
    // The unnamed MeshPtr lives until the end of the full expression, long enough for faceNormal
    // to read through the reference.
    EXPECT_LT(faceNormal(*primitives::quad(), 0).z, 0.0f);
}

// Eleven bones over a length of 10 stand 1 apart, and centring puts bone i at x = -5 + i, from -5
// to 5. Both loops rely on that spacing.
TEST(MeshPrimitives, StripWeightsEachVertexToTheTwoNearestBonesAlongX) {
    StripShape s;
    s.length = 10;
    s.segments = 40;
    s.bones = 11;
    s.centered = true;
    MeshPtr m = primitives::strip(s);
    ASSERT_EQ(m->bindPoses.size(), 11u);
    ASSERT_EQ(m->boneWeights.size(), m->vertexCount());
    for (int i = 0; i < 11; ++i) {
        // Bind pose i takes bone i's spot to the origin.
        Vec3 at = m->bindPoses[i].multiplyPoint3x4({-5.0f + i, 0, 0});
        EXPECT_NEAR(at.length(), 0.0f, 1e-5f) << i;
    }
    for (size_t v = 0; v < m->vertexCount(); ++v) {
        const BoneWeight& w = m->boneWeights[v];
        float x = m->positions[v].x;
        // A vertex at x = -4.75 lies between bone 0 at -5 and bone 1 at -4. Weights 0.75 and 0.25
        // add up to 1 and give -3.75 - 1 = -4.75 back.
        EXPECT_NEAR(w.weight[0] + w.weight[1], 1.0f, 1e-5f);
        EXPECT_EQ(w.weight[2] + w.weight[3], 0.0f);
        EXPECT_EQ(w.index[1], w.index[0] + 1);
        // The weighted bone positions reproduce the vertex's x.
        float bx = (-5.0f + w.index[0]) * w.weight[0] + (-5.0f + w.index[1]) * w.weight[1];
        EXPECT_NEAR(bx, x, 1e-4f) << "vertex " << v;
        // Reproducing x does not by itself prove the bones are near: bones 2 and 3 with weights
        // 2.75 and -1.75 also give -4.75. This limit rules out such a distant pair. At the far
        // end, x = 5 with bones 9 and 10 is exactly 1 away from the first, hence the inclusive
        // bound.
        EXPECT_LE(std::fabs(x - (-5.0f + w.index[0])), 1.0f + 1e-4f);
    }
}

TEST(MeshPrimitives, StripBandsGiveSharpColouredStripesAcross) {
    const Color grass{0.2f, 0.5f, 0.2f, 1}, line = Color::white(), asphalt{0.25f, 0.25f, 0.25f, 1};
    StripShape s;
    s.length = 4;
    s.segments = 4;
    s.bands = {{1.0f, grass, 1}, {0.2f, line, 1}, {6.0f, asphalt, 3}, {0.2f, line, 1}, {1.0f, grass, 1}};
    MeshPtr m = primitives::strip(s);
    expectSound(*m, false, "banded strip");
    // The bands set the width across: 1 + 0.2 + 6 + 0.2 + 1 = 8.4. Half of that is the -4.2 at
    // which bandAt starts.
    EXPECT_NEAR(m->bounds().size().z, 8.4f, 1e-4f);
    // Colour by position: every triangle is one colour, the colour of its band.
    auto bandAt = [&](float z) {
        float edge = -4.2f;
        // Walks the bands from the low z side. For z = -3.1 the first band ends at -3.2, so the
        // edge moves there; the second ends at -3.0 and its line colour is returned. A z at or
        // past the last edge gets the last band's colour.
        for (const StripBand& b : s.bands) {
            if (z < edge + b.width) return b.color;
            edge += b.width;
        }
        return s.bands.back().color;
    };
    for (size_t t = 0; t < m->triangles.size(); t += 3) {
        Color c0 = m->colors[m->triangles[t]];
        // The band is looked up at the centroid, since a corner may lie right on the edge between
        // two bands.
        float zc = (m->positions[m->triangles[t]].z + m->positions[m->triangles[t + 1]].z + m->positions[m->triangles[t + 2]].z) / 3.0f;
        // Colours are stored per vertex, so neighbouring bands of different colours cannot share
        // the vertices on their common edge. A shared one would give some triangle two colours and
        // blur the stripe.
        EXPECT_EQ(c0, bandAt(zc));
        EXPECT_EQ(m->colors[m->triangles[t + 1]], c0);
        EXPECT_EQ(m->colors[m->triangles[t + 2]], c0);
    }
}

// Negative, zero, NaN and infinite sizes and too small counts must still give a mesh that can be
// read. Only finite values and valid indices are asked for, not a particular shape, so an empty
// mesh would pass as well.
TEST(MeshPrimitives, BadSizesAndCountsStayFinite) {
    MeshPtr meshes[] = {primitives::sphere(-1.0f, -5, 0), primitives::cylinder(NAN, INFINITY, 1), primitives::capsule(0, 0, 2, 0),
                        primitives::plane(0, 0, 0, 0), primitives::box({-1, 0, 2})};
    for (const MeshPtr& m : meshes) {
        for (Vec3 p : m->positions) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        for (Vec3 n : m->normals) EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
        for (auto i : m->triangles) EXPECT_LT(i, m->vertexCount());
    }
    StripShape none;
    none.bones = 0;
    EXPECT_TRUE(primitives::strip(none)->boneWeights.empty());
    StripShape one;
    one.bones = 1;
    MeshPtr m = primitives::strip(one);
    ASSERT_EQ(m->bindPoses.size(), 1u);
    // A single bone has no neighbour to share with, so the first slot carries the full weight,
    // compared exactly.
    for (const BoneWeight& w : m->boneWeights) EXPECT_EQ(w.weight[0], 1.0f);
}

// ---- descriptions in content -----------------------------------------------------------------

using testing_support::TestWorld;

TEST(MeshDesc, LoadsPrimitivesShorthandsAndExplicitLists) {
    TestWorld t;
    ASSERT_TRUE(t.build(R"([
        {"name": "coin", "components": [{"type": "MeshFilter", "mesh": {"primitive": "cylinder", "radius": 0.35, "height": 0.08, "color": "#FFD700"}}]},
        {"name": "coin2", "components": [{"type": "MeshFilter", "mesh": {"primitive": "cylinder", "radius": 0.35, "height": 0.08, "color": "#FFD700"}}]},
        {"name": "ball", "components": [{"type": "MeshFilter", "mesh": "sphere"}]},
        {"name": "tri", "components": [{"type": "MeshFilter", "mesh": {"positions": [[0,0,0], [0,0,1], [1,0,0]], "triangles": [0, 1, 2],
                                                                        "colors": [[1,0,0], [0,1,0], [0,0,1]]}}]},
        {"name": "road", "components": [{"type": "SkinnedMeshRenderer", "mesh": {"primitive": "strip", "length": 10, "bones": 11, "centered": true,
             "bands": [{"width": 1, "color": "#3C7A2E"}, {"width": 6, "color": "#404040"}, {"width": 1, "color": "#3C7A2E"}]}}]}
    ])")) << t.diagnostics().errors().front();
    auto* coin = t.find("coin")->getComponent<MeshFilter>();
    const MeshPtr& m = coin->sharedMesh();
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(m->bounds().size().x, 0.7f, 1e-4f);
    // The hex text has no alpha digits, so this also checks that alpha defaults to 255.
    EXPECT_EQ(m->colors[0].to32(), (Color32{255, 215, 0, 255}));
    // Compares pointers, not contents: coin and coin2 are described separately but in equal terms.
    EXPECT_EQ(t.find("coin2")->getComponent<MeshFilter>()->sharedMesh(), m) << "equal descriptions share one mesh";
    EXPECT_NE(t.find("ball")->getComponent<MeshFilter>()->sharedMesh(), nullptr);

    const MeshPtr& tri = t.find("tri")->getComponent<MeshFilter>()->sharedMesh();
    ASSERT_EQ(tri->triangleCount(), 1u);
    // The corners are listed so that their winding gives (0,1,0), so the computed normal must
    // point up.
    EXPECT_GT(tri->normals[0].y, 0.99f) << "normals are computed when left out";
    EXPECT_EQ(tri->colors[1], Color::green());

    const MeshPtr& road = t.find("road")->getComponent<SkinnedMeshRenderer>()->sharedMesh();
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->bindPoses.size(), 11u);
    // Across the road the bands add up to 1 + 6 + 1 = 8.
    EXPECT_NEAR(road->bounds().size().z, 8.0f, 1e-4f);
}

TEST(MeshDesc, OwnMeshIsACopyAndSetMeshIsIdentity) {
    TestWorld t;
    ASSERT_TRUE(t.build(R"([{"name": "a", "components": [{"type": "MeshFilter", "mesh": "box"}]},
                            {"name": "b", "components": [{"type": "MeshFilter", "mesh": "box"}]}])"));
    auto* a = t.find("a")->getComponent<MeshFilter>();
    auto* b = t.find("b")->getComponent<MeshFilter>();
    // Held by value and read before mesh() is called, so the checks below still have the mesh that
    // the scene was built with.
    MeshPtr shared = a->sharedMesh();
    const MeshPtr& own = a->mesh();
    EXPECT_NE(own, shared);
    // Both boxes have equal descriptions and so start from one shared mesh; a write that reached
    // it would show in b.
    own->positions[0] = {9, 9, 9};
    EXPECT_NE(b->sharedMesh()->positions[0], (Vec3{9, 9, 9})) << "changing an own mesh touches no other object";
    b->setMesh(shared);
    // The component keeps the very mesh it was handed, not a copy of it.
    EXPECT_EQ(b->sharedMesh(), shared);
}

// In order: an unknown primitive, index 3 with only three vertices, an index count that is not a
// multiple of 3, one normal for three positions, a primitive together with explicit lists, text
// for a number, an unknown key, and a bare number as the mesh.
TEST(MeshDesc, BadDescriptionsAreContentErrors) {
    const char* cases[] = {
        R"({"primitive": "torus"})",
        R"({"positions": [[0,0,0], [1,0,0], [0,1,0]], "triangles": [0, 1, 3]})",
        R"({"positions": [[0,0,0], [1,0,0], [0,1,0]], "triangles": [0, 1]})",
        R"({"positions": [[0,0,0], [1,0,0], [0,1,0]], "triangles": [0, 1, 2], "normals": [[0,1,0]]})",
        R"({"primitive": "box", "positions": [[0,0,0]]})",
        R"({"primitive": "box", "radius": "big"})",
        R"({"primitive": "box", "sides": 6})",
        R"(12)",
    };
    for (const char* c : cases) {
        // Each case gets its own world, so the count of 1 below covers this description's error
        // alone.
        TestWorld t;
        std::string scene = std::string(R"([{"name": "a", "components": [{"type": "MeshFilter", "mesh": )") + c + "}]}]";
        EXPECT_FALSE(t.build(scene)) << c;
        // Asserted, because the next line reads the first error.
        ASSERT_EQ(t.diagnostics().count(), 1u) << c;
        EXPECT_NE(t.diagnostics().errors()[0].find("MeshFilter.mesh"), std::string::npos) << t.diagnostics().errors()[0];
    }
}

// Lists that come from code are repaired, whereas the same kinds of mistake in content are refused
// with an error.
TEST(MeshDesc, ExplicitListsAreRepairedWhenBuiltFromCode) {
    MeshDesc d;
    d.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    // Three vertices allow indices 0 to 2. The second triangle uses 7 and the third -1, so both
    // are dropped and one remains.
    d.triangles = {0, 1, 2, 0, 1, 7, -1, 0, 1};
    d.normals = {{0, 1, 0}};  // wrong length: recomputed
    d.uvs = {{0, 0}};         // wrong length: left out
    MeshPtr m = buildMesh(d);
    EXPECT_EQ(m->triangleCount(), 1u);
    EXPECT_EQ(m->normals.size(), 3u);
    EXPECT_TRUE(m->uvs.empty());
    // A description with neither a primitive nor lists stands for no mesh at all.
    EXPECT_EQ(sharedMeshFor(MeshDesc{}), nullptr);
    MeshDesc unknown;
    // An enum can hold a value outside its named ones through a cast; that must yield null.
    unknown.primitive = static_cast<MeshPrimitive>(99);
    EXPECT_EQ(buildMesh(unknown), nullptr);
}

TEST(MeshDesc, EqualDescriptionsShareOneMeshAndAnyDifferenceBuildsAnother) {
    MeshDesc strip;
    strip.primitive = MeshPrimitive::Strip;
    strip.length = 10;
    strip.segments = 8;
    strip.bands = {{1, Color::white(), 1}, {6, Color::black(), 2}};
    MeshPtr first = sharedMeshFor(strip);
    ASSERT_NE(first, nullptr);
    // The argument is a fresh copy, so the match has to go by value and not by the description's
    // address.
    EXPECT_EQ(sharedMeshFor(MeshDesc(strip)), first);
    // A change in a plain field, in a list's element or in a list's length: another mesh.
    MeshDesc wider = strip, band = strip, more = strip;
    wider.width = 2;
    band.bands[1].width = 5;
    more.bands.push_back({1, Color::white(), 1});
    // While first is held its address stays taken, so a different pointer really means a different
    // mesh.
    for (const MeshDesc* d : {&wider, &band, &more}) EXPECT_NE(sharedMeshFor(*d), first);
    // Once nothing holds it, the same description builds it afresh.
    first.reset();
    MeshPtr again = sharedMeshFor(strip);
    ASSERT_NE(again, nullptr);
    // Compared by content with a mesh from buildMesh, since pointers would prove nothing here: the
    // new mesh may land at the freed one's address.
    EXPECT_EQ(again->triangleCount(), buildMesh(strip)->triangleCount());
}

}  // namespace

// The name is part of what makes two descriptions equal. Both meshes are held until the end, so
// comparing their pointers is meaningful.
TEST(MeshDescription, TheNameNamesTheBuiltMeshAndTellsEqualShapesApart) {
    eng::MeshDesc a;
    a.primitive = eng::MeshPrimitive::Box;
    a.name = "face_standart";
    eng::MeshDesc b = a;
    b.name = "face_out";
    const eng::MeshPtr ma = eng::sharedMeshFor(a), mb = eng::sharedMeshFor(b);
    ASSERT_TRUE(ma && mb);
    EXPECT_EQ(ma->name, "face_standart");
    EXPECT_EQ(mb->name, "face_out");
    EXPECT_NE(ma, mb) << "the same shape under two names is two meshes";
    EXPECT_EQ(eng::sharedMeshFor(a), ma) << "the same name and shape share one";
    a.name.clear();
    // An empty name stays empty; no default is filled in from the primitive.
    EXPECT_EQ(eng::buildMesh(a)->name, "");
}
