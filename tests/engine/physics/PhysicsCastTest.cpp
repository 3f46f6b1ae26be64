// Ray casts, sphere casts and overlap tests.
#include <cmath>
#include <limits>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using eng::Physics;
using eng::RaycastHit;
using eng::Vec3;
using physics_test::PhysicsWorld;

using PhysicsCasts = PhysicsWorld;

TEST_F(PhysicsCasts, RayReportsExactHitAndSkipsTheBoxItStartsIn) {
    box("near", {0, 0, 0}, {2, 2, 2});
    box("far", {10, 0, 0}, {2, 2, 2});

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({-5, 0.5f, 0.25f}, {1, 0, 0}, 100, Physics::DefaultRaycastLayers, hit));
    EXPECT_EQ(hit.gameObject->name, "near");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.point.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_EQ(hit.transform, hit.gameObject->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);

    // From inside "near" the ray goes on to "far"; on the surface counts as inside.
    for (Vec3 origin : {Vec3{0, 0, 0}, Vec3{0.9f, 0.5f, -0.5f}, Vec3{-1, 0, 0}}) {
        ASSERT_TRUE(Physics::raycast(origin, {1, 0, 0}, 100, Physics::DefaultRaycastLayers, hit)) << origin.x;
        EXPECT_EQ(hit.gameObject->name, "far");
        EXPECT_NEAR(hit.point.x, 9.0f, 1e-4f);
    }
    // Nothing else in the way: a miss, and the hit record is left as it was.
    hit.distance = -7;
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {-1, 0, 0}, 100, Physics::DefaultRaycastLayers, hit));
    EXPECT_EQ(hit.distance, -7);
}

TEST_F(PhysicsCasts, RaysStartingInsideSpheresCapsulesAndBodiesSkipThem) {
    sphere("ball", {0, 0, 0}, 1.0f);
    auto* cap = w.createObject("capsule");
    cap->transform()->setPosition({0, 0, 5});
    auto* cc = cap->addComponent<eng::CapsuleCollider>();
    cc->direction = eng::CapsuleDirection::X;
    cc->height = 4;
    cc->radius = 0.5f;
    auto* rider = box("rider", {0, 0, -5});
    auto* rb = rider->addComponent<eng::Rigidbody>();
    rb->setKinematic(true);
    box("wall", {0, 10, 0}, {20, 1, 20});

    for (Vec3 origin : {Vec3{0, 0, 0}, Vec3{1.5f, 0, 5}, Vec3{0, 0, -5}}) {
        EXPECT_EQ(rayHit(origin, {0, 1, 0}), w.find("wall")) << origin.z;
    }
    // From outside, the capsule's side and cap and the body are hit where they are.
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, -5, 5}, {0, 1, 0}, 100, Physics::DefaultRaycastLayers, hit));
    EXPECT_EQ(hit.gameObject, cap);
    EXPECT_NEAR(hit.point.y, -0.5f, 1e-4f);
    ASSERT_TRUE(Physics::raycast({-5, 0, 5}, {1, 0, 0}, 100, Physics::DefaultRaycastLayers, hit));
    EXPECT_NEAR(hit.point.x, -2.0f, 1e-4f);
    ASSERT_TRUE(Physics::raycast({0, -5, -5}, {0, 1, 0}, 100, Physics::DefaultRaycastLayers, hit));
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

TEST_F(PhysicsCasts, LayerMasksAndLiveLayerChanges) {
    auto* wreck = box("wreck", {5, 0, 0}, {1, 1, 1}, 2);
    floor("road", 8);

    struct Case {
        const char* what;
        Vec3 origin, dir;
        int mask;
        const char* expected;
    };
    const Case cases[] = {
        {"default mask skips layer 2", {0, 0, 0}, {1, 0, 0}, Physics::DefaultRaycastLayers, nullptr},
        {"layer 2 asked for", {0, 0, 0}, {1, 0, 0}, 1 << 2, "wreck"},
        {"all layers", {0, 0, 0}, {1, 0, 0}, Physics::AllLayers, "wreck"},
        {"ground only", {0, 5, 0}, {0, -1, 0}, 1 << 8, "road"},
        {"ground left out", {0, 5, 0}, {0, -1, 0}, (1 << 0) | (1 << 13), nullptr},
    };
    for (const Case& c : cases) {
        eng::GameObject* got = rayHit(c.origin, c.dir, 100, c.mask);
        EXPECT_EQ(got ? got->name : std::string("-"), c.expected ? c.expected : "-") << c.what;
    }
    // A layer switched between casts is seen by the next cast, without a step.
    wreck->setLayer(0);
    EXPECT_EQ(rayHit({0, 0, 0}, {1, 0, 0}), wreck);
    wreck->setLayer(2);
    EXPECT_EQ(rayHit({0, 0, 0}, {1, 0, 0}), nullptr);
}

TEST_F(PhysicsCasts, TriggersAreHitOnlyWhenAsked) {
    box("zone", {5, 0, 0})->getComponent<eng::BoxCollider>()->isTrigger = true;
    box("wall", {10, 0, 0});
    EXPECT_EQ(rayHit({0, 0, 0}, {1, 0, 0})->name, "wall");
    EXPECT_EQ(rayHit({0, 0, 0}, {1, 0, 0}, 100, Physics::DefaultRaycastLayers, true)->name, "zone");
    RaycastHit hit;
    EXPECT_FALSE(Physics::sphereCast({5, 5, 0}, 0.3f, {0, -1, 0}, 4.5f, Physics::DefaultRaycastLayers, hit));
    EXPECT_TRUE(Physics::sphereCast({5, 5, 0}, 0.3f, {0, -1, 0}, 4.5f, Physics::DefaultRaycastLayers, hit, true));
    EXPECT_TRUE(Physics::overlapSphere({5, 0, 0}, 0.1f).empty());
    EXPECT_EQ(Physics::overlapSphere({5, 0, 0}, 0.1f, Physics::AllLayers, true).size(), 1u);
}

TEST_F(PhysicsCasts, DegenerateCastsFindNothingAndNeverNaN) {
    box("all_around", {0, 0, 0}, {50, 50, 50});
    box("target", {0, 0, 0}, {1, 1, 1});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Vec3 origin, dir;
        float distance;
    };
    const Case cases[] = {
        {"zero direction", {0, 0, -5}, {0, 0, 0}, 100},
        {"tiny direction", {0, 0, -5}, {0, 0, 1e-20f}, 100},
        {"zero distance", {0, 0, -5}, {0, 0, 1}, 0},
        {"negative distance", {0, 0, -5}, {0, 0, 1}, -3},
        {"NaN distance", {0, 0, -5}, {0, 0, 1}, nan},
        {"NaN origin", {nan, 0, -5}, {0, 0, 1}, 100},
        {"NaN direction", {0, 0, -5}, {0, nan, 1}, 100},
        {"infinite origin", {0, 0, -inf}, {0, 0, 1}, 100},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        EXPECT_FALSE(Physics::raycast(c.origin, c.dir, c.distance, Physics::AllLayers, hit)) << c.what;
        EXPECT_FALSE(Physics::sphereCast(c.origin, 0.2f, c.dir, c.distance, Physics::AllLayers, hit)) << c.what;
        EXPECT_TRUE(Physics::raycastAll(c.origin, c.dir, c.distance, Physics::AllLayers).empty()) << c.what;
    }
    EXPECT_FALSE(Physics::linecast({0, 0, -5}, {0, 0, -5}));
    RaycastHit hit;
    EXPECT_FALSE(Physics::sphereCast({0, 0, -5}, nan, {0, 0, 1}, 100, Physics::AllLayers, hit));
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, -1).empty());
    // An infinite distance is a long ray, with a finite answer.
    ASSERT_TRUE(Physics::raycast({0, 0, -5}, {0, 0, 2}, inf, Physics::AllLayers, hit));
    EXPECT_EQ(hit.gameObject->name, "target");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_TRUE(std::isfinite(hit.point.z) && std::isfinite(hit.normal.z));
}

TEST_F(PhysicsCasts, SphereCastHitsAndLeavesOutWhatItStartsIn) {
    box("near", {0, 0, 0}, {2, 2, 2});
    box("far", {10, 0, 0}, {2, 2, 2});
    floor("road", 8)->transform()->setPosition({0, -3, 0});

    RaycastHit hit;
    ASSERT_TRUE(Physics::sphereCast({-6, 0, 0}, 0.5f, {1, 0, 0}, 100, Physics::DefaultRaycastLayers, hit));
    EXPECT_EQ(hit.gameObject->name, "near");
    EXPECT_NEAR(hit.distance, 4.5f, 2e-3f);  // the centre stops a radius short of the face
    EXPECT_NEAR(hit.point.x, -1.0f, 2e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    // Overlapping "near" at the start (inside it, or just touching its face): it is left out.
    for (Vec3 origin : {Vec3{0, 0, 0}, Vec3{-1.4f, 0, 0}, Vec3{-1.5f, 0.3f, 0}}) {
        ASSERT_TRUE(Physics::sphereCast(origin, 0.5f, {1, 0, 0}, 100, Physics::DefaultRaycastLayers, hit)) << origin.x;
        EXPECT_EQ(hit.gameObject->name, "far");
        EXPECT_GT(hit.distance, 0.0f);
    }
    // Down onto the mesh floor.
    ASSERT_TRUE(Physics::sphereCast({3, 0, 3}, 0.3f, {0, -1, 0}, 10, 1 << 8, hit));
    EXPECT_EQ(hit.gameObject->name, "road");
    EXPECT_NEAR(hit.distance, 2.7f, 2e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // Resting on the floor and sweeping along it: the triangles it touches are left out, so
    // nothing is hit; sweeping down into it from there is not reported either.
    EXPECT_FALSE(Physics::sphereCast({3, -2.7f, 3}, 0.3f, {-1, 0, 0}, 5, 1 << 8, hit));
    EXPECT_FALSE(Physics::sphereCast({3, -2.7f, 3}, 0.3f, {0, -1, 0}, 5, 1 << 8, hit));
}

TEST_F(PhysicsCasts, SphereSweepsOverAMeshFloorHitItsFaceItsRimOrNothing) {
    floor("road", 8);  // a flat grid from -5 to 5 in x and z at y = 0
    struct Case {
        const char* what;
        Vec3 from, dir;
        float length;
        bool hits;
        float distance;
        Vec3 normal;
    };
    const float slope = std::sqrt(1.04f);  // length of (1, -0.2, 0)
    const float rim = 5 + std::sqrt(0.09f - 0.01f);  // centre 0.3 from the rim line at y = -0.1
    const Case cases[] = {
        {"level, 0.5 above: never within the radius", {-4, 0.5f, 0.3f}, {1, 0, 0}, 5, false, 0, {}},
        {"level, 0.31 above", {-4, 0.31f, 0.3f}, {1, 0, 0}, 8, false, 0, {}},
        {"descending onto the face", {-4, 1, 0.3f}, {1 / slope, -0.2f / slope, 0}, 6, true, 0.7f * slope / 0.2f, {0, 1, 0}},
        {"descending, stopped short of it", {-4, 1, 0.3f}, {1 / slope, -0.2f / slope, 0}, 3, false, 0, {}},
        {"up into its underside", {0.3f, -2, 0.3f}, {0, 1, 0}, 5, true, 1.7f, {0, -1, 0}},
        {"level just under it, into the rim", {7, -0.1f, 0.3f}, {-1, 0, 0}, 5, true, 7 - rim, {(rim - 5) / 0.3f, -0.1f / 0.3f, 0}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = Physics::sphereCast(c.from, 0.3f, c.dir, c.length, 1 << 8, hit);
        ASSERT_EQ(got, c.hits) << c.what;
        if (!got) continue;
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f) << c.what;
        EXPECT_NEAR(hit.normal.x, c.normal.x, 2e-3f) << c.what;
        EXPECT_NEAR(hit.normal.y, c.normal.y, 2e-3f) << c.what;
        EXPECT_NEAR(hit.normal.z, c.normal.z, 2e-3f) << c.what;
    }
}

TEST_F(PhysicsCasts, InactiveAndDisabledCollidersAreOutOfTheWorld) {
    auto* target = box("target", {5, 0, 0});
    auto* parent = w.createObject("pool");
    auto* pooled = box("pooled", {8, 0, 0});
    pooled->transform()->setParent(parent->transform());
    ASSERT_EQ(physics().bulletObjectCount(), 2);

    target->setActive(false);
    parent->setActive(false);  // a pooled object goes with its holder
    EXPECT_EQ(physics().bulletObjectCount(), 0);
    EXPECT_EQ(rayHit({0, 0, 0}, {1, 0, 0}), nullptr);
    EXPECT_TRUE(Physics::overlapSphere({5, 0, 0}, 1).empty());

    parent->setActive(true);
    EXPECT_EQ(rayHit({0, 0, 0}, {1, 0, 0}), pooled);
    target->setActive(true);
    EXPECT_EQ(rayHit({0, 0, 0}, {1, 0, 0}), target);
    target->getComponent<eng::BoxCollider>()->setEnabled(false);
    EXPECT_EQ(rayHit({0, 0, 0}, {1, 0, 0}), pooled);
    w.destroy(pooled);
    EXPECT_EQ(rayHit({0, 0, 0}, {1, 0, 0}), nullptr);
    EXPECT_EQ(physics().bulletObjectCount(), 0);
}

// Destroys its own object from its disable callback.
class DestroysItselfOnDisable : public eng::Behaviour {
public:
    void onDisable() override { world()->destroy(gameObject()); }
};

TEST_F(PhysicsCasts, AnObjectDestroyedFromItsOwnDisableLeavesThePhysicsWorldAtOnce) {
    eng::GameObject* go = w.createObject("self_destroying");
    go->transform()->setPosition({5, 0, 0});
    go->addComponent<DestroysItselfOnDisable>();
    go->addComponent<eng::BoxCollider>();
    eng::GameObject* kid = box("kid", {8, 0, 0});
    kid->transform()->setParent(go->transform());
    ASSERT_EQ(rayHit({0, 0, 0}, {1, 0, 0}), go);

    w.destroy(go);
    EXPECT_EQ(rayHit({0, 0, 0}, {1, 0, 0}), nullptr);
    EXPECT_EQ(physics().bulletObjectCount(), 0);
}

TEST_F(PhysicsCasts, StaticCollidersFollowTheirTransforms) {
    auto* holder = w.createObject("part");
    auto* piece = box("piece", {0, 0, 0});
    piece->transform()->setParent(holder->transform());
    EXPECT_EQ(rayHit({0, 5, 0}, {0, -1, 0}), piece);

    // Moved through its parent: seen after a frame, or at once with syncTransforms().
    holder->transform()->setPosition({20, 0, 0});
    w.step(1.0f / 60.0f);
    EXPECT_EQ(rayHit({0, 5, 0}, {0, -1, 0}), nullptr);
    EXPECT_EQ(rayHit({20, 5, 0}, {0, -1, 0}), piece);
    holder->transform()->setPosition({40, 0, 0});
    Physics::syncTransforms();
    EXPECT_EQ(rayHit({40, 5, 0}, {0, -1, 0}), piece);

    // Scale (mirroring included) and the collider's own fields reshape it.
    piece->transform()->setLocalScale({-4, 1, 1});
    auto* bc = piece->getComponent<eng::BoxCollider>();
    bc->center = {0.25f, 0, 0};  // mirrored: the box's centre moves to -1 in x
    Physics::syncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({30, 0, 0}, {1, 0, 0}, 100, Physics::AllLayers, hit));
    EXPECT_NEAR(hit.point.x, 40 - 1 - 2, 1e-4f);
    ASSERT_TRUE(Physics::raycast({50, 0, 0}, {-1, 0, 0}, 100, Physics::AllLayers, hit));
    EXPECT_NEAR(hit.point.x, 40 - 1 + 2, 1e-4f);
}

// The physics world skips colliders and bodies whose transforms report no move since it last
// read them; a move anywhere above, in any order of reads, must still reach it.
TEST_F(PhysicsCasts, CollidersAndBodiesFollowMovesAnywhereAboveThem) {
    auto* top = w.createObject("top");
    auto* mid = w.createObject("mid", top->transform());
    auto* piece = box("piece", {0, 0, 0});
    piece->transform()->setParent(mid->transform());
    auto* carried = w.createObject("carried", mid->transform());
    auto* rb = carried->addComponent<eng::Rigidbody>();
    rb->setKinematic(true);
    carried->addComponent<eng::SphereCollider>()->radius = 0.5f;
    carried->transform()->setLocalPosition({0, 0, 10});
    Physics::syncTransforms();
    ASSERT_EQ(rayHit({0, 5, 0}, {0, -1, 0}), piece);
    ASSERT_EQ(rayHit({0, 5, 10}, {0, -1, 0}), carried);

    // The middle is moved and read back before the top moves too: the pieces below saw the
    // first move only, and the second must still reach them.
    mid->transform()->setLocalPosition({5, 0, 0});
    (void)mid->transform()->localToWorldMatrix();
    top->transform()->setLocalPosition({0, 0, 30});
    Physics::syncTransforms();
    EXPECT_EQ(rayHit({5, 5, 30}, {0, -1, 0}), piece);
    EXPECT_EQ(rayHit({5, 5, 40}, {0, -1, 0}), carried);
    EXPECT_EQ(rayHit({0, 5, 0}, {0, -1, 0}), nullptr);

    // Moved away and back within a frame: they stay; then the top alone moves again.
    top->transform()->setLocalPosition({0, 0, 60});
    top->transform()->setLocalPosition({0, 0, 30});
    Physics::syncTransforms();
    EXPECT_EQ(rayHit({5, 5, 30}, {0, -1, 0}), piece);
    top->transform()->setLocalPosition({0, 0, -30});
    w.step(1.0f / 60.0f);
    EXPECT_EQ(rayHit({5, 5, -30}, {0, -1, 0}), piece);
    EXPECT_EQ(rayHit({5, 5, -20}, {0, -1, 0}), carried);
    EXPECT_EQ(rayHit({5, 5, 30}, {0, -1, 0}), nullptr);
}

TEST_F(PhysicsCasts, MeshCollidersRebuildAndMirror) {
    auto* road = floor("road");
    auto* mc = road->getComponent<eng::MeshCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({1, 5, 1}, {0, -1, 0}, 10, Physics::AllLayers, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    EXPECT_GE(hit.triangleIndex, 0);
    EXPECT_FALSE(hit.backFace);
    // From below the surface is hit too, its normal facing the ray, and marked as met from behind.
    ASSERT_TRUE(Physics::raycast({1, -5, 1}, {0, 1, 0}, 10, Physics::AllLayers, hit));
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-5f);
    EXPECT_TRUE(hit.backFace);

    // Changed in place: the new shape counts once the mesh's version moves and a frame passes.
    auto mesh = mc->mesh();
    for (auto& p : mesh->positions) p.y = 2;
    mesh->markChanged();
    w.step(1.0f / 60.0f);
    ASSERT_TRUE(Physics::raycast({1, 5, 1}, {0, -1, 0}, 10, Physics::AllLayers, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);

    // An asymmetric mesh (a ramp rising toward +x), mirrored in x: it rises toward -x.
    auto ramp = physics_test::flatGrid(4, 1.0f);
    for (auto& p : ramp->positions) p.y = p.x + 2;  // y = 0 at x = -2, 4 at x = 2
    ramp->markChanged();
    mc->setMesh(ramp);
    road->transform()->setLocalScale({-1, 1, 1});
    Physics::syncTransforms();
    ASSERT_TRUE(Physics::raycast({-1.5f, 10, 0}, {0, -1, 0}, 20, Physics::AllLayers, hit));
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, std::sqrt(0.5f), 1e-4f);  // the surface y = 2 - x faces up and toward +x
    EXPECT_NEAR(hit.normal.y, std::sqrt(0.5f), 1e-4f);

    // Cleared then set again: one rebuild; an empty mesh is an empty collider.
    mc->setMesh(nullptr);
    EXPECT_FALSE(Physics::raycast({1, 10, 0}, {0, -1, 0}, 20, Physics::AllLayers, hit));
    EXPECT_FALSE(mc->inPhysicsWorld());
    mc->setMesh(std::make_shared<eng::Mesh>());
    EXPECT_FALSE(Physics::raycast({1, 10, 0}, {0, -1, 0}, 20, Physics::AllLayers, hit));
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 5, Physics::AllLayers).empty());
    // A mesh with bad indices keeps its good triangles.
    auto broken = physics_test::flatGrid(2, 1.0f);
    broken->triangles.insert(broken->triangles.end(), {0, 1, 999});
    broken->markChanged();
    mc->setMesh(broken);
    EXPECT_TRUE(Physics::raycast({0.5f, 10, 0.5f}, {0, -1, 0}, 20, Physics::AllLayers, hit));
}

TEST_F(PhysicsCasts, RaycastAllAndOverlaps) {
    box("a", {2, 0, 0});
    box("b", {4, 0, 0});
    auto* road = floor("road");
    road->transform()->setPosition({0, -2, 0});
    box("c", {6, 0, 0}, {1, 1, 1}, 2);

    auto hits = Physics::raycastAll({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_EQ(hits.size(), 2u);  // c is on layer 2
    EXPECT_EQ(hits[0].gameObject->name, "a");
    EXPECT_EQ(hits[1].gameObject->name, "b");
    EXPECT_NEAR(hits[1].distance, 3.5f, 1e-4f);
    // Crossing a mesh many times still reports it once, at its nearest point.
    auto down = Physics::raycastAll({2, 5, 0}, {0, -1, 0}, 100);
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0].gameObject->name, "a");
    EXPECT_EQ(down[1].gameObject->name, "road");

    auto near = Physics::overlapSphere({3, 0, 0}, 0.6f);
    EXPECT_EQ(near.size(), 2u);
    EXPECT_TRUE(Physics::checkSphere({3, 0, 0}, 0.6f));
    EXPECT_FALSE(Physics::checkSphere({3, 0, 0}, 0.4f));
    EXPECT_TRUE(Physics::checkSphere({0, -1.5f, 0}, 0.6f, 1 << 8));  // the floor, 0.5 below
    EXPECT_FALSE(Physics::checkSphere({0, -1.5f, 0}, 0.6f, 1 << 0));
    EXPECT_EQ(Physics::overlapBox({5, 0, 0}, {1.6f, 0.2f, 0.2f}).size(), 1u);  // b; c is on layer 2
    EXPECT_EQ(Physics::overlapBox({5, 0, 0}, {1.6f, 0.2f, 0.2f}, eng::Quat::identity(), Physics::AllLayers).size(), 2u);
    EXPECT_EQ(Physics::overlapBox({5, 0, 0}, {1.6f, 0.2f, 0.2f}, eng::Quat::euler(0, 90, 0)).size(), 0u);
}

}  // namespace
