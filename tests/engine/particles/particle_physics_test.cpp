// Particles against the physics world: a baked road strip becomes a mesh collider and particles
// that fall on it report where they hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Random.h"

namespace {

using namespace eng;

TEST(ParticlePhysics, ParticlesHitABakedRoadAndReportThePointNormalAndObject) {
    World world;
    world.clock().fixedDeltaTime = 1.0f / 60.0f;
    Random::seed(3);

    // A road part: an 11-bone strip raised to y = 1 by its bones, baked into its collider.
    GameObject* road = world.createObject("road");
    road->setLayer(8);
    auto* smr = road->addComponent<SkinnedMeshRenderer>();
    smr->meshDesc.primitive = MeshPrimitive::Strip;
    smr->meshDesc.length = 10;
    smr->meshDesc.width = 8;
    smr->meshDesc.bones = 11;
    smr->meshDesc.centered = true;
    for (int i = 0; i < 11; ++i) {
        GameObject* b = world.createObject("b" + std::to_string(i));
        b->transform()->setPosition({-5.0f + i, 1.0f, 0.0f});
        smr->bones.push_back(b->transform());
    }
    auto* collider = road->addComponent<MeshCollider>();
    collider->setMesh(smr->bakeMesh());

    GameObject* fx = world.createObject("dirt");
    fx->transform()->setPosition({0.3f, 3.0f, -0.2f});
    fx->transform()->setEulerAngles({90, 0, 0});  // pointing down
    auto* ps = fx->addComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->stop(true);
    ps->simulationSpace = SimulationSpace::World;
    ps->startLifetime = FloatRange(5.0f);
    ps->startSpeed = FloatRange(4.0f);
    ps->shape.angle = 0.0f;
    ps->collision.enabled = true;
    ps->collision.layerMask = 1 << 8;
    ps->collision.bounce = 0.0f;
    ps->emit(3);

    std::vector<ParticleCollisionEvent> events;
    for (int f = 0; f < 60 && events.empty(); ++f) {
        world.step(1.0f / 60.0f);
        events = ps->collisionEvents();
    }
    ASSERT_EQ(events.size(), 3u);
    for (const ParticleCollisionEvent& e : events) {
        EXPECT_NEAR(e.intersection.x, 0.3f, 1e-3f);
        EXPECT_NEAR(e.intersection.y, 1.0f, 1e-3f);
        EXPECT_NEAR(e.intersection.z, -0.2f, 1e-3f);
        EXPECT_GT(e.normal.y, 0.99f);
        EXPECT_EQ(e.other.get(), road);
        EXPECT_EQ(e.collider.get(), collider);
    }
    // With no bounce the particles rest on the road.
    world.step(1.0f / 60.0f);
    for (const Particle& p : ps->particles()) EXPECT_NEAR(p.position.y, 1.0f + ps->collision.radius, 1e-2f);

    // A mask without the road's layer lets them through.
    ps->clear();
    ps->collision.layerMask = 1 << 3;
    ps->emit(1);
    for (int f = 0; f < 60; ++f) world.step(1.0f / 60.0f);
    EXPECT_LT(ps->particles()[0].position.y, 0.0f);
}

}  // namespace
