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

// Callbacks may add, remove or destroy components: `held` takes handles to the ones there now
// (a list kept by the caller, so delivering allocates nothing once it has grown).
template <class F> void deliver(GameObject* go, std::vector<Ref<Component>>& held, F&& call) {
    if (!go || !go->alive() || !go->activeInHierarchy()) return;
    held.clear();
    for (const auto& c : go->components()) held.emplace_back(c.get());
    for (auto& r : held)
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
    for (size_t i = 0; i < pairs_.size(); ++i) pairIndex_.insert({std::min(pairs_[i].a, pairs_[i].b), std::max(pairs_[i].a, pairs_[i].b)}, i);
}

size_t Physics::PairIndex::find(const PairKey& k) const {
    auto it = std::lower_bound(entries.begin(), entries.end(), k, before);
    return it != entries.end() && it->first == k ? it->second : npos;
}

size_t Physics::PairIndex::insert(const PairKey& k, size_t i) {
    auto it = std::lower_bound(entries.begin(), entries.end(), k, before);
    if (it != entries.end() && it->first == k) return it->second;
    entries.insert(it, {k, i});
    return i;
}

namespace {
constexpr size_t kPointsReserved = 4;
}

void Physics::reportContacts() {
    // This step's pairs are built in the spare list, whose pairs keep their point lists' memory.
    size_t used = 0;
    nextIndex_.clear();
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
            const PairKey key{std::min(c0, c1), std::max(c0, c1)};
            const size_t at = nextIndex_.insert(key, used);
            if (at == used) {
                if (used == nextPairs_.size()) {
                    nextPairs_.emplace_back();
                    // A pair new to the list takes the point memory of one dropped earlier.
                    if (!sparePoints_.empty()) {
                        nextPairs_.back().points = std::move(sparePoints_.back());
                        sparePoints_.pop_back();
                    }
                    // A manifold holds up to four points: room for one from the start.
                    nextPairs_.back().points.reserve(kPointsReserved);
                }
                Pair& p = nextPairs_[used++];
                p.a = c0;
                p.b = c1;
                p.trigger = c0->isTrigger || c1->isTrigger;
                p.points.clear();
                p.impulse = {};
            }
            Pair& p = nextPairs_[at];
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
    // Pairs beyond this step's count leave their point memory for later pairs.
    while (nextPairs_.size() > used) {
        sparePoints_.push_back(std::move(nextPairs_.back().points));
        nextPairs_.pop_back();
    }

    size_t count = 0;
    auto event = [&]() -> ContactEvent& {
        if (count == events_.size()) {
            events_.emplace_back();
            events_.back().points.reserve(kPointsReserved);
        }
        return events_[count++];
    };
    for (Pair& p : nextPairs_) {
        const size_t was = pairIndex_.find({std::min(p.a, p.b), std::max(p.a, p.b)});
        ContactPhase phase = was == PairIndex::npos ? ContactPhase::Enter : ContactPhase::Stay;
        if (phase == ContactPhase::Stay && pairs_[was].a != p.a) {
            // Keep each pair's sides as they were first seen.
            std::swap(p.a, p.b);
            flipSides(p.points);
            p.impulse = -p.impulse;
        }
        ContactEvent& e = event();
        e.phase = phase;
        e.trigger = p.trigger;
        e.a = p.a;
        e.b = p.b;
        e.points.assign(p.points.begin(), p.points.end());
        e.impulse = p.impulse;
    }
    for (const Pair& p : pairs_)
        if (nextIndex_.find({std::min(p.a, p.b), std::max(p.a, p.b)}) == PairIndex::npos) {
            ContactEvent& e = event();
            e.phase = ContactPhase::Exit;
            e.trigger = p.trigger;
            e.a = p.a;
            e.b = p.b;
            e.points.clear();
            e.impulse = {};
        }
    // The last step's pairs become the spare list.
    std::swap(pairs_, nextPairs_);
    std::swap(pairIndex_, nextIndex_);

    for (size_t k = 0; k < count; ++k) {
        ContactEvent& e = events_[k];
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
            col.contacts.assign(e.points.begin(), e.points.end());
            if (side == 1) flipSides(col.contacts);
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
