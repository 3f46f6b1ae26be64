#pragma once
// The physics world of a World, on Bullet. Get it with world.system<eng::Physics>(); colliders and
// bodies create it when they first enter. Game code uses the static casts below, which work on
// the running world (World::current()) and find nothing when it has no physics.
//
// Each fixed step: moved transforms are synced (kinematic bodies follow theirs, static colliders
// are moved, dynamic bodies that code placed are teleported), Bullet steps once by the fixed
// delta, dynamic bodies write their pose back, then contact and trigger callbacks run
// (enter/stay/exit) on the components of both objects (and of their bodies' objects). Collision
// callbacks need a dynamic body on one side, trigger callbacks a body (kinematic or not) on one
// side. A collider that leaves the world (disabled, deactivated, destroyed) ends its contacts
// without exit callbacks.
//
// When moves reach the physics world: at each fixed step, before the frame's update and before
// its late update, and whenever syncTransforms() is called. Code that moves colliders and casts
// against them in the same phase calls syncTransforms() in between (or turns on
// autoSyncTransforms, which syncs before every cast). Layer and enable changes are seen at once.
//
// Casts: a zero-length direction, a non-positive distance, or a non-finite input finds nothing.
// Triggers are skipped unless queryTriggers is set. A cast that starts inside a box, sphere or
// capsule collider does not report that collider (for sphere casts: a collider the sphere
// already overlaps at its start); mesh colliders are surfaces, so a sphere cast skips only the
// triangles it starts touching and reports triangles further along. Masks are bit sets of layers;
// the default leaves out layer 2. On a miss the hit record is left as it was.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactPairTable.h"
#include "engine/physics/RaycastHit.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
struct btOverlapFilterCallback;

namespace eng {

class Collider;
class PhysicsSettings;
class Rigidbody;

class Physics final : public WorldSystem {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    explicit Physics(World& world);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // ---- casts on the running world ----
    static bool raycast(Vec3 origin, Vec3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, bool queryTriggers = false);
    static bool raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                        bool queryTriggers = false);
    // From one point toward another, over their distance.
    static bool linecast(Vec3 from, Vec3 to, int layerMask, RaycastHit& hit, bool queryTriggers = false);
    static bool linecast(Vec3 from, Vec3 to, int layerMask = DefaultRaycastLayers, bool queryTriggers = false);
    // Every collider the ray crosses (the nearest hit on each), nearest first.
    static std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers, bool queryTriggers = false);
    // A sphere swept along the direction; the hit distance is how far its centre travelled.
    static bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, int layerMask,
                           RaycastHit& hit, bool queryTriggers = false);
    static bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance = Infinity,
                           int layerMask = DefaultRaycastLayers, bool queryTriggers = false);
    // Colliders touching or inside the volume, in no particular order.
    static std::vector<Collider*> overlapSphere(Vec3 center, float radius, int layerMask = DefaultRaycastLayers,
                                                bool queryTriggers = false);
    static bool checkSphere(Vec3 center, float radius, int layerMask = DefaultRaycastLayers, bool queryTriggers = false);
    static std::vector<Collider*> overlapBox(Vec3 center, Vec3 halfExtents, Quat orientation = Quat::identity(),
                                             int layerMask = DefaultRaycastLayers, bool queryTriggers = false);
    // Pushes every moved transform into the physics world now.
    static void syncTransforms();
    // The running world's physics, if it has one.
    static Physics* current();

    // ---- settings ----
    void applySettings(const PhysicsSettings& settings);
    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);
    bool autoSyncTransforms() const { return autoSync_; }
    void setAutoSyncTransforms(bool on) { autoSync_ = on; }

    // ---- the same, on this world ----
    bool castRay(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit* hit, bool queryTriggers);
    std::vector<RaycastHit> castRayAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, bool queryTriggers);
    bool castSphere(Vec3 origin, float radius, Vec3 direction, float maxDistance, int layerMask, RaycastHit* hit,
                    bool queryTriggers);
    std::vector<Collider*> overlap(bool sphere, Vec3 center, Vec3 size, Quat orientation, int layerMask,
                                   bool queryTriggers, bool firstOnly);
    // Pushes moved transforms into the physics world (see the top of this file).
    void sync(bool stepFollows = false);

    // Counts, for tests and tools.
    int bulletObjectCount();
    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    // Casts made on this world (rays and swept spheres) and the candidates their broadphase walks
    // handed on (objects whose bounds a cast crosses, before layers and shapes are tested): a
    // benchmark reads how a cast's cost grows as the road gets crowded.
    std::uint64_t castCount() const { return casts_; }
    std::uint64_t castCandidateCount() const { return castCandidates_; }
    btDiscreteDynamicsWorld& bulletWorld() { return *world_; }

    // ---- world hooks ----
    void fixedStep(World& world, float dt) override;
    void input(World& world) override;
    void animate(World& world) override;
    void clearScene(World& world) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class MeshCollider;
    friend class PairFilter;
    friend struct PhysicsAccess;

    // Registration, from the components' enable and disable.
    void addCollider(Collider* c);
    void removeCollider(Collider* c);
    void addBody(Rigidbody* rb);
    void removeBody(Rigidbody* rb);
    void markPending(Collider* c);
    // A collider whose shape changed: rebuilt at the next update. A static collider with a
    // Bullet object of its own keeps it in the world meanwhile (no new object, no new
    // broadphase entry); any other leaves the world until then.
    void rebuildLater(Collider* c);
    void rebuildBody(Rigidbody* rb);        // after a kinematic switch
    void applyBodyState(Rigidbody* rb);     // mass, damping, gravity, constraints
    void teleportBody(Rigidbody* rb, Vec3 position, Quat rotation);

    // Placing colliders.
    void flush();
    void place(Collider* c);
    void detach(Collider* c);
    Rigidbody* owningBody(const Collider* c) const;
    void updateMass(Rigidbody* rb);
    void syncBodies(bool stepFollows);
    void syncColliders();
    void writeBack();
    void detachAll();
    void prepareQuery();

    // Contacts.
    bool pairWanted(const btCollisionObject* a, const btCollisionObject* b) const;
    void reportContacts();
    void forgetPairs(const Collider* c);

    Vec3 gravity_{0, -9.81f, 0};
    std::array<std::uint32_t, 32> masks_;
    bool autoSync_ = false;
    std::uint64_t casts_ = 0, castCandidates_ = 0;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<Collider*> colliders_;   // registered, in order of entry
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> pending_;
    std::vector<Collider*> placeList_, retryList_;  // flush()'s working lists, kept between updates
    std::vector<Collider*> bodyColliders_;          // a body's colliders while it enters or leaves
    bool placing_ = false;

    // Contact pairs touching after the last step, in the order they were found. The points of a
    // pair are points_[first, first + count), seen from a.
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        std::uint32_t first = 0, count = 0;
        Vec3 impulse;  // on a
    };
    enum class ContactPhase : std::uint8_t { Enter, Stay, Exit };
    struct ContactEvent {
        ContactPhase phase;
        bool trigger;
        Ref<Collider> a, b;
        std::uint32_t first, count;  // into points_
        Vec3 impulse;                // on a
    };
    struct RawPoint {
        std::uint32_t pair;
        ContactPoint cp;
    };
    std::vector<Pair> pairs_;
    ContactPairTable pairIndex_;
    // The contact report's working buffers, kept between steps so that a steady step allocates
    // nothing.
    std::vector<Pair> nowPairs_;
    ContactPairTable nowIndex_;
    std::vector<RawPoint> rawPoints_;
    std::vector<ContactPoint> points_;
    std::vector<ContactEvent> events_;
    std::vector<Ref<Component>> listenerScratch_;
    Collision collisionScratch_;
};

}  // namespace eng
