/*
 * Lets a physics test build a small world, run it and look at the result. The fixture owns the
 * world, and its builders add objects with colliders to it and hand back raw pointers that the
 * world can invalidate by destroying the object. Tests then move time on in fixed steps, cast
 * rays, or read the callbacks that a log component gathered on an object.
 */
#pragma once
// Small builders for physics tests: a world with boxes, spheres and a flat mesh floor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

// A flat grid in the x/z plane at y = 0, `cells` x `cells` squares of `cell` metres, centred.
inline eng::MeshPtr flatGrid(int cells, float cell) {
    auto m = std::make_shared<eng::Mesh>();
    // Half the side length centres the grid: 10 cells of 1 run from -5 to 5.
    float half = cells * cell * 0.5f;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) m->positions.push_back({x * cell - half, 0, z * cell - half});
    // Vertices are stored row by row along x, cells + 1 to a row, so with 2 cells at(1, 2) is 2 *
    // 3 + 1 = 7.
    auto at = [cells](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Both triangles of a square are wound so that the cross product of their edges points
            // to +y; swapping two corners would turn that face downward.
            m->triangles.insert(m->triangles.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            m->triangles.insert(m->triangles.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    m->recalculateBounds();
    m->markChanged();
    return m;
}

class PhysicsWorld : public ::testing::Test {
protected:
    // Equal to the frame time that steps() passes, so a frame and a fixed step have the same
    // length.
    PhysicsWorld() { w.clock().fixedDeltaTime = 1.0f / 60.0f; }

    // The size goes into the collider and the transform's scale is left alone, so a size of 2 at
    // the origin reaches from -1 to 1.
    eng::GameObject* box(const std::string& name, eng::Vec3 position, eng::Vec3 size = {1, 1, 1}, int layer = 0) {
        eng::GameObject* go = w.createObject(name);
        go->setLayer(layer);
        go->transform()->setPosition(position);
        go->addComponent<eng::BoxCollider>()->size = size;
        return go;
    }
    eng::GameObject* sphere(const std::string& name, eng::Vec3 position, float radius = 0.5f) {
        eng::GameObject* go = w.createObject(name);
        go->transform()->setPosition(position);
        go->addComponent<eng::SphereCollider>()->radius = radius;
        return go;
    }
    // On its own layer by default, so a mask of 1 << 8 picks the floor without the boxes on layer
    // 0.
    eng::GameObject* floor(const std::string& name = "floor", int layer = 8) {
        eng::GameObject* go = w.createObject(name);
        go->setLayer(layer);
        go->addComponent<eng::MeshCollider>()->setMesh(flatGrid(10, 1.0f));
        return go;
    }
    eng::Physics& physics() { return w.system<eng::Physics>(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) w.step(1.0f / 60.0f);
    }
    eng::GameObject* rayHit(eng::Vec3 origin, eng::Vec3 dir, float dist = 100, int mask = eng::Physics::DefaultRaycastLayers,
                            bool triggers = false) {
        eng::RaycastHit hit;
        // The hit record is read only after a hit; a miss gives null.
        return eng::Physics::raycast(origin, dir, dist, mask, hit, triggers) ? hit.gameObject : nullptr;
    }

    eng::World w;
};

// Records the physics callbacks an object receives, as "enter:other" and so on.
class ContactLog : public eng::Behaviour {
public:
    std::vector<std::string> events;
    std::vector<eng::Collision> enters;
    // Optional; runs after the event and the collision are stored, so the hook already finds this
    // contact in the log.
    std::function<void(ContactLog&, const eng::Collision&)> onEnterHook;

    void onCollisionEnter(const eng::Collision& c) override {
        events.push_back("enter:" + c.gameObject->name);
        enters.push_back(c);
        if (onEnterHook) onEnterHook(*this, c);
    }
    void onCollisionStay(const eng::Collision& c) override { events.push_back("stay:" + c.gameObject->name); }
    void onCollisionExit(const eng::Collision& c) override { events.push_back("exit:" + c.gameObject->name); }
    void onTriggerEnter(eng::Collider* c) override { events.push_back("tenter:" + c->gameObject()->name); }
    void onTriggerStay(eng::Collider* c) override { events.push_back("tstay:" + c->gameObject()->name); }
    void onTriggerExit(eng::Collider* c) override { events.push_back("texit:" + c->gameObject()->name); }

    // Compares whole strings, so "enter:a" does not count "tenter:a".
    int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

}  // namespace physics_test
