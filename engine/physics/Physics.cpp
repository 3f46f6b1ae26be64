#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsSettings.h"

namespace eng {

namespace {

// A kinematic body that jumps farther than this in one step (a world recentring, a pooled object
// reused elsewhere) is teleported: it gets no velocity from the jump and pushes nothing with it.
constexpr float kTeleportDistance = 5.0f;
constexpr float kTeleportDegrees = 90.0f;
// Compound children whose offset moved less than this keep their place (float noise).
constexpr float kOffsetTolerance = 1e-5f;
// A batch of at least this many new objects rebuilds the broadphase trees.
constexpr int kRebuildTreesAfter = 32;
// Contact pairs and points the contact report holds room for from the start.
constexpr size_t kReservedContactPairs = 256;
constexpr size_t kReservedContactPoints = 1024;
// Colliders and bodies registered at once in a busy ride (the road's pieces, the pooled
// obstacles and riders), and colliders waiting to be placed in one update: room for them from
// the start, so that a new peak in the middle of a ride grows none of the lists.
constexpr size_t kReservedColliders = 2048;
constexpr size_t kReservedBodies = 256;
constexpr size_t kReservedPending = 512;
// And the components of one object that hear of a contact, and the points of one pair.
constexpr size_t kReservedListeners = 32;
constexpr size_t kReservedPairPoints = 64;
// Contact manifolds and pair algorithms Bullet keeps ready in its pools. Its default of 4096 of
// each costs some 4 MiB written at start-up, while a busy ride keeps fewer than ten pairs in
// touch; a pile-up beyond the pool takes the rest from the physics allocator's free lists.
constexpr int kPooledManifolds = 256;
constexpr int kPooledAlgorithms = 256;
// Sleep below these speeds (Bullet's own defaults put slow bodies to sleep too early).
constexpr float kSleepLinear = 0.2f;
constexpr float kSleepAngular = 0.2f;

// Bullet's small blocks (bodies, shapes, broadphase nodes, pair algorithms' arrays, the solver's
// constraint arrays) are recycled by the physics allocator, but each kind is first taken from
// the heap when a ride first reaches a load: a new peak of bodies or contacts in the middle of a
// ride took fresh slabs. Once per process, before the first world, a throwaway world of the
// same make goes through a busy ride's load (a row of static boxes, a pile of compound bodies
// falling onto it a batch at a time, a few steps to touch and settle) and is freed again: its
// blocks stay on the allocator's free lists for the real worlds. Nothing of it is shared with a
// real world; it costs about 4 ms of the start.
constexpr int kRehearsedStatics = 160;
constexpr int kRehearsedBodies = 48;
constexpr int kRehearsedBatch = 16;
constexpr int kRehearsedSteps = 3;

// The pool sizes every world of ours is made with, the rehearsal's included.
btDefaultCollisionConstructionInfo pooledConstruction() {
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kPooledManifolds;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kPooledAlgorithms;
    return pools;
}

void rehearseLoad() {
    btDefaultCollisionConfiguration config(pooledConstruction());
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    broadphase.m_deferedcollide = true;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));

    // Each collider owns its shape, as the real ones do.
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    shapes.reserve(kRehearsedStatics);
    statics.reserve(kRehearsedStatics);
    for (int i = 0; i < kRehearsedStatics; ++i) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(shapes.back().get());
        // A row along x, two boxes wide in z, so that every body lands on several.
        obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.9f * (i / 2), 0, 0.9f * (i % 2))));
        obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(obj.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        statics.push_back(std::move(obj));
    }
    struct Body {
        std::unique_ptr<btBoxShape> box;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> body;
    };
    std::vector<Body> bodies(kRehearsedBodies);
    for (int i = 0; i < kRehearsedBodies; ++i) {
        Body& b = bodies[static_cast<size_t>(i)];
        b.box = std::make_unique<btBoxShape>(btVector3(0.4f, 0.3f, 0.6f));
        b.compound = std::make_unique<btCompoundShape>(false, 0);
        b.compound->addChildShape(btTransform::getIdentity(), b.box.get());
        btVector3 inertia;
        b.compound->calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get(), inertia);
        b.body = std::make_unique<btRigidBody>(info);
        // In a heap over the row, close enough to press on each other.
        b.body->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(0.7f * (i % 16), 1.0f + 0.7f * (i / 16), 0.45f)));
        // Some kinematic ones among them, as the riders are.
        if (i % 4 == 3) {
            b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b.body->setActivationState(DISABLE_DEACTIVATION);
        }
        // A batch at a time, a step each: the solver sizes some of its arrays to the count of
        // bodies and objects in touch, so that several counts up to the pile's come by.
        world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        if (i % kRehearsedBatch == kRehearsedBatch - 1) world.stepSimulation(1.0f / 50.0f, 0, 1.0f / 50.0f);
    }
    for (int step = 0; step < kRehearsedSteps; ++step) world.stepSimulation(1.0f / 50.0f, 0, 1.0f / 50.0f);
    for (Body& b : bodies) world.removeRigidBody(b.body.get());
    for (auto& obj : statics) world.removeCollisionObject(obj.get());
}

bool nearlySameOffset(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < kOffsetTolerance * kOffsetTolerance &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < kOffsetTolerance;
}

// Bullet damps v by (1 - d)^dt; a drag D here damps it by exp(-D dt).
float dampingFromDrag(float drag) {
    if (!(drag > 0.0f)) return 0.0f;
    return std::min(1.0f, 1.0f - std::exp(-drag));
}

}  // namespace

// Which pairs the broadphase keeps: layers that collide, and only pairs that can matter
// (something dynamic against anything, or a trigger against something with a body).
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const Physics& p) : physics_(p) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return physics_.pairWanted(static_cast<const btCollisionObject*>(a->m_clientObject),
                                   static_cast<const btCollisionObject*>(b->m_clientObject));
    }

private:
    const Physics& physics_;
};

btTransform PhysicsAccess::shapeFrame(const Collider* c) {
    if (c->object_) return c->object_->getWorldTransform();
    if (c->attached_ && c->childIndex_ >= 0 && c->attached_->body_)
        return c->attached_->body_->getWorldTransform() * c->attached_->compound_->getChildTransform(c->childIndex_);
    return bt::pose(c->pose_.position + c->pose_.rotation * c->shapeOffset_, c->pose_.rotation);
}

Vec3 PhysicsAccess::bodyVelocity(const Collider* c) {
    Rigidbody* rb = c->attached_;
    if (!rb || !rb->body_) return {};
    return rb->isKinematic_ ? bt::vec(rb->body_->getLinearVelocity()) : rb->preStepVelocity_;
}

Physics::Physics(World& world) {
    BulletAllocator::install();
    static const bool rehearsed = (rehearseLoad(), true);
    (void)rehearsed;
    masks_.fill(0xffffffffu);
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pooledConstruction());
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // Many bodies move every step (riders, traffic): find their pairs in one pass of the two
    // trees per step rather than two tree walks per moved body.
    broadphase->m_deferedcollide = true;
    broadphase_ = std::move(broadphase);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<PairFilter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static colliders sleep; their bounds are updated when they move, not every step.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(bt::vec(gravity_));
    colliders_.reserve(kReservedColliders);
    bodies_.reserve(kReservedBodies);
    pending_.reserve(kReservedPending);
    placeList_.reserve(kReservedPending);
    retryList_.reserve(kReservedPending);
    // The contact report's buffers, sized for a pile-up, so that one grows none of them mid-ride.
    pairs_.reserve(kReservedContactPairs);
    nowPairs_.reserve(kReservedContactPairs);
    pairIndex_.reserve(kReservedContactPairs);
    nowIndex_.reserve(kReservedContactPairs);
    rawPoints_.reserve(kReservedContactPoints);
    points_.reserve(kReservedContactPoints);
    events_.reserve(2 * kReservedContactPairs);  // a step's pairs and the pairs that ended
    listenerScratch_.reserve(kReservedListeners);
    collisionScratch_.contacts.reserve(kReservedPairPoints);

    Content* content = world.content() ? world.content() : Content::current();
    if (content)
        if (auto* settings = content->asset<PhysicsSettings>("physics_settings")) {
            applySettings(*settings);
            if (settings->fixedDeltaTime > 0.0f && std::isfinite(settings->fixedDeltaTime))
                world.clock().fixedDeltaTime = settings->fixedDeltaTime;
        }
}

Physics::~Physics() {
    detachAll();
    world_.reset();
}

Physics* Physics::current() {
    World* w = World::current();
    return w ? w->findSystem<Physics>() : nullptr;
}

// ---- settings ------------------------------------------------------------------------------

void Physics::applySettings(const PhysicsSettings& s) {
    if (!s.validPairs()) Log::warning("physics_settings: ignoredLayerPairs holds entries that are not two layers in 0..31");
    masks_ = s.collisionMasks();
    if (isFinite(s.gravity)) setGravity(s.gravity);
    autoSync_ = s.autoSyncTransforms;
    if (s.solverIterations > 0) world_->getSolverInfo().m_numIterations = s.solverIterations;
    for (Collider* c : colliders_)
        if (c->object_) world_->refreshBroadphaseProxy(c->object_.get());
    for (Rigidbody* rb : bodies_) world_->refreshBroadphaseProxy(rb->body_.get());
}

void Physics::setGravity(Vec3 g) {
    if (!isFinite(g)) return;
    gravity_ = g;
    world_->setGravity(bt::vec(g));
    for (Rigidbody* rb : bodies_) applyBodyState(rb);
}

bool Physics::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (masks_[a] >> b) & 1u;
}

void Physics::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31 || layersCollide(a, b) == collide) return;
    if (collide) {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    } else {
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    }
    // Pairs already found must be filtered again.
    for (Collider* c : colliders_) {
        int l = c->gameObject()->layer();
        if (c->object_ && (l == a || l == b)) world_->refreshBroadphaseProxy(c->object_.get());
    }
    for (Rigidbody* rb : bodies_) {
        int l = rb->gameObject()->layer();
        if (l == a || l == b) world_->refreshBroadphaseProxy(rb->body_.get());
    }
}

bool Physics::pairWanted(const btCollisionObject* a, const btCollisionObject* b) const {
    struct Side {
        int layer = 0;
        const Rigidbody* rb = nullptr;
        bool dynamic = false;
        bool trigger = false;
    };
    auto side = [](const btCollisionObject* o, Side& s) {
        if (Collider* c = PhysicsAccess::colliderOf(o)) {
            s = {c->gameObject()->layer(), c->attached_, false, c->isTrigger};
            return true;
        }
        if (Rigidbody* rb = PhysicsAccess::bodyOf(o)) {
            s = {rb->gameObject()->layer(), rb, !rb->isKinematic_, false};
            return true;
        }
        return false;
    };
    Side sa, sb;
    if (!side(a, sa) || !side(b, sb)) return false;
    if (sa.rb && sa.rb == sb.rb) return false;
    if (!layersCollide(sa.layer, sb.layer)) return false;
    if (sa.trigger || sb.trigger) return sa.rb || sb.rb;
    return sa.dynamic || sb.dynamic;
}

// ---- registration --------------------------------------------------------------------------

void Physics::addCollider(Collider* c) {
    if (c->physics_ == this) return;
    c->physics_ = this;
    colliders_.push_back(c);
    markPending(c);
}

void Physics::markPending(Collider* c) {
    if (c->pending_) return;
    c->pending_ = true;
    pending_.push_back(c);
}

void Physics::rebuildLater(Collider* c) {
    if (!c->object_ || c->attached_) detach(c);
    forgetPairs(c);
    markPending(c);
}

void Physics::removeCollider(Collider* c) {
    if (c->physics_ != this) return;
    detach(c);
    forgetPairs(c);
    c->physics_ = nullptr;
    c->pending_ = false;
    std::erase(pending_, c);
    std::erase(colliders_, c);
}

void Physics::addBody(Rigidbody* rb) {
    if (rb->physics_ == this) return;
    rb->physics_ = this;
    bodies_.push_back(rb);
    Mat4 matrix = rb->transform()->localToWorldMatrix();
    ObjectPose pose = ObjectPose::of(*rb->transform(), matrix);
    rb->moves_ = rb->transform()->moves();
    if (!pose.finite()) {
        Log::warning("physics: " + rb->gameObject()->name + " has a non-finite transform; its body starts at the origin");
        pose = ObjectPose{};
        matrix = Mat4{};
        --rb->moves_;  // not the transform's matrix: the next sync reads it again
    }
    rb->pose_ = pose;
    rb->current_ = pose;
    rb->matrix_ = matrix;
    rb->layer_ = rb->gameObject()->layer();
    rb->compound_ = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, rb->compound_.get());
    rb->body_ = std::make_unique<btRigidBody>(info);
    rb->body_->setUserPointer(rb);
    rb->body_->setUserIndex(TagBody);
    btTransform t = bt::pose(pose.position, pose.rotation);
    rb->body_->setWorldTransform(t);
    rb->body_->setInterpolationWorldTransform(t);
    rb->body_->setSleepingThresholds(kSleepLinear, kSleepAngular);
    applyBodyState(rb);
    if (!rb->isKinematic_) {
        rb->body_->setLinearVelocity(bt::vec(isFinite(rb->velocity_) ? rb->velocity_ : Vec3{}));
        rb->body_->setAngularVelocity(bt::vec(isFinite(rb->angularVelocity_) ? rb->angularVelocity_ : Vec3{}));
    }
    world_->addRigidBody(rb->body_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (rb->isKinematic_) rb->body_->setActivationState(DISABLE_DEACTIVATION);
    rb->teleportNext_ = true;
    rb->hasMovePosition_ = rb->hasMoveRotation_ = false;

    // Colliders below that now belong to this body move into it.
    rb->gameObject()->getComponentsInChildren(bodyColliders_);
    for (Collider* c : bodyColliders_)
        if (c->physics_ == this && !c->pending_ && owningBody(c) == rb) {
            detach(c);
            markPending(c);
        }
}

void Physics::removeBody(Rigidbody* rb) {
    if (rb->physics_ != this) return;
    bodyColliders_.assign(rb->colliders_.begin(), rb->colliders_.end());
    for (Collider* c : bodyColliders_) {
        detach(c);
        forgetPairs(c);
        markPending(c);  // they find their next owner (or become static) at the next update
    }
    world_->removeRigidBody(rb->body_.get());
    // Keep the last velocities readable (and dumped) after the body leaves.
    rb->velocity_ = bt::vec(rb->body_->getLinearVelocity());
    rb->angularVelocity_ = bt::vec(rb->body_->getAngularVelocity());
    rb->body_.reset();
    rb->compound_.reset();
    rb->compoundChildren_.clear();
    rb->colliders_.clear();
    rb->physics_ = nullptr;
    std::erase(bodies_, rb);
}

void Physics::rebuildBody(Rigidbody* rb) {
    btRigidBody* b = rb->body_.get();
    world_->removeRigidBody(b);
    applyBodyState(rb);
    world_->addRigidBody(b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (rb->isKinematic_) {
        b->setActivationState(DISABLE_DEACTIVATION);
        b->setInterpolationWorldTransform(b->getWorldTransform());
        rb->teleportNext_ = true;
    } else {
        b->forceActivationState(ACTIVE_TAG);
        b->activate(true);
    }
    // Its separate colliders (triggers, meshes) pair differently now.
    for (Collider* c : rb->colliders_)
        if (c->object_) world_->refreshBroadphaseProxy(c->object_.get());
}

void Physics::applyBodyState(Rigidbody* rb) {
    btRigidBody* b = rb->body_.get();
    if (!b) return;
    int flags = b->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb->isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b->setCollisionFlags(flags);
    updateMass(rb);
    b->setDamping(dampingFromDrag(rb->drag_), dampingFromDrag(rb->angularDrag_));
    if (rb->useGravity_ && !rb->isKinematic_) {
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(bt::vec(gravity_));
    } else {
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
    int k = rb->constraints_;
    using namespace RigidbodyConstraints;
    b->setLinearFactor(btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1, k & FreezePositionZ ? 0 : 1));
    b->setAngularFactor(btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1, k & FreezeRotationZ ? 0 : 1));
}

void Physics::updateMass(Rigidbody* rb) {
    btRigidBody* b = rb->body_.get();
    rb->massDirty_ = false;
    if (rb->isKinematic_) {
        b->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        float m = std::isfinite(rb->mass_) ? std::max(rb->mass_, 1e-4f) : 1.0f;
        btVector3 inertia(m / 6.0f, m / 6.0f, m / 6.0f);  // a unit cube's, for a body without shapes
        if (rb->compound_->getNumChildShapes() == 1 && rb->compound_->getChildTransform(0).getOrigin().length2() < 1e-12f &&
            rb->compound_->getChildTransform(0).getBasis() == btMatrix3x3::getIdentity())
            rb->compound_->getChildShape(0)->calculateLocalInertia(m, inertia);
        else if (rb->compound_->getNumChildShapes() > 0)
            rb->compound_->calculateLocalInertia(m, inertia);
        b->setMassProps(m, inertia);
    }
    b->updateInertiaTensor();
}

void Physics::teleportBody(Rigidbody* rb, Vec3 position, Quat rotation) {
    btRigidBody* b = rb->body_.get();
    btTransform t = bt::pose(position, rotation);
    b->setWorldTransform(t);
    b->setInterpolationWorldTransform(t);
    if (!rb->isKinematic_) b->activate(true);
    world_->updateSingleAabb(b);
}

// ---- placing colliders ---------------------------------------------------------------------

Rigidbody* Physics::owningBody(const Collider* c) const {
    for (Transform* t = c->transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->physics_ == this) return rb;
    return nullptr;
}

void Physics::flush() {
    if (pending_.empty() || placing_) return;
    placing_ = true;
    std::vector<Collider*>& list = placeList_;
    list.clear();
    list.swap(pending_);
    std::vector<Collider*>& retry = retryList_;
    retry.clear();
    const int objectsBefore = world_->getNumCollisionObjects();
    for (Collider* c : list) {
        if (c->physics_ != this || !c->pending_) continue;
        c->pending_ = false;
        place(c);
        if (c->pending_) retry.push_back(c);  // its pose was bad; try again at the next update
    }
    for (Collider* c : retry) pending_.push_back(c);
    // After a scene load (or any big batch) rebuild the broadphase trees in one go: trees grown
    // one insertion at a time make every cast slower until the steps have refined them.
    if (world_->getNumCollisionObjects() - objectsBefore >= kRebuildTreesAfter)
        static_cast<btDbvtBroadphase*>(broadphase_.get())->optimize();
    for (Rigidbody* rb : bodies_)
        if (rb->massDirty_) {
            rb->compound_->recalculateLocalAabb();
            updateMass(rb);
            world_->updateSingleAabb(rb->body_.get());
        }
    placing_ = false;
}

void Physics::place(Collider* c) {
    // The type of the shape the collider's object holds while it waits in the world, if it does.
    const int placedType = c->object_ ? c->object_->getCollisionShape()->getShapeType() : -1;
    Mat4 matrix = c->transform()->localToWorldMatrix();
    ObjectPose pose = ObjectPose::of(*c->transform(), matrix);
    if (!pose.finite()) {
        if (!c->warnedPose_) Log::warning("physics: " + c->gameObject()->name + " has a non-finite transform; its collider waits");
        c->warnedPose_ = true;
        c->pending_ = true;
        return;
    }
    if (!c->shape_ || c->parametersChanged() || !pose.scale.near(c->pose_.scale)) {
        c->shape_ = c->buildShape(pose.scale);
        if (c->shape_) c->shape_->setUserPointer(c);
    }
    c->pose_ = pose;
    c->matrix_ = matrix;
    c->moves_ = c->transform()->moves();
    c->shapeOffset_ = pose.scale * c->localCenter();
    c->layer_ = c->gameObject()->layer();
    c->trigger_ = c->isTrigger;
    c->parent_ = c->transform()->parent();
    Rigidbody* rb = c->shape_ ? owningBody(c) : nullptr;
    if (c->object_) {
        // Rebuilt while it stayed in the world (see rebuildLater): with a shape of the same type
        // the object takes it and the new pose and keeps its broadphase entry and pairs (their
        // collision algorithms depend on the shape types only).
        btCollisionObject* obj = c->object_.get();
        if (c->shape_ && !rb && c->shape_->getShapeType() == placedType) {
            obj->setCollisionShape(c->shape_.get());
            obj->setWorldTransform(bt::pose(pose.position + pose.rotation * c->shapeOffset_, pose.rotation));
            world_->updateSingleAabb(obj);
            return;
        }
        world_->removeCollisionObject(obj);
        c->object_.reset();
    }
    if (!c->shape_) return;  // empty: registered, nothing in Bullet

    if (rb && !c->isTrigger && c->compoundable()) {
        // The offset inside the body, from the transforms (the body follows its transform).
        Vec3 p = c->shapeOffset_;
        Quat q = Quat::identity();
        if (c->gameObject() != rb->gameObject()) {
            ObjectPose bodyPose = ObjectPose::of(*rb->transform());
            Quat inv = bodyPose.rotation.inverse();
            p = inv * (pose.position + pose.rotation * c->shapeOffset_ - bodyPose.position);
            q = (inv * pose.rotation).normalized();
        }
        c->childIndex_ = rb->compound_->getNumChildShapes();
        rb->compound_->addChildShape(bt::pose(p, q), c->shape_.get());
        rb->compoundChildren_.push_back(c);
        rb->colliders_.push_back(c);
        rb->massDirty_ = true;
        c->attached_ = rb;
        return;
    }
    if (rb && !rb->isKinematic_ && !c->isTrigger && !c->compoundable())
        Log::warning("physics: the mesh collider on " + c->gameObject()->name + " follows its dynamic body but does not collide for it");
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c->shape_.get());
    obj->setWorldTransform(bt::pose(pose.position + pose.rotation * c->shapeOffset_, pose.rotation));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setRollingFriction(c->rollingFriction);
    obj->setUserPointer(c);
    obj->setUserIndex(TagCollider);
    // Colliders of a body stay awake so their pairs are checked; static ones sleep.
    obj->forceActivationState(rb ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c->attached_ = rb;  // before it enters: the pair filter reads it
    if (rb) rb->colliders_.push_back(c);
    c->object_ = std::move(obj);
    world_->addCollisionObject(c->object_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void Physics::detach(Collider* c) {
    if (Rigidbody* rb = c->attached_) {
        if (c->childIndex_ >= 0) {
            int i = c->childIndex_;
            rb->compound_->removeChildShapeByIndex(i);  // the last child takes its place
            auto& kids = rb->compoundChildren_;
            kids[i] = kids.back();
            kids.pop_back();
            if (i < static_cast<int>(kids.size())) kids[i]->childIndex_ = i;
            rb->massDirty_ = true;
            if (!placing_) {
                rb->compound_->recalculateLocalAabb();
                updateMass(rb);
                world_->updateSingleAabb(rb->body_.get());
            }
        }
        std::erase(rb->colliders_, c);
    }
    if (c->object_) world_->removeCollisionObject(c->object_.get());
    c->object_.reset();
    c->attached_ = nullptr;
    c->childIndex_ = -1;
}

void Physics::detachAll() {
    for (Collider* c : colliders_) {
        if (c->object_) world_->removeCollisionObject(c->object_.get());
        c->object_.reset();
        c->shape_.reset();
        c->attached_ = nullptr;
        c->childIndex_ = -1;
        c->pending_ = false;
        c->physics_ = nullptr;
    }
    for (Rigidbody* rb : bodies_) {
        world_->removeRigidBody(rb->body_.get());
        rb->body_.reset();
        rb->compound_.reset();
        rb->compoundChildren_.clear();
        rb->colliders_.clear();
        rb->physics_ = nullptr;
    }
    colliders_.clear();
    bodies_.clear();
    pending_.clear();
    pairs_.clear();
    pairIndex_.clear();
}

int Physics::bulletObjectCount() {
    flush();
    return world_->getNumCollisionObjects();
}

// ---- syncing -------------------------------------------------------------------------------

void Physics::syncTransforms() {
    if (Physics* p = current()) p->sync();
}

void Physics::sync(bool stepFollows) {
    flush();
    syncBodies(stepFollows);
    syncColliders();
    flush();
}

void Physics::syncBodies(bool stepFollows) {
    for (Rigidbody* rb : bodies_) {
        const Transform* t = rb->transform();
        // A body whose transform has not moved since its matrix was read keeps that matrix.
        const bool stillRead = t->moves() == rb->moves_;
        const bool quiet = !rb->teleportNext_ && !rb->hasMovePosition_ && !rb->hasMoveRotation_ &&
                           rb->gameObject()->layer() == rb->layer_;
        if (stillRead && quiet) continue;
        Mat4 matrix = stillRead ? rb->matrix_ : t->localToWorldMatrix();
        const bool unchanged = stillRead || sameMatrix(matrix, rb->matrix_);
        if (unchanged) rb->moves_ = t->moves();
        if (unchanged && quiet) continue;  // nothing to do for a body whose transform did not move (sleeping, parked)
        ObjectPose now = unchanged ? rb->current_ : ObjectPose::moved(*rb->transform(), matrix, rb->matrix_, rb->current_);
        if (!now.finite()) {
            rb->warnBadValue("transform");
            continue;
        }
        rb->matrix_ = matrix;
        rb->moves_ = t->moves();
        rb->current_ = now;
        Vec3 p = now.position;
        Quat q = now.rotation;
        btRigidBody* b = rb->body_.get();
        if (rb->gameObject()->layer() != rb->layer_) {
            rb->layer_ = rb->gameObject()->layer();
            world_->refreshBroadphaseProxy(b);
        }
        if (rb->isKinematic_) {
            Vec3 target = rb->hasMovePosition_ ? rb->movePosition_ : p;
            Quat targetRot = rb->hasMoveRotation_ ? rb->moveRotation_ : q;
            if (target == rb->pose_.position && targetRot == rb->pose_.rotation && !rb->teleportNext_) continue;
            bool jump = rb->teleportNext_ || Vec3::distance(target, rb->pose_.position) > kTeleportDistance ||
                        Quat::angle(targetRot, rb->pose_.rotation) > kTeleportDegrees;
            btTransform bt = bt::pose(target, targetRot);
            b->setWorldTransform(bt);
            if (jump) b->setInterpolationWorldTransform(bt);
            if (!stepFollows) world_->updateSingleAabb(b);  // the step updates awake bodies itself
            rb->pose_.position = target;
            rb->pose_.rotation = targetRot;
            rb->teleportNext_ = false;
        } else if (p != rb->pose_.position || q != rb->pose_.rotation) {
            // Code placed a dynamic body: it jumps there and keeps its velocity.
            teleportBody(rb, p, q);
            rb->pose_.position = p;
            rb->pose_.rotation = q;
        }
    }
}

void Physics::syncColliders() {
    for (Collider* c : colliders_) {
        if (c->pending_) continue;
        const Transform* t = c->transform();  // read once: this walk runs over every collider
        if (c->isTrigger != c->trigger_ || c->parametersChanged() || t->parent() != c->parent_) {
            detach(c);
            forgetPairs(c);
            markPending(c);
            continue;
        }
        if (!c->object_ && c->childIndex_ < 0) continue;  // empty
        int layer = c->gameObject()->layer();
        if (layer != c->layer_) {
            c->layer_ = layer;
            if (c->object_) world_->refreshBroadphaseProxy(c->object_.get());
        }
        Rigidbody* rb = c->attached_;
        // A collider on its body's own object moves with the body.
        if (c->childIndex_ >= 0 && c->gameObject() == rb->gameObject()) {
            const Basis3& bodyScale = rb->current_.scale;
            if (c->scalesAlike_ && bodyScale == c->bodyScaleAlike_ && c->pose_.scale == c->ownScaleAlike_) continue;
            if (!rb->current_.finite()) continue;
            if (!bodyScale.near(c->pose_.scale)) {
                detach(c);
                forgetPairs(c);
                markPending(c);
                continue;
            }
            c->scalesAlike_ = true;
            c->bodyScaleAlike_ = bodyScale;
            c->ownScaleAlike_ = c->pose_.scale;
            continue;
        }
        // Unmoved since its matrix was read: the matrix is the one the collider holds.
        if (t->moves() == c->moves_) continue;
        Mat4 matrix = t->localToWorldMatrix();
        if (sameMatrix(matrix, c->matrix_)) {
            c->moves_ = t->moves();
            continue;
        }
        ObjectPose pose = ObjectPose::moved(*t, matrix, c->matrix_, c->pose_);
        if (!pose.finite()) {
            if (!c->warnedPose_) Log::warning("physics: " + c->gameObject()->name + " has a non-finite transform; its collider stays where it was");
            c->warnedPose_ = true;
            continue;
        }
        if (!pose.scale.near(c->pose_.scale)) {
            detach(c);
            forgetPairs(c);
            markPending(c);
            continue;
        }
        c->matrix_ = matrix;
        c->moves_ = t->moves();
        if (pose.sameRigid(c->pose_)) continue;
        c->pose_ = pose;
        if (c->object_) {
            c->object_->setWorldTransform(bt::pose(pose.position + pose.rotation * c->shapeOffset_, pose.rotation));
            world_->updateSingleAabb(c->object_.get());
        } else {
            // A collider on a child object of its body: its offset inside the compound.
            Quat inv = rb->current_.rotation.inverse();
            Vec3 p = inv * (pose.position + pose.rotation * c->shapeOffset_ - rb->current_.position);
            Quat q = (inv * pose.rotation).normalized();
            btTransform offset = bt::pose(p, q);
            if (!nearlySameOffset(offset, rb->compound_->getChildTransform(c->childIndex_))) {
                rb->compound_->updateChildTransform(c->childIndex_, offset, true);
                rb->massDirty_ = true;
            }
        }
    }
    for (Rigidbody* rb : bodies_)
        if (rb->massDirty_) {
            updateMass(rb);
            world_->updateSingleAabb(rb->body_.get());
        }
}

void Physics::writeBack() {
    for (Rigidbody* rb : bodies_) {
        btRigidBody* b = rb->body_.get();
        if (rb->isKinematic_) {
            rb->velocity_ = bt::vec(b->getLinearVelocity());
            rb->angularVelocity_ = bt::vec(b->getAngularVelocity());
            if (!rb->hasMovePosition_ && !rb->hasMoveRotation_) continue;
            Transform* t = rb->transform();
            if (rb->hasMovePosition_) t->setPosition(rb->movePosition_);
            if (rb->hasMoveRotation_) t->setRotation(rb->moveRotation_);
            rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
            // What the transform reads back (a parent's matrix may round it) is what we hold.
            rb->pose_.position = t->position();
            rb->pose_.rotation = t->rotation();
            continue;
        }
        if (!b->isActive()) continue;
        rb->velocity_ = bt::vec(b->getLinearVelocity());
        rb->angularVelocity_ = bt::vec(b->getAngularVelocity());
        const btTransform& w = b->getWorldTransform();
        Vec3 p = bt::vec(w.getOrigin());
        Quat q = bt::quat(w.getRotation());
        if (!isFinite(p) || !isFinite(q)) {
            rb->warnBadValue("simulated pose");
            continue;
        }
        Transform* t = rb->transform();
        t->setPosition(p);
        t->setRotation(q);
        rb->pose_.position = t->position();
        rb->pose_.rotation = t->rotation();
    }
}

// ---- stepping ------------------------------------------------------------------------------

void Physics::fixedStep(World&, float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    sync(true);
    for (Rigidbody* rb : bodies_) {
        btRigidBody* b = rb->body_.get();
        if (rb->isKinematic_) continue;
        btVector3 w = b->getAngularVelocity();
        float maxW = rb->maxAngularVelocity_;
        if (maxW >= 0.0f && w.length2() > maxW * maxW) b->setAngularVelocity(w * (maxW / w.length()));
        rb->preStepVelocity_ = bt::vec(b->getLinearVelocity());
    }
    world_->stepSimulation(dt, 0, dt);
    writeBack();
    reportContacts();
}

void Physics::input(World&) { sync(); }
void Physics::animate(World&) { sync(); }
void Physics::clearScene(World&) { detachAll(); }

void Physics::prepareQuery() {
    if (autoSync_) sync();
    else flush();
}

}  // namespace eng
