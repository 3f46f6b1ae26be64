// Contact and trigger reporting after each physics step.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsAccess.h"

namespace eng {

namespace {

// Manifold points closer than this count as touching (Bullet keeps points a little apart too).
constexpr float kContactOffset = 0.01f;

// Turns contact points seen from one collider into the same points seen from the other: the
// point moves to the first collider's surface and the normal turns around.
template <class It> void flipSides(It begin, It end) {
    for (It it = begin; it != end; ++it) {
        ContactPoint& cp = *it;
        cp.normal = -cp.normal;
        cp.point = cp.point - cp.normal * cp.separation;
        std::swap(cp.thisCollider, cp.otherCollider);
    }
}

// The objects that hear about a collider's contacts: its body's object and its own.
void listeners(Collider* c, GameObject* out[2]) {
    Rigidbody* rb = PhysicsAccess::attached(c);
    out[0] = rb ? rb->gameObject() : c->gameObject();
    out[1] = c->gameObject() != out[0] ? c->gameObject() : nullptr;
}

// Callbacks may add, remove or destroy components; `targets` holds handles to the ones there now.
template <class F> void deliver(GameObject* go, std::vector<Ref<Component>>& targets, F&& call) {
    if (!go || !go->alive() || !go->activeInHierarchy()) return;
    targets.clear();
    for (const auto& c : go->components()) targets.emplace_back(c.get());
    for (auto& r : targets)
        if (Component* c = r.get()) call(c);
}

}  // namespace

void Physics::forgetPairs(const Collider* c) {
    if (pairs_.empty()) return;
    bool removed = false;
    for (auto& p : pairs_)
        if (p.a == c || p.b == c) {
            p.a = p.b = nullptr;
            removed = true;
        }
    if (!removed) return;
    std::erase_if(pairs_, [](const Pair& p) { return p.a == nullptr; });
    pairIndex_.clear();
    for (size_t i = 0; i < pairs_.size(); ++i) pairIndex_.tryEmplace(ContactPairKey::of(pairs_[i].a, pairs_[i].b), i);
}

void Physics::reportContacts() {
    // Pairs in the order first found, each manifold point noted with its pair.
    nowPairs_.clear();
    nowIndex_.clear();
    rawPoints_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kContactOffset) continue;
            Collider* c0 = PhysicsAccess::colliderAt(o0, pt.m_index0);
            Collider* c1 = PhysicsAccess::colliderAt(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            auto [index, fresh] = nowIndex_.tryEmplace(ContactPairKey::of(c0, c1), nowPairs_.size());
            if (fresh) {
                Pair p;
                p.a = c0;
                p.b = c1;
                p.trigger = c0->isTrigger || c1->isTrigger;
                nowPairs_.push_back(p);
            }
            Pair& p = nowPairs_[index];
            if (p.trigger) continue;
            // Bullet's normal points from body 1 toward body 0.
            bool flip = p.a != c0;
            Vec3 normal = bt::vec(pt.m_normalWorldOnB);
            Vec3 point = bt::vec(flip ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
            if (flip) normal = -normal;
            rawPoints_.push_back({static_cast<std::uint32_t>(index), {point, normal, pt.getDistance(), p.a, p.b}});
            ++p.count;
            p.impulse += normal * pt.getAppliedImpulse();
        }
    }
    // Each pair's points side by side, in the order found.
    std::uint32_t next = 0;
    for (Pair& p : nowPairs_) {
        p.first = next;
        next += p.count;
        p.count = 0;
    }
    points_.resize(rawPoints_.size());
    for (const RawPoint& r : rawPoints_) {
        Pair& p = nowPairs_[r.pair];
        points_[p.first + p.count++] = r.cp;
    }

    events_.clear();
    for (Pair& p : nowPairs_) {
        const size_t before = pairIndex_.find(ContactPairKey::of(p.a, p.b));
        const ContactPhase phase = before == ContactPairTable::npos ? ContactPhase::Enter : ContactPhase::Stay;
        if (phase == ContactPhase::Stay && pairs_[before].a != p.a) {
            // Keep each pair's sides as they were first seen.
            std::swap(p.a, p.b);
            flipSides(points_.begin() + p.first, points_.begin() + p.first + p.count);
            p.impulse = -p.impulse;
        }
        events_.push_back({phase, p.trigger, p.a, p.b, p.first, p.count, p.impulse});
    }
    for (const Pair& p : pairs_)
        if (nowIndex_.find(ContactPairKey::of(p.a, p.b)) == ContactPairTable::npos)
            events_.push_back({ContactPhase::Exit, p.trigger, p.a, p.b, 0, 0, {}});
    pairs_.swap(nowPairs_);
    pairIndex_.swap(nowIndex_);

    // By index: the buffers stay put while callbacks run (they may end contacts, which only
    // touches pairs_).
    for (size_t ei = 0; ei < events_.size(); ++ei) {
        const ContactEvent& e = events_[ei];
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? e.a.get() : e.b.get();
            Collider* other = side == 0 ? e.b.get() : e.a.get();
            if (!self || !other) break;  // an earlier callback destroyed one of them
            GameObject* targets[2];
            listeners(self, targets);
            if (e.trigger) {
                for (GameObject* go : targets)
                    deliver(go, listenerScratch_, [&](Component* c) {
                        if (e.phase == ContactPhase::Enter) c->onTriggerEnter(other);
                        else if (e.phase == ContactPhase::Stay) c->onTriggerStay(other);
                        else c->onTriggerExit(other);
                    });
                continue;
            }
            Collision& col = collisionScratch_;
            col.collider = other;
            col.thisCollider = self;
            col.gameObject = other->gameObject();
            col.transform = other->transform();
            col.rigidbody = PhysicsAccess::attached(other);
            col.relativeVelocity = PhysicsAccess::bodyVelocity(other) - PhysicsAccess::bodyVelocity(self);
            col.impulse = side == 0 ? e.impulse : -e.impulse;
            col.contacts.assign(points_.begin() + e.first, points_.begin() + e.first + e.count);
            if (side == 1) flipSides(col.contacts.begin(), col.contacts.end());
            for (GameObject* go : targets)
                deliver(go, listenerScratch_, [&](Component* c) {
                    if (e.phase == ContactPhase::Enter) c->onCollisionEnter(col);
                    else if (e.phase == ContactPhase::Stay) c->onCollisionStay(col);
                    else c->onCollisionExit(col);
                });
        }
    }
}

}  // namespace eng
