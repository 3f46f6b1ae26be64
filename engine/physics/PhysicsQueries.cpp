// Ray casts, sphere casts and overlap tests.
//
// Bullet's broadphase finds the candidates; rays and swept spheres are then solved exactly here
// against boxes, spheres, capsules and mesh triangles (cheaper than Bullet's general casts, and
// the rule that a cast skips what it starts in falls out of it; bench BM_CastPaths compares the
// two). Overlap tests use Bullet's contact test with a probe shape.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BroadphaseRay.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/TriangleMeshShape.h"

namespace eng {

namespace {

constexpr float kMaxCastDistance = 1.0e5f;
// A point this close to a surface counts as inside it (a cast starting there skips the shape).
constexpr float kInsideTolerance = 1e-4f;

using PA = PhysicsAccess;

bool acceptsCollider(const Collider* c, int mask, bool triggers) {
    if (!c || !c->gameObject()) return false;
    if (c->isTrigger && !triggers) return false;
    return (static_cast<unsigned>(mask) >> c->gameObject()->layer()) & 1u;
}

btVector3 closestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    btVector3 ab = b - a;
    btScalar len2 = ab.length2();
    btScalar t = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, btScalar(0), btScalar(1)) : btScalar(0);
    return a + ab * t;
}

void capsuleAxis(const btCapsuleShape* cap, btVector3& a, btVector3& b) {
    btVector3 axis(0, 0, 0);
    axis[cap->getUpAxis()] = cap->getHalfHeight();
    a = -axis;
    b = axis;
}

// Ray (unit direction) against a sphere at the origin; the entry distance, or -1.
btScalar raySphere(const btVector3& o, const btVector3& d, btScalar r) {
    btScalar b = o.dot(d);
    btScalar c = o.length2() - r * r;
    btScalar disc = b * b - c;
    if (disc < 0) return -1;
    return -b - std::sqrt(disc);
}

// Ray (unit direction) against the side of a capsule around segment a-b (its ends excluded).
btScalar rayCylinder(const btVector3& o, const btVector3& d, const btVector3& a, const btVector3& b, btScalar r) {
    btVector3 ba = b - a, oa = o - a;
    btScalar baba = ba.dot(ba), bard = ba.dot(d), baoa = ba.dot(oa), rdoa = d.dot(oa), oaoa = oa.dot(oa);
    btScalar qa = baba - bard * bard;
    if (qa <= 1e-12f) return -1;
    btScalar qb = baba * rdoa - baoa * bard;
    btScalar qc = baba * oaoa - baoa * baoa - r * r * baba;
    btScalar disc = qb * qb - qa * qc;
    if (disc < 0) return -1;
    btScalar hit = (-qb - std::sqrt(disc)) / qa;
    btScalar y = baoa + hit * bard;
    return hit >= 0 && y > 0 && y < baba ? hit : -1;
}

// Exact ray test against a primitive in its own frame. A ray that starts inside is turned away
// by the caller after this test.
bool rayPrimitive(const btCollisionShape* shape, const btVector3& o, const btVector3& d, btScalar maxT, btScalar& t,
                  btVector3& n) {
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            btScalar tNear = -BT_LARGE_FLOAT, tFar = BT_LARGE_FLOAT;
            int axis = -1;
            for (int i = 0; i < 3; ++i) {
                if (std::fabs(d[i]) < 1e-12f) {
                    if (o[i] < -h[i] || o[i] > h[i]) return false;
                    continue;
                }
                btScalar t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
                if (t1 > t2) std::swap(t1, t2);
                if (t1 > tNear) {
                    tNear = t1;
                    axis = i;
                }
                tFar = std::min(tFar, t2);
                if (tNear > tFar) return false;
            }
            if (axis < 0 || tNear < 0 || tNear > maxT) return false;
            t = tNear;
            n.setValue(0, 0, 0);
            n[axis] = d[axis] > 0 ? -1 : 1;
            return true;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
            btScalar hit = raySphere(o, d, r);
            if (hit < 0 || hit > maxT) return false;
            t = hit;
            n = (o + d * hit) / r;
            return true;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* cap = static_cast<const btCapsuleShape*>(shape);
            btScalar r = cap->getRadius();
            btVector3 a, b;
            capsuleAxis(cap, a, b);
            btScalar best = rayCylinder(o, d, a, b, r);
            // The caps.
            for (const btVector3& end : {a, b}) {
                btScalar hit = raySphere(o - end, d, r);
                if (hit >= 0 && (best < 0 || hit < best)) best = hit;
            }
            if (best < 0 || best > maxT) return false;
            t = best;
            btVector3 p = o + d * best;
            n = (p - closestOnSegment(p, a, b)) / r;
            return true;
        }
        default: return false;
    }
}

// A sphere of radius r swept from o along unit d against a primitive in its own frame: a ray
// against the primitive grown by r. A sphere that starts overlapping it is turned away by the
// caller after this test.
bool sweepPrimitive(const btCollisionShape* shape, const btVector3& o, const btVector3& d, btScalar r, btScalar maxT,
                    btScalar& t, btVector3& n, btVector3& point) {
    btScalar best = -1;
    auto consider = [&](btScalar hit, const btVector3& normal, const btVector3& at) {
        if (hit < 0 || hit > maxT || (best >= 0 && hit >= best) || normal.dot(d) >= 0) return;
        best = hit;
        n = normal;
        point = at;
    };
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            btScalar R = static_cast<const btSphereShape*>(shape)->getRadius();
            btScalar hit = raySphere(o, d, R + r);
            if (hit >= 0) {
                btVector3 normal = (o + d * hit) / (R + r);
                consider(hit, normal, normal * R);
            }
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* cap = static_cast<const btCapsuleShape*>(shape);
            btScalar R = cap->getRadius() + r;
            btVector3 a, b;
            capsuleAxis(cap, a, b);
            btScalar hits[3] = {rayCylinder(o, d, a, b, R), raySphere(o - a, d, R), raySphere(o - b, d, R)};
            for (btScalar hit : hits)
                if (hit >= 0) {
                    btVector3 c = o + d * hit;
                    btVector3 q = closestOnSegment(c, a, b);
                    btVector3 normal = (c - q) / R;
                    consider(hit, normal, q + normal * cap->getRadius());
                }
            break;
        }
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            // Quick reject: the ray must enter the box grown by r on every side.
            btScalar tNear = 0, tFar = maxT;
            for (int i = 0; i < 3; ++i) {
                btScalar e = h[i] + r;
                if (std::fabs(d[i]) < 1e-12f) {
                    if (o[i] < -e || o[i] > e) return false;
                    continue;
                }
                btScalar t1 = (-e - o[i]) / d[i], t2 = (e - o[i]) / d[i];
                if (t1 > t2) std::swap(t1, t2);
                tNear = std::max(tNear, t1);
                tFar = std::min(tFar, t2);
                if (tNear > tFar) return false;
            }
            // The faces pushed out by r, the edges grown into cylinders, the corners into spheres.
            for (int i = 0; i < 3; ++i) {
                if (std::fabs(d[i]) < 1e-12f) continue;
                btScalar sgn = d[i] > 0 ? -1 : 1;
                btScalar hit = (sgn * (h[i] + r) - o[i]) / d[i];
                btVector3 p = o + d * hit;
                int j = (i + 1) % 3, k = (i + 2) % 3;
                if (std::fabs(p[j]) <= h[j] && std::fabs(p[k]) <= h[k]) {
                    btVector3 normal(0, 0, 0);
                    normal[i] = sgn;
                    consider(hit, normal, p - normal * r);
                }
            }
            for (int i = 0; i < 8; ++i) {
                btVector3 corner(i & 1 ? h.x() : -h.x(), i & 2 ? h.y() : -h.y(), i & 4 ? h.z() : -h.z());
                btScalar hit = raySphere(o - corner, d, r);
                if (hit >= 0) consider(hit, (o + d * hit - corner) / r, corner);
                for (int axis = 0; axis < 3; ++axis) {
                    if (corner[axis] > 0) continue;  // each edge once, from its lower end
                    btVector3 end = corner;
                    end[axis] = h[axis];
                    hit = rayCylinder(o, d, corner, end, r);
                    if (hit >= 0) {
                        btVector3 c = o + d * hit;
                        btVector3 q = closestOnSegment(c, corner, end);
                        consider(hit, (c - q) / r, q);
                    }
                }
            }
            break;
        }
        default: return false;
    }
    if (best < 0) return false;
    t = best;
    return true;
}

// Closest point on a triangle to p (Ericson, Real-Time Collision Detection 5.1.5).
Vec3 closestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vec3::dot(ab, ap), d2 = Vec3::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vec3 bp = p - b;
    float d3 = Vec3::dot(ab, bp), d4 = Vec3::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vec3 cp = p - c;
    float d5 = Vec3::dot(ab, cp), d6 = Vec3::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

btVector3 closestOnTriangleBt(const btVector3& p, const btVector3* v) {
    return bt::vec(closestOnTriangle(bt::vec(p), bt::vec(v[0]), bt::vec(v[1]), bt::vec(v[2])));
}

// Signed distances of a sweep's start and end from a triangle's plane (unit normal of v0, v1, v2).
struct PlaneSide {
    bool valid = false;  // false for a degenerate triangle
    btScalar start = 0, end = 0;
    // The sweep stays farther than r from the plane on one side: it can touch neither the face
    // nor an edge or corner, which all lie in that plane. Most triangles of a road surface swept
    // over are ruled out by this alone.
    bool clear_of(btScalar r) const { return valid && ((start > r && end > r) || (start < -r && end < -r)); }
};

PlaneSide planeSide(const btVector3& o, const btVector3& d, btScalar maxT, const btVector3* v) {
    PlaneSide ps;
    btVector3 n = (v[1] - v[0]).cross(v[2] - v[0]);
    const btScalar len2 = n.length2();
    if (len2 <= 1e-20f) return ps;
    n /= std::sqrt(len2);
    ps.valid = true;
    ps.start = (o - v[0]).dot(n);
    ps.end = ps.start + d.dot(n) * maxT;
    return ps;
}

// A sphere swept from o along unit d against one triangle, all in the mesh's frame. A sphere
// that only grazes an edge or a corner (passing within the inside tolerance of its surface) is
// not stopped by it, so sliding along a flat mesh does not catch on the seams ahead.
struct TriangleSweep {
    btScalar t = -1;
    btVector3 normal, point;
};
TriangleSweep sweepTriangle(const btVector3& o, const btVector3& d, btScalar r, btScalar maxT, const btVector3* v) {
    TriangleSweep best;
    const btScalar inner = std::max(r - kInsideTolerance, r * 0.5f);
    auto consider = [&](btScalar t, const btVector3& n, const btVector3& p) {
        if (t < 0 || t > maxT || (best.t >= 0 && t >= best.t) || n.dot(d) >= 0) return;
        best.t = t;
        best.normal = n;
        best.point = p;
    };
    btVector3 n = (v[1] - v[0]).cross(v[2] - v[0]);
    if (n.length2() > 1e-20f) {
        n.normalize();
        btScalar side = (o - v[0]).dot(n);
        btVector3 facing = side >= 0 ? n : -n;
        btScalar denom = d.dot(facing);
        if (denom < -1e-6f) {
            btScalar t = (std::fabs(side) - r) / -denom;
            btVector3 p = o + d * t - facing * r;
            // Inside the triangle (each edge's inward side), with a hair of tolerance.
            bool inside = true;
            for (int k = 0; k < 3 && inside; ++k)
                inside = (v[(k + 1) % 3] - v[k]).cross(p - v[k]).dot(n) >= -1e-6f;
            if (inside) consider(t, facing, p);
        }
    }
    // The sphere meets the face first: before that moment it is farther than r from the whole
    // plane, so no edge or corner can be touched earlier.
    if (best.t >= 0) return best;
    for (int k = 0; k < 3; ++k) {
        const btVector3& a = v[k];
        const btVector3& b = v[(k + 1) % 3];
        btScalar t = rayCylinder(o, d, a, b, inner) >= 0 ? rayCylinder(o, d, a, b, r) : -1;
        if (t >= 0) {
            btVector3 c = o + d * t;
            btVector3 q = closestOnSegment(c, a, b);
            consider(t, (c - q) / r, q);
        }
        t = raySphere(o - a, d, inner) >= 0 ? raySphere(o - a, d, r) : -1;
        if (t >= 0) consider(t, (o + d * t - a) / r, a);
    }
    return best;
}

void fillHit(RaycastHit& h, Collider* c, Vec3 point, Vec3 normal, float distance, int triangle, bool backFace = false) {
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.collider = c;
    h.gameObject = c->gameObject();
    h.transform = c->transform();
    h.rigidbody = PA::attached(c);
    h.triangleIndex = triangle;
    h.backFace = backFace;
}

// Bullet's broadphase walked for one cast as btCollisionWorld::rayTest and convexSweepTest walk
// it (the same set-up of the ray, so the same candidates in the same order), without their
// profiling samples and result-callback layers: each candidate object goes to query.visit().
template <class Query>
class BroadphaseWalk final : public btBroadphaseRayCallback {
public:
    BroadphaseWalk(Query& query, const btVector3& from, const btVector3& to) : query_(query) {
        const btVector3 span = to - from;
        const btVector3 dir = span.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < btScalar(0);
        }
        m_lambda_max = dir.dot(span);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        ++candidates;
        query_.visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

    std::uint64_t candidates = 0;

private:
    Query& query_;
};

class RayQuery {
public:
    RayQuery(Vec3 origin, Vec3 dir, float length, int mask, bool triggers, bool all)
        : from_(bt::vec(origin)), dir_(bt::vec(dir)), length_(length), mask_(mask), triggers_(triggers), all_(all) {}

    void visit(const btCollisionObject* obj) {
        if (Collider* c = PA::colliderOf(obj)) {
            if (!acceptsCollider(c, mask_, triggers_)) return;
            if (PA::isMesh(c)) testMesh(c, obj->getWorldTransform());
            else testPrimitive(c, obj->getWorldTransform());
            return;
        }
        if (Rigidbody* rb = PA::bodyOf(obj)) {
            auto* compound = static_cast<const btCompoundShape*>(obj->getCollisionShape());
            const auto& kids = PA::children(rb);
            for (int i = 0; i < static_cast<int>(kids.size()); ++i)
                if (acceptsCollider(kids[i], mask_, triggers_))
                    testPrimitive(kids[i], obj->getWorldTransform() * compound->getChildTransform(i));
        }
    }

    bool found() const { return found_; }
    const RaycastHit& best() const { return best_; }
    std::vector<RaycastHit>& all() { return hits_; }

private:
    void testMesh(Collider* c, const btTransform& frame) {
        auto* mesh = dynamic_cast<const TriangleMeshShape*>(PA::shape(c));
        if (!mesh) return;
        btScalar t;
        btVector3 n;
        int triangle = -1;
        bool backFace = false;
        btScalar maxT = all_ || !found_ ? length_ : best_.distance;
        if (mesh->raycast(frame.invXform(from_), frame.getBasis().transpose() * dir_, maxT, t, n, triangle, backFace))
            record(c, t, frame.getBasis() * n, triangle, backFace);
    }

    void testPrimitive(Collider* c, const btTransform& frame) {
        const btCollisionShape* shape = PA::shape(c);
        if (!shape) return;
        btVector3 o = frame.invXform(from_);
        btVector3 d = frame.getBasis().transpose() * dir_;
        btScalar maxT = all_ || !found_ ? length_ : best_.distance;
        btScalar t;
        btVector3 n(0, 0, 0);
        // Most candidates are missed; the start's distance is measured only for a hit (both
        // tests are plain functions of the ray, so their order does not change what is found).
        if (!rayPrimitive(shape, o, d, maxT, t, n)) return;
        if (primitiveDistance(shape, o) <= kInsideTolerance) return;  // starts inside: not reported
        record(c, t, frame.getBasis() * n, -1);
    }

    void record(Collider* c, float t, const btVector3& n, int triangle, bool backFace = false) {
        Vec3 point = bt::vec(from_ + dir_ * t);
        if (all_) {
            for (auto& h : hits_)
                if (h.collider == c) {
                    if (t < h.distance) fillHit(h, c, point, bt::vec(n), t, triangle, backFace);
                    return;
                }
            hits_.emplace_back();
            fillHit(hits_.back(), c, point, bt::vec(n), t, triangle, backFace);
            return;
        }
        if (found_ && t >= best_.distance) return;
        fillHit(best_, c, point, bt::vec(n), t, triangle, backFace);
        found_ = true;
    }

    btVector3 from_, dir_;
    float length_;
    int mask_;
    bool triggers_, all_;
    bool found_ = false;
    RaycastHit best_;
    std::vector<RaycastHit> hits_;
};

class SweepQuery {
public:
    SweepQuery(Vec3 origin, Vec3 dir, float length, float radius, int mask, bool triggers)
        : from_(bt::vec(origin)), dir_(bt::vec(dir)), length_(length), radius_(radius), mask_(mask), triggers_(triggers) {}

    void visit(const btCollisionObject* obj) {
        if (Collider* c = PA::colliderOf(obj)) {
            if (!acceptsCollider(c, mask_, triggers_)) return;
            if (PA::isMesh(c)) sweepMesh(static_cast<MeshCollider*>(c), obj->getWorldTransform());
            else sweepShape(c, obj->getWorldTransform());
            return;
        }
        if (Rigidbody* rb = PA::bodyOf(obj)) {
            auto* compound = static_cast<const btCompoundShape*>(obj->getCollisionShape());
            const auto& kids = PA::children(rb);
            for (int i = 0; i < static_cast<int>(kids.size()); ++i)
                if (acceptsCollider(kids[i], mask_, triggers_))
                    sweepShape(kids[i], obj->getWorldTransform() * compound->getChildTransform(i));
        }
    }

    bool found() const { return found_; }
    const RaycastHit& best() const { return best_; }

private:
    void sweepShape(Collider* c, const btTransform& frame) {
        const btCollisionShape* shape = PA::shape(c);
        if (!shape) return;
        btVector3 o = frame.invXform(from_);
        btScalar t;
        btVector3 n(0, 0, 0), p(0, 0, 0);
        // As for a ray: the overlap at the start is measured only for a hit.
        if (!sweepPrimitive(shape, o, frame.getBasis().transpose() * dir_, radius_, found_ ? best_.distance : length_, t, n, p))
            return;
        if (primitiveDistance(shape, o) <= radius_ + kInsideTolerance) return;  // starts overlapping it
        fillHit(best_, c, bt::vec(frame * p), bt::vec(frame.getBasis() * n), t, -1);
        found_ = true;
    }

    // Triangles near the path, from the mesh's BVH, each swept exactly. Triangles the sphere
    // touches at its start are left out.
    void sweepMesh(MeshCollider* mc, const btTransform& frame) {
        auto* mesh = dynamic_cast<const TriangleMeshShape*>(PA::shape(mc));
        if (!mesh) return;
        struct Triangles : btTriangleCallback {
            btVector3 o, d;
            btScalar r, maxT, tolerance;
            TriangleSweep best;
            int index = -1;
            void processTriangle(btVector3* v, int, int triangleIndex) override {
                const PlaneSide side = planeSide(o, d, best.t >= 0 ? best.t : maxT, v);
                if (side.clear_of(r)) return;
                // The start can touch the triangle only when it is that near its plane.
                if (!side.valid || std::fabs(side.start) <= r + tolerance) {
                    btVector3 c = closestOnTriangleBt(o, v);
                    if ((c - o).length2() <= (r + tolerance) * (r + tolerance)) return;
                }
                TriangleSweep hit = sweepTriangle(o, d, r, best.t >= 0 ? best.t : maxT, v);
                if (hit.t >= 0 && (best.t < 0 || hit.t < best.t)) {
                    best = hit;
                    index = triangleIndex;
                }
            }
        } tris;
        tris.o = frame.invXform(from_);
        tris.d = frame.getBasis().transpose() * dir_;
        tris.r = radius_;
        tris.maxT = found_ ? best_.distance : length_;
        tris.tolerance = kInsideTolerance;
        btVector3 end = tris.o + tris.d * tris.maxT;
        btVector3 pad(radius_ + kInsideTolerance, radius_ + kInsideTolerance, radius_ + kInsideTolerance);
        btVector3 lo = tris.o, hi = tris.o;
        lo.setMin(end);
        hi.setMax(end);
        mesh->processAllTriangles(&tris, lo - pad, hi + pad);
        if (tris.best.t < 0) return;
        fillHit(best_, mc, bt::vec(frame * tris.best.point), bt::vec(frame.getBasis() * tris.best.normal), tris.best.t,
                tris.index);
        found_ = true;
    }

    btVector3 from_, dir_;
    float length_, radius_;
    int mask_;
    bool triggers_;
    bool found_ = false;
    RaycastHit best_;
};

class OverlapQuery : public btCollisionWorld::ContactResultCallback {
public:
    OverlapQuery(const btCollisionObject* self, int mask, bool triggers) : self_(self), mask_(mask), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == self_) return false;
        if (Collider* c = PA::colliderOf(obj)) return acceptsCollider(c, mask_, triggers_);
        return PA::bodyOf(obj) != nullptr;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self_ ? w1 : w0;
        // The collider is the nearest shape up the wrapper chain that belongs to one (a compound's
        // child, or the mesh a triangle came from).
        Collider* c = nullptr;
        for (const btCollisionObjectWrapper* w = other; w && !c; w = w->m_parent)
            if (const btCollisionShape* s = w->getCollisionShape()) c = static_cast<Collider*>(s->getUserPointer());
        if (!c) c = PA::colliderOf(other->getCollisionObject());
        if (!acceptsCollider(c, mask_, triggers_)) return 0;
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }

    std::vector<Collider*> found;

private:
    const btCollisionObject* self_;
    int mask_;
    bool triggers_;
};

// Every candidate whose bounds, grown by the moving shape's bounds (none for a ray), the segment
// from-to crosses. Returns how many there were.
template <class Query>
std::uint64_t walkBroadphase(btBroadphaseInterface& broadphase, Query& query, const btVector3& from, const btVector3& to,
                             const btVector3& shapeMin = btVector3(0, 0, 0), const btVector3& shapeMax = btVector3(0, 0, 0)) {
    BroadphaseWalk<Query> walk(query, from, to);
    BroadphaseRay(walk, from, shapeMin, shapeMax)
        .walk(static_cast<const btDbvtBroadphase&>(broadphase), [&](const btBroadphaseProxy* p) { walk.process(p); });
    return walk.candidates;
}

// A cast's direction and length, or false when the cast can find nothing.
bool castLine(Vec3 origin, Vec3 direction, float maxDistance, Vec3& unit, float& length) {
    if (!isFinite(origin) || !isFinite(direction) || std::isnan(maxDistance) || !(maxDistance > 0)) return false;
    float len = direction.length();
    if (!(len > 1e-12f) || !std::isfinite(len)) return false;
    unit = direction / len;
    length = std::min(maxDistance, kMaxCastDistance);
    return true;
}

}  // namespace

float primitiveDistance(const btCollisionShape* shape, const btVector3& p) {
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            btVector3 q(std::fabs(p.x()) - h.x(), std::fabs(p.y()) - h.y(), std::fabs(p.z()) - h.z());
            btVector3 outside(std::max(q.x(), btScalar(0)), std::max(q.y(), btScalar(0)), std::max(q.z(), btScalar(0)));
            return outside.length() + std::min(std::max({q.x(), q.y(), q.z()}), btScalar(0));
        }
        case SPHERE_SHAPE_PROXYTYPE: return p.length() - static_cast<const btSphereShape*>(shape)->getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* cap = static_cast<const btCapsuleShape*>(shape);
            btVector3 a, b;
            capsuleAxis(cap, a, b);
            return (p - closestOnSegment(p, a, b)).length() - cap->getRadius();
        }
        default: return std::numeric_limits<float>::infinity();
    }
}

// ---- on this world -------------------------------------------------------------------------

bool Physics::castRay(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit* hit, bool queryTriggers) {
    Vec3 dir;
    float length;
    if (!castLine(origin, direction, maxDistance, dir, length)) return false;
    prepareQuery();
    RayQuery q(origin, dir, length, layerMask, queryTriggers, false);
    ++casts_;
    castCandidates_ += walkBroadphase(*broadphase_, q, bt::vec(origin), bt::vec(origin + dir * length));
    if (!q.found()) return false;
    if (hit) *hit = q.best();
    return true;
}

std::vector<RaycastHit> Physics::castRayAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, bool queryTriggers) {
    Vec3 dir;
    float length;
    if (!castLine(origin, direction, maxDistance, dir, length)) return {};
    prepareQuery();
    RayQuery q(origin, dir, length, layerMask, queryTriggers, true);
    ++casts_;
    castCandidates_ += walkBroadphase(*broadphase_, q, bt::vec(origin), bt::vec(origin + dir * length));
    std::vector<RaycastHit> hits = std::move(q.all());
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::castSphere(Vec3 origin, float radius, Vec3 direction, float maxDistance, int layerMask, RaycastHit* hit,
                         bool queryTriggers) {
    Vec3 dir;
    float length;
    if (!castLine(origin, direction, maxDistance, dir, length) || !std::isfinite(radius) || radius < 0) return false;
    if (radius < 1e-4f) return castRay(origin, direction, maxDistance, layerMask, hit, queryTriggers);
    prepareQuery();
    SweepQuery q(origin, dir, length, radius, layerMask, queryTriggers);
    // The swept sphere's bounds about its centre, as Bullet's sweep takes them for a sphere that
    // does not turn.
    ++casts_;
    castCandidates_ += walkBroadphase(*broadphase_, q, bt::vec(origin), bt::vec(origin + dir * length), btVector3(-radius, -radius, -radius),
                   btVector3(radius, radius, radius));
    if (!q.found()) return false;
    if (hit) *hit = q.best();
    return true;
}

std::vector<Collider*> Physics::overlap(bool sphere, Vec3 center, Vec3 size, Quat orientation, int layerMask,
                                        bool queryTriggers, bool firstOnly) {
    if (!isFinite(center) || !isFinite(size) || !isFinite(orientation)) return {};
    if (size.x < 0 || size.y < 0 || size.z < 0) return {};
    prepareQuery();
    std::unique_ptr<btCollisionShape> shape;
    if (sphere) shape = std::make_unique<btSphereShape>(std::max(size.x, 1e-4f));
    else {
        auto box = std::make_unique<btBoxShape>(bt::vec(Vec3::max(size, Vec3{1e-4f, 1e-4f, 1e-4f})));
        box->setMargin(std::min({0.04f, size.x * 0.5f, size.y * 0.5f, size.z * 0.5f}));
        shape = std::move(box);
    }
    btCollisionObject probe;
    probe.setCollisionShape(shape.get());
    probe.setWorldTransform(bt::pose(center, orientation.normalized()));
    OverlapQuery q(&probe, layerMask, queryTriggers);
    world_->contactTest(&probe, q);
    if (firstOnly && q.found.size() > 1) q.found.resize(1);
    return std::move(q.found);
}

// ---- on the running world ------------------------------------------------------------------

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, bool queryTriggers) {
    Physics* p = current();
    return p && p->castRay(origin, direction, maxDistance, layerMask, nullptr, queryTriggers);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit, bool queryTriggers) {
    Physics* p = current();
    return p && p->castRay(origin, direction, maxDistance, layerMask, &hit, queryTriggers);
}

bool Physics::linecast(Vec3 from, Vec3 to, int layerMask, RaycastHit& hit, bool queryTriggers) {
    Physics* p = current();
    return p && p->castRay(from, to - from, (to - from).length(), layerMask, &hit, queryTriggers);
}

bool Physics::linecast(Vec3 from, Vec3 to, int layerMask, bool queryTriggers) {
    Physics* p = current();
    return p && p->castRay(from, to - from, (to - from).length(), layerMask, nullptr, queryTriggers);
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, bool queryTriggers) {
    Physics* p = current();
    return p ? p->castRayAll(origin, direction, maxDistance, layerMask, queryTriggers) : std::vector<RaycastHit>{};
}

bool Physics::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                         bool queryTriggers) {
    Physics* p = current();
    return p && p->castSphere(origin, radius, direction, maxDistance, layerMask, &hit, queryTriggers);
}

bool Physics::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, int layerMask, bool queryTriggers) {
    Physics* p = current();
    return p && p->castSphere(origin, radius, direction, maxDistance, layerMask, nullptr, queryTriggers);
}

std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius, int layerMask, bool queryTriggers) {
    Physics* p = current();
    if (!p || !(radius >= 0)) return {};
    return p->overlap(true, center, {radius, radius, radius}, Quat::identity(), layerMask, queryTriggers, false);
}

bool Physics::checkSphere(Vec3 center, float radius, int layerMask, bool queryTriggers) {
    Physics* p = current();
    if (!p || !(radius >= 0)) return false;
    return !p->overlap(true, center, {radius, radius, radius}, Quat::identity(), layerMask, queryTriggers, true).empty();
}

std::vector<Collider*> Physics::overlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, int layerMask, bool queryTriggers) {
    Physics* p = current();
    return p ? p->overlap(false, center, halfExtents, orientation, layerMask, queryTriggers, false) : std::vector<Collider*>{};
}

}  // namespace eng
