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

enum class Phase { Enter, Stay, Exit };

struct Event {
    Phase phase;
    bool trigger;
    Ref<Collider> a, b;
    std::vector<ContactPoint> points;  // seen from a
    Vec3 impulse;                      // on a
};

// Turns contact points seen from one collider into the same points seen from the other: the
// point moves to the first collider's surface and the normal turns around.
void flipSides(std::vector<ContactPoint>& points) {
    for (auto& cp : points) {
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

template <class F> void deliver(GameObject* go, F&& call) {
    if (!go || !go->alive() || !go->activeInHierarchy()) return;
    // Callbacks may add, remove or destroy components; hold handles to the ones there now.
    std::vector<Ref<Component>> targets;
    targets.reserve(go->components().size());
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
    for (size_t i = 0; i < pairs_.size(); ++i) pairIndex_[{std::min(pairs_[i].a, pairs_[i].b), std::max(pairs_[i].a, pairs_[i].b)}] = i;
}

void Physics::reportContacts() {
    std::vector<Pair> now;
    std::unordered_map<PairKey, size_t, PairKeyHash> nowIndex;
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
            PairKey key{std::min(c0, c1), std::max(c0, c1)};
            auto [it, fresh] = nowIndex.try_emplace(key, now.size());
            if (fresh) {
                Pair p;
                p.a = c0;
                p.b = c1;
                p.trigger = c0->isTrigger || c1->isTrigger;
                now.push_back(std::move(p));
            }
            Pair& p = now[it->second];
            if (p.trigger) continue;
            // Bullet's normal points from body 1 toward body 0.
            bool flip = p.a != c0;
            Vec3 normal = bt::vec(pt.m_normalWorldOnB);
            Vec3 point = bt::vec(flip ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
            if (flip) normal = -normal;
            p.points.push_back({point, normal, pt.getDistance(), p.a, p.b});
            p.impulse += normal * pt.getAppliedImpulse();
        }
    }

    std::vector<Event> events;
    for (Pair& p : now) {
        auto it = pairIndex_.find({std::min(p.a, p.b), std::max(p.a, p.b)});
        Phase phase = it == pairIndex_.end() ? Phase::Enter : Phase::Stay;
        if (phase == Phase::Stay && pairs_[it->second].a != p.a) {
            // Keep each pair's sides as they were first seen.
            std::swap(p.a, p.b);
            flipSides(p.points);
            p.impulse = -p.impulse;
        }
        events.push_back({phase, p.trigger, p.a, p.b, p.points, p.impulse});
    }
    for (const Pair& p : pairs_)
        if (!nowIndex.count({std::min(p.a, p.b), std::max(p.a, p.b)}))
            events.push_back({Phase::Exit, p.trigger, p.a, p.b, {}, {}});
    pairs_ = std::move(now);
    pairIndex_ = std::move(nowIndex);

    for (Event& e : events) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? e.a.get() : e.b.get();
            Collider* other = side == 0 ? e.b.get() : e.a.get();
            if (!self || !other) break;  // an earlier callback destroyed one of them
            GameObject* targets[2];
            listeners(self, targets);
            if (e.trigger) {
                for (GameObject* go : targets)
                    deliver(go, [&](Component* c) {
                        if (e.phase == Phase::Enter) c->onTriggerEnter(other);
                        else if (e.phase == Phase::Stay) c->onTriggerStay(other);
                        else c->onTriggerExit(other);
                    });
                continue;
            }
            Collision col;
            col.collider = other;
            col.thisCollider = self;
            col.gameObject = other->gameObject();
            col.transform = other->transform();
            col.rigidbody = PhysicsAccess::attached(other);
            col.relativeVelocity = PhysicsAccess::bodyVelocity(other) - PhysicsAccess::bodyVelocity(self);
            col.impulse = side == 0 ? e.impulse : -e.impulse;
            col.contacts = e.points;
            if (side == 1) flipSides(col.contacts);
            for (GameObject* go : targets)
                deliver(go, [&](Component* c) {
                    if (e.phase == Phase::Enter) c->onCollisionEnter(col);
                    else if (e.phase == Phase::Stay) c->onCollisionStay(col);
                    else c->onCollisionExit(col);
                });
        }
    }
}

}  // namespace eng
