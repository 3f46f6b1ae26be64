// The casts' walk of the broadphase finds what Bullet's own ray test finds, in the same order:
// random boxes (some moved after the pairs' passes, which shift proxies between the two trees and
// refine them), rays and swept boxes in every direction, axis-aligned ones and ones that start
// inside a box included.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <random>
#include <vector>

#include "engine/physics/BroadphaseRay.h"

namespace {

struct recorder final : btBroadphaseRayCallback {
    recorder(const btVector3& from, const btVector3& to) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < btScalar(0);
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        seen.push_back(proxy);
        return true;
    }
    std::vector<const btBroadphaseProxy*> seen;
};

}  // namespace

TEST(BroadphaseRay, FindsWhatBulletsRayTestFindsInItsOrder) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    broadphase.m_deferedcollide = true;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(-40.0f, 40.0f), size(0.1f, 6.0f), unit(-1.0f, 1.0f);
    auto box = [&](btVector3& lo, btVector3& hi) {
        const btVector3 c(at(rng), at(rng) * 0.1f, at(rng));
        const btVector3 h(size(rng), size(rng), size(rng));
        lo = c - h;
        hi = c + h;
    };
    std::vector<btBroadphaseProxy*> proxies;
    for (int i = 0; i < 150; ++i) {
        btVector3 lo, hi;
        box(lo, hi);
        proxies.push_back(broadphase.createProxy(lo, hi, BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, &dispatcher));
    }

    int compared = 0, found = 0;
    for (int round = 0; round < 12; ++round) {
        // Some proxies move (a few far, teleporting), then the pairs' pass.
        for (int i = 0; i < 40; ++i) {
            btBroadphaseProxy* p = proxies[static_cast<size_t>(rng() % proxies.size())];
            btVector3 lo, hi;
            box(lo, hi);
            broadphase.setAabb(p, lo, hi, &dispatcher);
        }
        broadphase.calculateOverlappingPairs(&dispatcher);

        for (int c = 0; c < 200; ++c) {
            const btVector3 from(at(rng), at(rng) * 0.1f, at(rng));
            btVector3 dir(unit(rng), unit(rng) * 0.3f, unit(rng));
            if (c % 5 == 1) dir = btVector3(1, 0, 0);   // along an axis: the other inverses are huge
            if (c % 5 == 2) dir = btVector3(0, -1, 0);
            if (dir.length2() < 1e-6f) dir = btVector3(0, 0, 1);
            const btVector3 to = from + dir.normalized() * (1.0f + 30.0f * (unit(rng) + 1.0f));
            const float r = c % 3 == 0 ? 0.0f : 0.5f * (unit(rng) + 1.0f);
            const btVector3 shapeMin(-r, -r, -r), shapeMax(r, r, r);

            recorder bullet(from, to);
            broadphase.rayTest(from, to, bullet, shapeMin, shapeMax);
            recorder ours(from, to);
            eng::BroadphaseRay(ours, from, shapeMin, shapeMax).walk(broadphase, [&](const btBroadphaseProxy* p) {
                ours.seen.push_back(p);
            });
            ASSERT_EQ(ours.seen, bullet.seen) << "round " << round << ", cast " << c;
            ++compared;
            found += static_cast<int>(bullet.seen.size());
        }
    }
    EXPECT_EQ(compared, 12 * 200);
    EXPECT_GT(found, 1000) << "the casts met boxes";
    for (btBroadphaseProxy* p : proxies) broadphase.destroyProxy(p, &dispatcher);
}
