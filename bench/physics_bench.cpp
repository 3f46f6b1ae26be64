// Costs of the physics world: casts against a road-like scene, mesh collider rebuilds, steps.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"

namespace {

using eng::Vec3;

// A 10 x 10 m strip of 12 x 12 cells (288 triangles) with a gentle camber, like a road part.
eng::MeshPtr roadStrip() {
    auto m = std::make_shared<eng::Mesh>();
    const int n = 12;
    const float cell = 10.0f / n;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            float zz = z * cell - 5.0f;
            m->positions.push_back({x * cell - 5.0f, -0.02f * zz * zz, zz});
        }
    auto at = [n](int x, int z) { return static_cast<std::uint32_t>(z * (n + 1) + x); };
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            m->triangles.insert(m->triangles.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            m->triangles.insert(m->triangles.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    m->recalculateBounds();
    m->markChanged();
    return m;
}

// Ten road parts in a row along x (layer 8) and 300 boxes on them (layer 0 obstacles and 13
// traffic), like a stretch of the course.
struct RoadScene {
    eng::World world;
    std::vector<eng::GameObject*> parts;
    std::vector<eng::GameObject*> boxes;

    RoadScene() {
        world.clock().fixedDeltaTime = 1.0f / 60.0f;
        auto strip = roadStrip();
        for (int i = 0; i < 10; ++i) {
            auto* part = world.createObject("road_prt" + std::to_string(i));
            part->setLayer(8);
            part->transform()->setPosition({i * 10.0f, 0, 0});
            part->addComponent<eng::MeshCollider>()->setMesh(strip);
            parts.push_back(part);
        }
        eng::Random::seed(7);
        for (int i = 0; i < 300; ++i) {
            auto* b = world.createObject("box" + std::to_string(i));
            b->setLayer(i % 3 == 0 ? 13 : 0);
            b->transform()->setPosition({eng::Random::range(0.0f, 95.0f), 0.5f, eng::Random::range(-4.0f, 4.0f)});
            b->addComponent<eng::BoxCollider>()->size = {0.6f, 1.0f, 0.6f};
            boxes.push_back(b);
        }
        eng::Physics::syncTransforms();
    }
};

// The casts of a busy frame: 1 000 rays (ground rays down, obstacle rays ahead) and 200 sphere
// casts (close calls, autopilot, camera) against 10 road meshes and 300 boxes.
void BM_CastsPerFrame(benchmark::State& state) {
    RoadScene scene;
    std::vector<Vec3> origins;
    eng::Random::seed(11);
    for (int i = 0; i < 1000; ++i) origins.push_back({eng::Random::range(0.0f, 95.0f), 2.0f, eng::Random::range(-4.5f, 4.5f)});
    int hits = 0;
    for (auto _ : state) {
        eng::RaycastHit hit;
        for (int i = 0; i < 1000; ++i) {
            if (i % 2 == 0) hits += eng::Physics::raycast(origins[i], {0, -1, 0}, 5.0f, eng::Physics::DefaultRaycastLayers, hit);
            else hits += eng::Physics::raycast(origins[i] - Vec3{0, 1.5f, 0}, {1, 0, 0}, 4.0f, eng::Physics::DefaultRaycastLayers, hit);
        }
        for (int i = 0; i < 200; ++i)
            hits += eng::Physics::sphereCast(origins[i] - Vec3{0, 1.2f, 0}, 0.3f, {1, -0.05f, 0}, 5.0f,
                                             eng::Physics::DefaultRaycastLayers, hit);
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 1200);
}
BENCHMARK(BM_CastsPerFrame)->Unit(benchmark::kMillisecond);

// The same casts as BM_CastsPerFrame (1 000 rays, 200 sphere casts), answered two ways. Argument
// 0: the engine's casts (Bullet's broadphase finds the candidates, our exact solvers answer);
// argument 1: Bullet's own rayTest and convexSweepTest with its closest-hit callbacks, filtered
// by the same layer mask. Bullet's own answers differ at the edges (a cast starting inside a box
// reports it), so the hit counts are shown beside the times.
struct LayerFilter {
    int mask;
    bool accepts(const btBroadphaseProxy* proxy) const {
        const eng::Collider* c = eng::PhysicsAccess::colliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return c && !c->isTrigger && ((static_cast<unsigned>(mask) >> c->gameObject()->layer()) & 1u);
    }
};
struct BulletClosestRay : btCollisionWorld::ClosestRayResultCallback {
    LayerFilter filter;
    BulletClosestRay(const btVector3& from, const btVector3& to, int mask) : ClosestRayResultCallback(from, to), filter{mask} {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
};
struct BulletClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    LayerFilter filter;
    BulletClosestSweep(const btVector3& from, const btVector3& to, int mask) : ClosestConvexResultCallback(from, to), filter{mask} {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
};

void BM_CastPaths(benchmark::State& state) {
    RoadScene scene;
    const bool bullet = state.range(0) == 1;
    std::vector<Vec3> origins;
    eng::Random::seed(11);
    for (int i = 0; i < 1000; ++i) origins.push_back({eng::Random::range(0.0f, 95.0f), 2.0f, eng::Random::range(-4.5f, 4.5f)});
    const int mask = eng::Physics::DefaultRaycastLayers;
    btCollisionWorld& bw = scene.world.system<eng::Physics>().bulletWorld();
    btSphereShape sphere(0.3f);
    auto ray = [&](Vec3 from, Vec3 dir, float length) {
        if (!bullet) {
            eng::RaycastHit hit;
            return eng::Physics::raycast(from, dir, length, mask, hit);
        }
        const btVector3 a(from.x, from.y, from.z);
        const Vec3 to = from + dir.normalized() * length;
        const btVector3 b(to.x, to.y, to.z);
        BulletClosestRay cb(a, b, mask);
        bw.rayTest(a, b, cb);
        return cb.hasHit();
    };
    auto sweep = [&](Vec3 from, Vec3 dir, float length) {
        if (!bullet) {
            eng::RaycastHit hit;
            return eng::Physics::sphereCast(from, 0.3f, dir, length, mask, hit);
        }
        const Vec3 to = from + dir.normalized() * length;
        btTransform a(btQuaternion::getIdentity(), btVector3(from.x, from.y, from.z));
        btTransform b(btQuaternion::getIdentity(), btVector3(to.x, to.y, to.z));
        BulletClosestSweep cb(a.getOrigin(), b.getOrigin(), mask);
        bw.convexSweepTest(&sphere, a, b, cb);
        return cb.hasHit();
    };
    long long rayHits = 0, sweepHits = 0;
    for (auto _ : state) {
        rayHits = sweepHits = 0;
        for (int i = 0; i < 1000; ++i) {
            if (i % 2 == 0) rayHits += ray(origins[i], {0, -1, 0}, 5.0f);
            else rayHits += ray(origins[i] - Vec3{0, 1.5f, 0}, {1, 0, 0}, 4.0f);
        }
        for (int i = 0; i < 200; ++i) sweepHits += sweep(origins[i] - Vec3{0, 1.2f, 0}, {1, -0.05f, 0}, 5.0f);
    }
    state.counters["ray_hits"] = static_cast<double>(rayHits);
    state.counters["sphere_hits"] = static_cast<double>(sweepHits);
    state.SetItemsProcessed(state.iterations() * 1200);
}
BENCHMARK(BM_CastPaths)->ArgName("bullet")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What a particle system pays: 300 short rays (one step of each particle's travel).
void BM_ParticleRays300(benchmark::State& state) {
    RoadScene scene;
    eng::Random::seed(3);
    std::vector<Vec3> p;
    for (int i = 0; i < 300; ++i) p.push_back({eng::Random::range(0.0f, 95.0f), eng::Random::range(0.1f, 2.0f), eng::Random::range(-4.5f, 4.5f)});
    int hits = 0;
    for (auto _ : state)
        for (const Vec3& o : p) hits += eng::Physics::raycast(o, {0.3f, -1, 0.1f}, 0.2f, eng::Physics::DefaultRaycastLayers);
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_ParticleRays300)->Unit(benchmark::kMicrosecond);

// A road part's collider taking a new 288-triangle mesh (BVH rebuilt).
void BM_MeshColliderRebuild(benchmark::State& state) {
    RoadScene scene;
    auto strip = roadStrip();
    auto* mc = scene.parts[3]->getComponent<eng::MeshCollider>();
    for (auto _ : state) {
        strip->markChanged();
        mc->setMesh(strip);
        // The next cast (or step) builds it.
        benchmark::DoNotOptimize(eng::Physics::raycast({35, 5, 0}, {0, -1, 0}, 10));
    }
}
BENCHMARK(BM_MeshColliderRebuild)->Unit(benchmark::kMicrosecond);

// Moving every road part and the boxes on them (a world recentring), then the sync that
// pushes the moves into the physics world.
void BM_SyncAfterMovingEverything(benchmark::State& state) {
    RoadScene scene;
    float shift = 0;
    for (auto _ : state) {
        shift = shift > 0 ? -0.5f : 0.5f;
        for (auto* part : scene.parts) part->transform()->translate({shift, 0, 0}, true);
        for (auto* b : scene.boxes) b->transform()->translate({shift, 0, 0}, true);
        eng::Physics::syncTransforms();
    }
}
BENCHMARK(BM_SyncAfterMovingEverything)->Unit(benchmark::kMicrosecond);

// A ride's sync: of the 310 colliders of the road scene only the 20 cars' boxes move each frame
// (the road parts and the rest stand), then the sync that pushes the moves into the physics world.
void BM_SyncAfterMovingAFew(benchmark::State& state) {
    RoadScene scene;
    float shift = 0;
    for (auto _ : state) {
        shift = shift > 0 ? -0.05f : 0.05f;
        for (int i = 0; i < 20; ++i) scene.boxes[i * 15]->transform()->translate({shift, 0, 0}, true);
        eng::Physics::syncTransforms();
    }
}
BENCHMARK(BM_SyncAfterMovingAFew)->Unit(benchmark::kMicrosecond);

// One physics step of the road scene with 300 kinematic bodies moved by code (riders, cars) and
// 50 dynamic boxes (debris) falling onto the road, dropped again every two seconds.
void BM_StepKinematicAndDynamic(benchmark::State& state) {
    RoadScene scene;
    const int debrisCount = static_cast<int>(state.range(0));
    std::vector<eng::Rigidbody*> kinematic;
    for (auto* b : scene.boxes) {
        auto* rb = b->addComponent<eng::Rigidbody>();
        rb->setKinematic(true);
        kinematic.push_back(rb);
    }
    std::vector<eng::Rigidbody*> debris;
    eng::Random::seed(5);
    for (int i = 0; i < debrisCount; ++i) {
        auto* d = scene.world.createObject("debris" + std::to_string(i));
        d->transform()->setPosition({eng::Random::range(0.0f, 95.0f), 3.0f, eng::Random::range(-4.0f, 4.0f)});
        d->addComponent<eng::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        debris.push_back(d->addComponent<eng::Rigidbody>());
    }
    eng::Physics& physics = scene.world.system<eng::Physics>();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < kinematic.size(); ++i) {
            eng::Transform* t = kinematic[i]->transform();
            Vec3 p = t->position();
            p.x += 0.2f;
            if (p.x > 95) p.x -= 95;
            t->setPosition(p);
        }
        if (frame % 120 == 0)
            for (auto* d : debris) d->setPosition(d->position() + Vec3{0, 3, 0});
        physics.fixedStep(scene.world, 1.0f / 60.0f);
    }
}
BENCHMARK(BM_StepKinematicAndDynamic)->Arg(50)->Arg(0)->Unit(benchmark::kMicrosecond);

// Contact reporting while bodies touch: 40 knocked crates lie on the road parts (each a body on
// the ground, some on each other) and every step reports their stay contacts to a listener.
// Counters: heap allocations per step once they lie there.
class ContactListener : public eng::Behaviour {
public:
    int stays = 0;
    void onCollisionStay(const eng::Collision& c) override { stays += c.contactCount() > 0; }
};

void BM_ContactsOf40RestingBodies(benchmark::State& state) {
    RoadScene scene;
    std::vector<ContactListener*> listeners;
    for (int i = 0; i < 40; ++i) {
        auto* crate = scene.world.createObject("crate" + std::to_string(i));
        crate->setLayer(9);
        crate->transform()->setPosition({2.0f + (i % 20) * 4.5f, 0.6f + (i / 20) * 1.1f, 0});
        crate->addComponent<eng::BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
        crate->addComponent<eng::Rigidbody>();
        listeners.push_back(crate->addComponent<ContactListener>());
    }
    for (int i = 0; i < 120; ++i) scene.world.step(1.0f / 60.0f);
    long long steps = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        scene.world.step(1.0f / 60.0f);
        ++steps;
    }
    bench::count_allocations(false);
    int stays = 0;
    for (auto* l : listeners) stays += l->stays;
    state.counters["stay_calls_per_step"] = static_cast<double>(stays) / static_cast<double>(steps + 120);
    state.counters["allocs_per_step"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(steps);
}
BENCHMARK(BM_ContactsOf40RestingBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
