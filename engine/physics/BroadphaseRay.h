#pragma once
// A cast's walk down the broadphase's two trees.
//
// The same walk as Bullet's own ray test (the moving tree, then the resting one; at each node the
// slab test of the node's bounds grown by the cast shape's; the second child taken before the
// first), so the candidates come in the same order. It differs in cost only: the four bounds
// differences and products of a node are taken in one go, and the stack is kept for the thread
// (Bullet makes, fills and frees one per tree on every cast). A cast of a ride meets about thirty
// nodes; this is most of a short cast's work.
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <emmintrin.h>

namespace eng {

class BroadphaseRay {
public:
    // The cast starts at `from`; `ray` holds its inverse direction, the signs of those and its
    // length (a ray callback's own fields). A moving shape grows each node's bounds by
    // shapeMin..shapeMax about its centre (none for a ray).
    BroadphaseRay(const btBroadphaseRayCallback& ray, const btVector3& from, const btVector3& shapeMin,
                  const btVector3& shapeMax)
        : from_(lanes(from)), inv_(lanes(ray.m_rayDirectionInverse)), shapeMin_(lanes(shapeMin)),
          shapeMax_(lanes(shapeMax)), lambdaMax_(ray.m_lambda_max) {
        // All bits set in the lanes of the axes the cast runs backwards along.
        auto lane = [&](int a) { return ray.m_signs[a] ? ~0 : 0; };
        back_ = _mm_castsi128_ps(_mm_set_epi32(0, lane(2), lane(1), lane(0)));
    }

    // Calls visit(proxy) for every leaf of both trees whose grown bounds the cast crosses.
    template <class Visit>
    void walk(const btDbvtBroadphase& broadphase, Visit&& visit) const {
        thread_local std::vector<const btDbvtNode*> stack = [] {
            std::vector<const btDbvtNode*> s;
            s.reserve(128);
            return s;
        }();
        for (const btDbvt& tree : broadphase.m_sets) {
            if (!tree.m_root) continue;
            stack.clear();
            stack.push_back(tree.m_root);
            while (!stack.empty()) {
                const btDbvtNode* node = stack.back();
                stack.pop_back();
                if (!crosses(node->volume)) continue;
                if (node->isinternal()) {
                    stack.push_back(node->childs[0]);
                    stack.push_back(node->childs[1]);
                } else {
                    visit(static_cast<const btBroadphaseProxy*>(node->data));
                }
            }
        }
    }

    // Bullet's btRayAabb2 on the grown bounds (lambda_min 0): the same differences and products,
    // then its comparisons in its order.
    bool crosses(const btDbvtVolume& v) const {
        const __m128 b0 = _mm_sub_ps(lanes(v.Mins()), shapeMax_);  // bounds[0]
        const __m128 b1 = _mm_sub_ps(lanes(v.Maxs()), shapeMin_);  // bounds[1]
        // bounds[sign] is met first on each axis, bounds[1 - sign] last.
        const __m128 nearSide = _mm_or_ps(_mm_and_ps(back_, b1), _mm_andnot_ps(back_, b0));
        const __m128 farSide = _mm_or_ps(_mm_and_ps(back_, b0), _mm_andnot_ps(back_, b1));
        alignas(16) float t0[4], t1[4];
        _mm_store_ps(t0, _mm_mul_ps(_mm_sub_ps(nearSide, from_), inv_));
        _mm_store_ps(t1, _mm_mul_ps(_mm_sub_ps(farSide, from_), inv_));
        float tmin = t0[0], tmax = t1[0];
        if (tmin > t1[1] || t0[1] > tmax) return false;
        if (t0[1] > tmin) tmin = t0[1];
        if (t1[1] < tmax) tmax = t1[1];
        if (tmin > t1[2] || t0[2] > tmax) return false;
        if (t0[2] > tmin) tmin = t0[2];
        if (t1[2] < tmax) tmax = t1[2];
        return tmin < lambdaMax_ && tmax > 0.0f;
    }

private:
    static __m128 lanes(const btVector3& v) { return _mm_set_ps(0.0f, v.z(), v.y(), v.x()); }

    __m128 from_, inv_, shapeMin_, shapeMax_, back_;
    float lambdaMax_;
};

}  // namespace eng
