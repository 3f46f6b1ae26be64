// Bullet's recycling allocator: blocks come back for reuse, and bodies going in and out of the
// physics world stop taking fresh memory once the world has seen them.
#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/physics/BulletAllocator.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

namespace ba = eng::BulletAllocator;
using physics_test::PhysicsWorld;

bool aligned(const void* p, std::uintptr_t a) { return reinterpret_cast<std::uintptr_t>(p) % a == 0; }

// Bullet's own entry points, for each path: small and fine-grained, coarse, larger than any class,
// and over-aligned. Every block is aligned, writable over its whole size, and freeing it balances
// the live count; a freed small block is the next one handed out for its size class.
TEST(BulletAllocator, BlocksAreAlignedRecycledAndBalanced) {
    ba::install();
    struct Case {
        std::size_t size;
        int alignment;
    };
    const Case cases[] = {{1, 16}, {24, 16}, {1024, 16}, {1025, 16}, {300000, 16}, {3 << 20, 16}, {100, 64}, {5000, 128}};
    const long long liveBefore = ba::liveBlocks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        void* p = btAlignedAlloc(c.size, c.alignment);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(aligned(p, static_cast<std::uintptr_t>(c.alignment)));
        std::memset(p, 0xab, c.size);
        EXPECT_EQ(ba::liveBlocks(), liveBefore + 1);
        btAlignedFree(p);
        EXPECT_EQ(ba::liveBlocks(), liveBefore);
    }
    // Same class, same block again, and no fresh one taken.
    void* first = btAlignedAlloc(40, 16);
    btAlignedFree(first);
    const long long fresh = ba::freshBlocks();
    void* again = btAlignedAlloc(48, 16);
    EXPECT_EQ(again, first);
    EXPECT_EQ(ba::freshBlocks(), fresh);
    // Two blocks of one class at once are two blocks.
    void* other = btAlignedAlloc(40, 16);
    EXPECT_NE(other, again);
    btAlignedFree(other);
    btAlignedFree(again);
    btAlignedFree(nullptr);
    EXPECT_EQ(ba::liveBlocks(), liveBefore);
}

// A class that runs dry takes a slab: a run of requests of one size costs at most one fresh
// allocation, and the blocks are distinct, aligned and writable.
TEST(BulletAllocator, ADryClassTakesSeveralBlocksInOneAllocation) {
    ba::install();
    const long long fresh = ba::freshBlocks();
    std::vector<void*> blocks;
    for (int i = 0; i < 8; ++i) {
        void* p = btAlignedAlloc(1000, 16);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(aligned(p, 16));
        std::memset(p, 0xcd, 1000);
        for (void* q : blocks) EXPECT_NE(p, q);
        blocks.push_back(p);
    }
    EXPECT_LE(ba::freshBlocks(), fresh + 1);
    for (void* p : blocks) btAlignedFree(p);
}

using BulletAllocatorWorld = PhysicsWorld;

// Pooled objects leave the Bullet world when put away and enter it again when reused; after the
// first round trip, no further one takes a fresh block.
TEST_F(BulletAllocatorWorld, BodiesLeavingAndReenteringTakeNoFreshBlocksAfterTheFirst) {
    floor();
    std::vector<eng::GameObject*> pooled;
    for (int i = 0; i < 12; ++i) {
        auto* go = box("crate" + std::to_string(i), {static_cast<float>(i % 4) * 1.5f - 2.0f, 1.0f + static_cast<float>(i / 4), 0});
        if (i % 2) go->addComponent<eng::Rigidbody>()->setKinematic(true);
        pooled.push_back(go);
    }
    // A dynamic ball resting among them keeps pairs and contacts coming and going.
    sphere("ball", {-1.25f, 0.5f, 0})->addComponent<eng::Rigidbody>();
    steps(60);
    auto roundTrip = [&] {
        for (auto* go : pooled) go->setActive(false);
        steps(2);
        for (auto* go : pooled) go->setActive(true);
        steps(2);
    };
    roundTrip();
    const long long fresh = ba::freshBlocks();
    for (int i = 0; i < 50; ++i) roundTrip();
    EXPECT_EQ(ba::freshBlocks(), fresh);
    // They are really back in the world: a ray finds one.
    EXPECT_NE(rayHit({-2.0f, 10, 0}, {0, -1, 0}), nullptr);
}

// A physics world gives back every block it took when it goes.
TEST(BulletAllocator, AWorldReturnsAllItsBlocks) {
    const long long liveBefore = ba::liveBlocks();
    {
        eng::World w;
        w.createObject("floor")->addComponent<eng::MeshCollider>()->setMesh(physics_test::flatGrid(4, 1.0f));
        auto* go = w.createObject("crate");
        go->transform()->setPosition({0, 2, 0});
        go->addComponent<eng::BoxCollider>();
        go->addComponent<eng::Rigidbody>();
        for (int i = 0; i < 30; ++i) w.step(1.0f / 60.0f);
        EXPECT_GT(ba::liveBlocks(), liveBefore);
    }
    EXPECT_EQ(ba::liveBlocks(), liveBefore);
}

}  // namespace
