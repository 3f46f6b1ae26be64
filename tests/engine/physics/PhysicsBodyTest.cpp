// Rigid bodies, contacts, triggers, the collision matrix and the physics world's lifecycle.
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/content/WorldDump.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

using eng::Physics;
using eng::Rigidbody;
using eng::Vec3;
using physics_test::ContactLog;
using physics_test::PhysicsWorld;

using PhysicsBodies = PhysicsWorld;

std::string joined(const eng::Diagnostics& d) {
    std::string s;
    for (const auto& e : d.errors()) s += e + "\n";
    return s;
}

TEST_F(PhysicsBodies, DynamicBodySettlesOnAMeshFloorAndSleeps) {
    floor();
    auto* crate = box("crate", {0.3f, 2, 0.2f});
    auto* rb = crate->addComponent<Rigidbody>();
    steps(180);
    // Resting flat on the surface. (Landing on triangle edges may nudge it sideways a little.)
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate->transform()->position().x, 0.3f, 0.3f);
    EXPECT_LT(Vec3::angle(crate->transform()->up(), Vec3::up()), 1.0f);
    EXPECT_LT(rb->velocity().length(), 0.05f);
    steps(240);
    EXPECT_TRUE(rb->isSleeping());
    // The transform is what the body says.
    EXPECT_NEAR(rb->position().y, crate->transform()->position().y, 1e-5f);
}

// A road part rebuilds its collision mesh while things ride on it: the floor stays in the
// Bullet world through each rebuild, and a body landing on it keeps resting on the new
// triangles as they rise (before it has gone to sleep).
TEST_F(PhysicsBodies, ABodyLandsAndStaysOnAMeshFloorRebuiltEveryFrame) {
    auto* ground = floor();
    auto* mc = ground->getComponent<eng::MeshCollider>();
    steps(1);
    auto* crate = box("crate", {0.3f, 1, 0.2f});
    crate->addComponent<Rigidbody>();
    // The same triangles for a second (the crate lands meanwhile), then a little higher each frame.
    for (int i = 0; i < 90; ++i) {
        auto mesh = physics_test::flatGrid(10, 1.0f);
        for (auto& p : mesh->positions) p.y = i < 60 ? 0.0f : static_cast<float>(i - 59) * 0.005f;
        mesh->markChanged();
        mc->setMesh(mesh);
        steps(1);
        ASSERT_TRUE(mc->inPhysicsWorld());
        if (i == 59) {
            EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
        }
    }
    steps(30);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f + 30 * 0.005f, 0.03f);
    EXPECT_EQ(rayHit({2, 5, 2}, {0, -1, 0}), ground);
}

TEST_F(PhysicsBodies, KinematicSwitchRoundTrip) {
    floor();
    auto* bike = box("bike", {0, 3, 0});
    auto* rb = bike->addComponent<Rigidbody>();
    rb->setKinematic(true);
    steps(30);
    EXPECT_EQ(bike->transform()->position(), (Vec3{0, 3, 0}));

    // Moved by code: the body follows, with the velocity the move implies.
    for (int i = 1; i <= 10; ++i) {
        bike->transform()->setPosition({0.1f * i, 3, 0});
        steps(1);
    }
    EXPECT_NEAR(rb->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 6.0f, 0.05f);
    EXPECT_EQ(rayHit({1, 10, 0}, {0, -1, 0}), bike);

    // Made dynamic: it keeps that motion and falls.
    rb->setKinematic(false);
    steps(20);
    EXPECT_LT(bike->transform()->position().y, 2.5f);
    EXPECT_GT(bike->transform()->position().x, 2.0f);

    // Kinematic again: gravity stops, it follows its transform, and a far jump carries no speed.
    rb->setKinematic(true);
    float y = bike->transform()->position().y;
    steps(10);
    EXPECT_NEAR(bike->transform()->position().y, y, 1e-5f);
    bike->transform()->setPosition({-4, 4, 0});
    steps(1);
    EXPECT_EQ(rb->position(), (Vec3{-4, 4, 0}));
    EXPECT_EQ(rb->velocity(), (Vec3{}));
    EXPECT_EQ(rayHit({-4, 10, 0}, {0, -1, 0}), bike);
    EXPECT_EQ(rayHit({2, 10, 0}, {0, -1, 0}, 100, 1 << 0), nullptr);
}

TEST_F(PhysicsBodies, MovePositionDrivesAKinematicBody) {
    auto* rider = box("rider", {0, 0, 0});
    auto* rb = rider->addComponent<Rigidbody>();
    rb->setKinematic(true);
    steps(1);
    rb->movePosition({0.5f, 0, 0});
    rb->moveRotation(eng::Quat::euler(0, 90, 0));
    EXPECT_EQ(rider->transform()->position(), (Vec3{}));  // it moves during the step
    steps(1);
    EXPECT_NEAR(rider->transform()->position().x, 0.5f, 1e-6f);
    EXPECT_NEAR(rider->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 30.0f, 0.01f);
}

TEST_F(PhysicsBodies, ContactCallbacksCarryRelativeVelocityAndPoints) {
    auto* ground = box("ground", {0, -0.5f, 0}, {10, 1, 10});
    auto* groundLog = ground->addComponent<ContactLog>();
    auto* ball = sphere("ball", {0, 2, 0}, 0.5f);
    auto* rb = ball->addComponent<Rigidbody>();
    auto* ballLog = ball->addComponent<ContactLog>();

    for (int i = 0; i < 120 && ballLog->enters.empty(); ++i) steps(1);
    ASSERT_EQ(ballLog->enters.size(), 1u);
    ASSERT_EQ(groundLog->enters.size(), 1u);
    const float fall = std::sqrt(2 * 9.81f * 1.5f);  // speed after falling 1.5 m

    const eng::Collision& seenByBall = ballLog->enters[0];
    EXPECT_EQ(seenByBall.gameObject, ground);
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.thisCollider, ball->getComponent<eng::SphereCollider>());
    EXPECT_NEAR(seenByBall.relativeVelocity.y, fall, 0.4f);
    ASSERT_GT(seenByBall.contactCount(), 0);
    EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_GT(seenByBall.impulse.y, 0.0f);

    const eng::Collision& seenByGround = groundLog->enters[0];
    EXPECT_EQ(seenByGround.gameObject, ball);
    EXPECT_EQ(seenByGround.rigidbody, rb);
    EXPECT_NEAR(seenByGround.relativeVelocity.y, -fall, 0.4f);
    ASSERT_GT(seenByGround.contactCount(), 0);
    EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1.0f, 1e-3f);

    steps(10);
    EXPECT_GE(ballLog->count("stay:ground"), 5);
    EXPECT_GE(groundLog->count("stay:ball"), 5);
    rb->setPosition({0, 5, 0});
    steps(1);
    EXPECT_EQ(ballLog->count("exit:ground"), 1);
    EXPECT_EQ(groundLog->count("exit:ball"), 1);
    EXPECT_EQ(ballLog->count("enter:ground"), 1);
}

TEST_F(PhysicsBodies, TriggersReportEnterStayExitToBothSides) {
    auto* zone = box("zone", {5, 0, 0}, {2, 2, 2});
    zone->getComponent<eng::BoxCollider>()->isTrigger = true;
    auto* zoneLog = zone->addComponent<ContactLog>();
    auto* rider = box("rider", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    rider->addComponent<Rigidbody>()->setKinematic(true);
    auto* riderLog = rider->addComponent<ContactLog>();
    auto* post = box("post", {5, 0, 0.5f}, {0.2f, 0.2f, 0.2f});  // static inside the zone: no events
    auto* postLog = post->addComponent<ContactLog>();

    for (int i = 0; i <= 40; ++i) {
        rider->transform()->setPosition({0.25f * i, 0, 0});
        steps(1);
    }
    EXPECT_EQ(riderLog->count("tenter:zone"), 1);
    EXPECT_EQ(riderLog->count("texit:zone"), 1);
    EXPECT_GE(riderLog->count("tstay:zone"), 5);
    EXPECT_EQ(zoneLog->count("tenter:rider"), 1);
    EXPECT_EQ(zoneLog->count("texit:rider"), 1);
    EXPECT_TRUE(postLog->events.empty());
    EXPECT_EQ(zoneLog->count("tenter:post"), 0);

    // A dynamic body falls through a trigger.
    auto* ball = sphere("ball", {5, 3, 0}, 0.3f);
    ball->addComponent<Rigidbody>();
    auto* ballLog = ball->addComponent<ContactLog>();
    post->setActive(false);
    steps(90);
    EXPECT_LT(ball->transform()->position().y, -2.0f);
    EXPECT_EQ(ballLog->count("tenter:zone"), 1);
    EXPECT_EQ(ballLog->count("texit:zone"), 1);
}

TEST_F(PhysicsBodies, CollisionMatrixDecidesWhichLayersMeet) {
    physics().setLayersCollide(11, 11, false);
    EXPECT_FALSE(physics().layersCollide(11, 11));
    EXPECT_TRUE(physics().layersCollide(11, 8));
    struct Case {
        int lower, upper;
        float restsAt;  // the upper (0.8 m) box's height once settled
    };
    const Case cases[] = {{0, 0, 1.4f}, {11, 11, 0.4f}, {11, 0, 1.4f}};
    floor();
    std::vector<eng::GameObject*> uppers;
    float x = -3;
    for (const Case& c : cases) {
        box("lower", {x, 0.5f, 0}, {1, 1, 1}, c.lower)->addComponent<Rigidbody>();
        auto* upper = box("upper", {x, 2.5f, 0}, {0.8f, 0.8f, 0.8f}, c.upper);
        upper->addComponent<Rigidbody>();
        uppers.push_back(upper);
        x += 3;
    }
    steps(150);
    for (size_t i = 0; i < uppers.size(); ++i)
        EXPECT_NEAR(uppers[i]->transform()->position().y, cases[i].restsAt, 0.05f) << "case " << i;

    // Switching a layer at run time takes effect at the next step: 11 -> 10 lifts it out.
    auto* sunk = uppers[1];
    sunk->setLayer(10);
    sunk->getComponent<Rigidbody>()->setPosition({0, 2.5f, 0});
    steps(150);
    EXPECT_NEAR(sunk->transform()->position().y, 1.4f, 0.05f);
}

TEST_F(PhysicsBodies, ForceModesAndExplosions) {
    struct Case {
        eng::ForceMode mode;
        Vec3 amount;
        float deltaV;  // along x, after one 1/60 s step, for a 2 kg body
    };
    const Case cases[] = {
        {eng::ForceMode::Impulse, {4, 0, 0}, 2.0f},
        {eng::ForceMode::VelocityChange, {4, 0, 0}, 4.0f},
        {eng::ForceMode::Force, {120, 0, 0}, 1.0f},
        {eng::ForceMode::Acceleration, {60, 0, 0}, 1.0f},
    };
    for (const Case& c : cases) {
        auto* go = box("body", {0, 0, 0});
        auto* rb = go->addComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->setMass(2);
        rb->addForce(c.amount, c.mode);
        steps(1);
        EXPECT_NEAR(rb->velocity().x, c.deltaV, 1e-3f) << static_cast<int>(c.mode);
        w.destroy(go);
    }

    auto* nearBody = box("near", {1, 0, 0});
    auto* farBody = box("far", {-3, 0, 0});
    auto* outside = box("outside", {0, 0, 6});
    std::vector<Rigidbody*> bodies;
    for (auto* go : {nearBody, farBody, outside}) {
        auto* rb = go->addComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->addExplosionForce(8, {0, 0, 0}, 4, 0, eng::ForceMode::Impulse);
        bodies.push_back(rb);
    }
    EXPECT_NEAR(bodies[0]->velocity().x, 8 * 0.75f, 1e-3f);
    EXPECT_NEAR(bodies[1]->velocity().x, -8 * 0.25f, 1e-3f);
    EXPECT_EQ(bodies[2]->velocity(), (Vec3{}));

    // Caps, constraints and sleep.
    auto* spinner = bodies[2];
    spinner->setAngularVelocity({100, 0, 0});
    EXPECT_LE(spinner->angularVelocity().length(), 7.0f + 1e-4f);
    spinner->setConstraints(eng::RigidbodyConstraints::FreezePositionY);
    spinner->setUseGravity(true);
    steps(10);
    EXPECT_NEAR(outside->transform()->position().y, 0.0f, 1e-5f);
    bodies[0]->sleep();
    EXPECT_TRUE(bodies[0]->isSleeping());
    steps(2);
    EXPECT_TRUE(bodies[0]->isSleeping());
    bodies[0]->wakeUp();
    EXPECT_FALSE(bodies[0]->isSleeping());
}

// A body's own collider takes its object's scale each time it changes, back and forth, while the
// syncs between the changes find it as it was.
TEST_F(PhysicsBodies, ABodysOwnColliderFollowsItsObjectsScale) {
    auto* crate = box("crate", {0, 0, 0});
    crate->addComponent<Rigidbody>()->setKinematic(true);
    // A line down through x = 1: outside the unit box, inside the box scaled three times.
    auto reaches = [&] { return rayHit({1, 10, 0}, {0, -1, 0}) == crate; };
    steps(2);
    EXPECT_FALSE(reaches());
    for (int round = 0; round < 2; ++round) {
        crate->transform()->setLocalScale({3, 3, 3});
        steps(3);
        EXPECT_TRUE(reaches()) << "round " << round;
        crate->transform()->setLocalScale({1, 1, 1});
        steps(3);
        EXPECT_FALSE(reaches()) << "round " << round;
    }
}

TEST_F(PhysicsBodies, CollidersOnChildObjectsBelongToTheBody) {
    floor();
    auto* wreck = w.createObject("wreck");
    wreck->transform()->setPosition({0, 3, 0});
    auto* rb = wreck->addComponent<Rigidbody>();
    auto* part = box("part", {0, 0, 0});
    part->transform()->setParent(wreck->transform(), false);
    part->transform()->setLocalPosition({0, 0, 0});
    eng::RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 20, Physics::AllLayers, hit));
    EXPECT_EQ(hit.collider, part->getComponent<eng::BoxCollider>());
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(part->getComponent<eng::BoxCollider>()->attachedRigidbody(), rb);
    steps(120);
    EXPECT_NEAR(part->transform()->position().y, 0.5f, 0.03f);

    // The body goes: its collider stays, now static.
    w.destroy(rb);
    steps(1);
    part->transform()->setPosition({0, 4, 0});
    steps(30);
    EXPECT_NEAR(part->transform()->position().y, 4.0f, 1e-5f);
    EXPECT_EQ(part->getComponent<eng::BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(rayHit({0, 10, 0}, {0, -1, 0}), part);
}

TEST_F(PhysicsBodies, NonPositiveStepsAndNonFiniteValuesNeverReachBullet) {
    auto* crate = box("crate", {0, 5, 0});
    auto* rb = crate->addComponent<Rigidbody>();
    w.clock().fixedDeltaTime = 0;
    steps(10);
    physics().fixedStep(w, -1);
    physics().fixedStep(w, std::numeric_limits<float>::quiet_NaN());
    physics().fixedStep(w, std::numeric_limits<float>::infinity());
    EXPECT_EQ(crate->transform()->position(), (Vec3{0, 5, 0}));
    w.clock().fixedDeltaTime = 1.0f / 60.0f;

    eng::Log::keepLines(50);
    eng::Log::clearKept();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    rb->setVelocity({nan, 0, 0});
    rb->addForce({0, nan, 0}, eng::ForceMode::Impulse);
    auto* wall = box("wall", {3, 5, 0});
    steps(1);
    wall->transform()->setPosition({nan, 5, 0});
    crate->transform()->setPosition({0, nan, 0});
    steps(5);
    crate->transform()->setPosition({0, 5, 0});
    steps(1);
    EXPECT_TRUE(isFinite(rb->position()) && isFinite(rb->velocity()));
    EXPECT_LT(crate->transform()->position().y, 5.0f);  // falling again
    EXPECT_EQ(rayHit({3, 10, 0}, {0, -1, 0}), wall);   // still where it last was
    int warnings = 0;
    for (const std::string& line : eng::Log::keptLines()) warnings += line.find("non-finite") != std::string::npos;
    EXPECT_EQ(warnings, 2);  // once for the body, once for the wall
    eng::Log::keepLines(0);
}

TEST_F(PhysicsBodies, SurvivesSceneClearsAndDestructionInCallbacks) {
    floor();
    auto* ball = sphere("ball", {0, 1, 0});
    ball->addComponent<Rigidbody>();
    auto* log = ball->addComponent<ContactLog>();
    // Destroying the other object from inside its own contact callback.
    log->onEnterHook = [this](ContactLog&, const eng::Collision& c) { w.destroy(c.gameObject); };
    steps(60);
    EXPECT_EQ(log->count("enter:floor"), 1);
    EXPECT_EQ(w.find("floor"), nullptr);
    EXPECT_LT(ball->transform()->position().y, 0.0f);  // nothing under it now

    w.clearScene();
    EXPECT_EQ(physics().colliderCount(), 0);
    EXPECT_EQ(physics().bulletObjectCount(), 0);
    box("fresh", {0, 0, 0});
    EXPECT_EQ(rayHit({0, 5, 0}, {0, -1, 0})->name, "fresh");

    // A template tree (no world, no physics) instantiated into the world enters it.
    eng::ObjectStore templates;
    auto* tpl = templates.create("crate");
    tpl->addComponent<eng::BoxCollider>();
    tpl->addComponent<Rigidbody>()->setKinematic(true);
    auto* copy = w.instantiate(tpl, {5, 0, 0}, eng::Quat::identity());
    EXPECT_EQ(rayHit({5, 5, 0}, {0, -1, 0}), copy);
    EXPECT_TRUE(copy->getComponent<Rigidbody>()->isKinematic());
}

TEST(PhysicsContent, SettingsAndComponentsLoadFromContentAndDump) {
    testing_support::TempContent files;
    files.write("assets/physics_settings.json", R"({"kind": "physics_settings", "name": "physics_settings",
        "gravity": [0, -20, 0], "fixedDeltaTime": 0.01, "ignoredLayerPairs": [[3, 4], [11, 11]]})");
    eng::Content content(files.root());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag));
    eng::World w;
    w.setContent(&content);
    ASSERT_TRUE(content.buildObjects(nlohmann::json::parse(R"([
        {"name": "crate", "layer": 13, "position": [0, 3, 0], "components": [
            {"type": "Rigidbody", "mass": 3, "drag": 0.5, "isKinematic": true, "constraints": 112,
             "velocity": [1, 2, 3]},
            {"type": "BoxCollider", "size": [1, 2, 3], "center": [0, 1, 0]},
            {"type": "CapsuleCollider", "direction": "z", "radius": 0.25, "height": 2, "isTrigger": true},
            {"type": "SphereCollider", "radius": 0.75, "enabled": false},
            {"type": "MeshCollider"}]}
    ])"), "scene.json", w, diag)) << joined(diag);

    Physics& physics = w.system<Physics>();
    EXPECT_EQ(physics.gravity(), (Vec3{0, -20, 0}));
    EXPECT_FLOAT_EQ(w.clock().fixedDeltaTime, 0.01f);
    EXPECT_FALSE(physics.layersCollide(4, 3));
    EXPECT_TRUE(physics.layersCollide(3, 3));

    auto* crate = w.find("crate");
    auto* rb = crate->getComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->constraints(), eng::RigidbodyConstraints::FreezeRotation);
    auto* cap = crate->getComponent<eng::CapsuleCollider>();
    EXPECT_EQ(cap->direction, eng::CapsuleDirection::Z);
    EXPECT_TRUE(cap->isTrigger);
    // The box sits one metre above the object: its top at 3 + 1 + 1.
    eng::RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 20, 1 << 13, hit));
    EXPECT_NEAR(hit.point.y, 5.0f, 1e-4f);
    EXPECT_EQ(hit.collider, crate->getComponent<eng::BoxCollider>());

    auto dump = eng::dumpObject(crate).dump();
    for (const char* key : {"\"mass\":3", "\"isKinematic\":true", "\"size\":[1", "\"direction\"", "\"isTrigger\":true", "\"radius\":0.75"})
        EXPECT_NE(dump.find(key), std::string::npos) << key << " in " << dump;
}

TEST(PhysicsContent, ShippedSettingsLoad) {
    testing_support::TempContent files;
    std::ifstream in(eng::Content::defaultRoot() / "assets" / "physics_settings.json");
    ASSERT_TRUE(in.good());
    files.write("assets/physics_settings.json", std::string(std::istreambuf_iterator<char>(in), {}));
    eng::Content content(files.root());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag)) << joined(diag);
    auto* s = content.asset<eng::PhysicsSettings>("physics_settings");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->validPairs());
    EXPECT_GT(s->fixedDeltaTime, 0.0f);
    EXPECT_LT(s->gravity.y, 0.0f);
    // A fresh crash does not catch on itself or on the rider it threw.
    auto masks = s->collisionMasks();
    EXPECT_FALSE((masks[11] >> 11) & 1u);
    EXPECT_TRUE((masks[8] >> 11) & 1u);
}

}  // namespace

namespace {
// Checks that every collision an object hears carries only the points of that very pair, seen
// from its own side, and notes the events as "enter:other" and so on.
class PairCheck : public eng::Behaviour {
public:
    std::vector<std::string> events;
    int bad_points = 0;
    void check(const char* what, const eng::Collision& c) {
        events.push_back(std::string(what) + ":" + c.gameObject->name);
        for (const eng::ContactPoint& cp : c.contacts)
            if (cp.thisCollider != c.thisCollider || cp.otherCollider != c.collider || cp.normal.y < 0.5f) ++bad_points;
    }
    void onCollisionEnter(const eng::Collision& c) override { check("enter", c); }
    void onCollisionStay(const eng::Collision& c) override { check("stay", c); }
    void onCollisionExit(const eng::Collision& c) override { events.push_back("exit:" + c.gameObject->name); }
};
}  // namespace

TEST_F(PhysicsBodies, ContactsOfSeveralPairsKeepTheirOwnPointsAcrossStepsAndComeBack) {
    // A plank lies across two posts; one post is moved away and put back, twice.
    box("left", {-1, 0, 0}, {0.5f, 1, 1});
    auto* right = box("right", {1, 0, 0}, {0.5f, 1, 1});
    auto* plank = box("plank", {0, 0.6f, 0}, {3, 0.2f, 1});
    plank->addComponent<Rigidbody>();
    auto* log = plank->addComponent<PairCheck>();
    steps(30);
    for (int round = 0; round < 2; ++round) {
        log->events.clear();
        right->transform()->setPosition({1, -10, 0});
        steps(1);
        EXPECT_NE(std::find(log->events.begin(), log->events.end(), "exit:right"), log->events.end());
        EXPECT_EQ(std::count(log->events.begin(), log->events.end(), "exit:left"), 0);
        plank->getComponent<Rigidbody>()->setPosition({0, 0.6f, 0});
        plank->getComponent<Rigidbody>()->setVelocity({});
        right->transform()->setPosition({1, 0, 0});
        log->events.clear();
        steps(3);
        EXPECT_EQ(std::count(log->events.begin(), log->events.end(), "enter:right"), 1) << "round " << round;
        EXPECT_EQ(std::count(log->events.begin(), log->events.end(), "enter:left"), 0) << "left never left";
        EXPECT_GE(std::count(log->events.begin(), log->events.end(), "stay:left"), 2);
    }
    EXPECT_EQ(log->bad_points, 0) << "points of another pair, or seen from the wrong side";
}

// A pile-up of more touching pairs than Bullet keeps ready in its pools: the pairs past the pool
// are made from the physics allocator instead, and each reports its contact and holds its body up
// like the first ones; when the crates leave, every pair ends.
TEST_F(PhysicsBodies, APileUpBeyondThePooledContactsReportsEveryPair) {
    box("ground", {0, -0.5f, 0}, {200, 1, 200});
    std::vector<ContactLog*> logs;
    std::vector<eng::GameObject*> crates;
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 600; ++i) {
        eng::GameObject* crate = box("crate", {-60.0f + 3.0f * static_cast<float>(i % 40), 0.5f, -30.0f + 3.0f * static_cast<float>(i / 40)});
        bodies.push_back(crate->addComponent<Rigidbody>());
        logs.push_back(crate->addComponent<ContactLog>());
        crates.push_back(crate);
    }
    steps(30);
    for (size_t i = 0; i < logs.size(); ++i) {
        EXPECT_EQ(logs[i]->count("enter:ground"), 1) << "crate " << i;
        EXPECT_NEAR(crates[i]->transform()->position().y, 0.5f, 0.02f) << "crate " << i;
    }
    for (Rigidbody* rb : bodies) rb->setPosition(rb->position() + Vec3{0, 50, 0});
    steps(1);
    for (size_t i = 0; i < logs.size(); ++i) EXPECT_EQ(logs[i]->count("exit:ground"), 1) << "crate " << i;
}
