// The contact report's pair table: every pair keeps its index through growing, reserving ahead
// and clearing, whichever way round its two colliders are given.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/ContactPairTable.h"

namespace {

using eng::Collider;
using eng::ContactPairKey;
using eng::ContactPairTable;

// Stand-in colliders: the table only compares and hashes their addresses.
const Collider* at(const std::vector<char>& storage, size_t i) { return reinterpret_cast<const Collider*>(&storage[i]); }

TEST(ContactPairTable, PairsKeepTheirIndexThroughGrowthReserveAndClear) {
    std::vector<char> storage(1000);
    ContactPairTable table;
    EXPECT_EQ(table.find(ContactPairKey::of(at(storage, 0), at(storage, 1))), ContactPairTable::npos);
    // More pairs than the first slot array holds: it grows on the way.
    const size_t pairs = 200;
    for (size_t i = 0; i < pairs; ++i) {
        auto [index, fresh] = table.tryEmplace(ContactPairKey::of(at(storage, i), at(storage, i + 500)), i);
        EXPECT_TRUE(fresh);
        EXPECT_EQ(index, i);
    }
    // A pair met again, its sides swapped, is the same pair.
    auto [again, fresh] = table.tryEmplace(ContactPairKey::of(at(storage, 507), at(storage, 7)), 999);
    EXPECT_FALSE(fresh);
    EXPECT_EQ(again, 7u);
    // Reserving room for more rehashes what is there; a smaller reserve changes nothing.
    table.reserve(1000);
    table.reserve(10);
    for (size_t i = 0; i < pairs; ++i) EXPECT_EQ(table.find(ContactPairKey::of(at(storage, i + 500), at(storage, i))), i);
    EXPECT_EQ(table.find(ContactPairKey::of(at(storage, 0), at(storage, 1))), ContactPairTable::npos);
    table.clear();
    EXPECT_EQ(table.find(ContactPairKey::of(at(storage, 3), at(storage, 503))), ContactPairTable::npos);
    EXPECT_TRUE(table.tryEmplace(ContactPairKey::of(at(storage, 3), at(storage, 503)), 0).second);
}

}  // namespace
