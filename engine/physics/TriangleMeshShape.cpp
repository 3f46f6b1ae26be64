/*
 * Builds a bounding volume tree over a triangle mesh and answers box and ray queries from it. The
 * constructor and assign both end in buildTree, which computes triangle centres, resets order_ and
 * lets build split that order recursively, so the tree matches the stored vertices and indices.
 * Both queries walk nodes_ with a small local stack, skip nodes whose box misses, and test
 * triangles in the leaves. Leaves refer to ranges of order_, while the triangle numbers handed to
 * callers are those of the original index list.
 */
#include "engine/physics/TriangleMeshShape.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A node with this many triangles or fewer becomes a leaf, so 9 triangles split into 4 and 5, and
// the 5 again into 2 and 3.
constexpr int kLeafSize = 4;

// The comparisons are inclusive, so boxes that merely touch count as overlapping; flat boxes of
// axis-aligned triangles work too.
bool overlaps(const btVector3& aLo, const btVector3& aHi, const btVector3& bLo, const btVector3& bHi) {
    return aLo.x() <= bHi.x() && aHi.x() >= bLo.x() && aLo.y() <= bHi.y() && aHi.y() >= bLo.y() &&
           aLo.z() <= bHi.z() && aHi.z() >= bLo.z();
}

// Slab test of a ray (inverse direction given) against a box; the entry distance, or a miss.
bool rayHitsBox(const btVector3& o, const btVector3& inv, const btVector3& lo, const btVector3& hi, btScalar maxT) {
    // The interval starts at 0, so boxes wholly behind the origin miss and an origin inside the
    // box hits. Ending it at maxT lets raycast pass its best distance so far and skip farther
    // boxes.
    btScalar tNear = 0, tFar = maxT;
    for (int i = 0; i < 3; ++i) {
        btScalar t1 = (lo[i] - o[i]) * inv[i], t2 = (hi[i] - o[i]) * inv[i];
        // A zero direction component makes inv infinite, and 0 times infinity is NaN. Off the
        // boundary the products are infinities: both of one sign outside the slab, which empties
        // the interval, or of opposite signs inside, which leaves it alone.
        if (std::isnan(t1) || std::isnan(t2)) {  // parallel and on the slab's boundary
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    return true;
}

}  // namespace

TriangleMeshShape::TriangleMeshShape(std::vector<btVector3> vertices, std::vector<int> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {
    // A concave type Bullet handles only through processAllTriangles (its "custom" concave type is
    // taken by signed distance fields).
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
    buildTree();
}

void TriangleMeshShape::assign(const std::vector<btVector3>& vertices, const std::vector<int>& indices) {
    vertices_.assign(vertices.begin(), vertices.end());
    indices_.assign(indices.begin(), indices.end());
    buildTree();
}

// The root is created even for an empty mesh, so nodes_[0] exists. That root has count 0 and first
// 0 and would read as an inner node that is its own child, which is why the queries return early
// when order_ is empty.
void TriangleMeshShape::buildTree() {
    const int n = triangleCount();
    order_.resize(n);
    centers_.resize(n);
    for (int i = 0; i < n; ++i) {
        order_[i] = i;
        btVector3 v[3];
        triangle(i, v);
        centers_[i] = (v[0] + v[1] + v[2]) / 3;
    }
    nodes_.clear();
    nodes_.reserve(n > 0 ? 2 * (n / kLeafSize + 1) : 1);
    nodes_.emplace_back();
    if (n > 0) build(0, 0, n);
}

// Takes a triangle's original number, not its place in order_, and checks no range.
void TriangleMeshShape::triangle(int index, btVector3 out[3]) const {
    const int* t = &indices_[static_cast<size_t>(index) * 3];
    out[0] = vertices_[t[0]];
    out[1] = vertices_[t[1]];
    out[2] = vertices_[t[2]];
}

// Fills node `self` for triangles [first, first + count) of order_; an inner node splits them at
// the median centre along the longest axis of the centres' spread, children in two adjacent slots.
void TriangleMeshShape::build(int self, int first, int count) {
    const std::vector<btVector3>& centers = centers_;
    // The boxes start inverted, so the first point sets both ends.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    btVector3 cLo = lo, cHi = hi;
    for (int i = first; i < first + count; ++i) {
        btVector3 v[3];
        triangle(order_[i], v);
        for (const btVector3& p : v) {
            lo.setMin(p);
            hi.setMax(p);
        }
        cLo.setMin(centers[order_[i]]);
        cHi.setMax(centers[order_[i]]);
    }
    // nodes_ is indexed afresh each time because the emplace_back calls below may move its storage
    // and leave a held reference dangling.
    nodes_[self].lo = lo;
    nodes_[self].hi = hi;
    if (count <= kLeafSize) {
        nodes_[self].first = first;
        nodes_[self].count = count;
        return;
    }
    int axis = (cHi - cLo).maxAxis();
    int half = count / 2;
    // Splitting by count rather than by position leaves both halves non-empty even when the
    // centres coincide, so the recursion ends.
    std::nth_element(order_.begin() + first, order_.begin() + first + half, order_.begin() + first + count,
                     [&](int a, int b) { return centers[a][axis] < centers[b][axis]; });
    int left = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    nodes_.emplace_back();
    nodes_[self].first = left;
    nodes_[self].count = 0;
    build(left, first, half);
    build(left + 1, first + half, count - half);
}

void TriangleMeshShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                            const btVector3& aabbMax) const {
    if (order_.empty()) return;
    // Halving keeps the tree shallow: a million triangles need about 18 levels, and the walk adds
    // at most one waiting entry per level.
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[stack[--top]];
        if (!overlaps(node.lo, node.hi, aabbMin, aabbMax)) continue;
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                btVector3 v[3];
                triangle(order_[i], v);
                btVector3 lo = v[0], hi = v[0];
                lo.setMin(v[1]);
                lo.setMin(v[2]);
                hi.setMax(v[1]);
                hi.setMax(v[2]);
                // A leaf's box covers up to four triangles, so each one's own bounds are tested
                // before the callback. The vertices passed are a local copy that lasts only for
                // the call.
                if (overlaps(lo, hi, aabbMin, aabbMax)) callback->processTriangle(v, 0, order_[i]);
            }
        } else if (top + 2 <= 64) {
            stack[top++] = node.first;
            stack[top++] = node.first + 1;
        }
    }
}

bool TriangleMeshShape::raycast(const btVector3& from, const btVector3& dir, btScalar maxT, btScalar& t,
                                btVector3& normal, int& triangleIndex, bool& backFace) const {
    if (order_.empty()) return false;
    btVector3 inv(1 / dir.x(), 1 / dir.y(), 1 / dir.z());
    btScalar best = maxT;
    bool hit = false;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[stack[--top]];
        if (!rayHitsBox(from, inv, node.lo, node.hi, best)) continue;
        if (node.count == 0) {
            if (top + 2 <= 64) {
                stack[top++] = node.first;
                stack[top++] = node.first + 1;
            }
            continue;
        }
        for (int i = node.first; i < node.first + node.count; ++i) {
            btVector3 v[3];
            triangle(order_[i], v);
            // Möller-Trumbore, both sides.
            btVector3 e1 = v[1] - v[0], e2 = v[2] - v[0];
            // Here det is minus the dot product of dir and the unnormalised normal, so it nears
            // zero for rays along the triangle's plane and for triangles without area. Both are
            // skipped before the division.
            btVector3 p = dir.cross(e2);
            btScalar det = e1.dot(p);
            if (std::fabs(det) < 1e-12f) continue;
            btScalar invDet = 1 / det;
            btVector3 s = from - v[0];
            // u and w are the weights of v[1] and v[2]; the point lies inside when neither is
            // negative and their sum is at most 1.
            btScalar u = s.dot(p) * invDet;
            if (u < 0 || u > 1) continue;
            btVector3 q = s.cross(e1);
            btScalar w = dir.dot(q) * invDet;
            if (w < 0 || u + w > 1) continue;
            btScalar d = e2.dot(q) * invDet;
            // With a unit direction d is a distance. A hit exactly at maxT does not count, and of
            // two equal distances the first found stays.
            if (d <= 1e-6f || d >= best) continue;
            best = d;
            hit = true;
            normal = e1.cross(e2).normalized();
            backFace = normal.dot(dir) > 0;
            if (backFace) normal = -normal;
            triangleIndex = order_[i];
        }
    }
    // On a miss none of the output arguments is written.
    if (hit) t = best;
    return hit;
}

void TriangleMeshShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    const Node& root = nodes_[0];
    if (order_.empty()) {
        aabbMin = aabbMax = t.getOrigin();
        return;
    }
    btVector3 half = (root.hi - root.lo) * 0.5f + btVector3(getMargin(), getMargin(), getMargin());
    btVector3 center = t * ((root.hi + root.lo) * 0.5f);
    // The absolute basis gives the half sizes of the box around the rotated box: half sizes (1, 2,
    // 3) turned 90 degrees about z become (2, 1, 3).
    btMatrix3x3 abs = t.getBasis().absolute();
    btVector3 extent(abs[0].dot(half), abs[1].dot(half), abs[2].dot(half));
    aabbMin = center - extent;
    aabbMax = center + extent;
}

}  // namespace eng
