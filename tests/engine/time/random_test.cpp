/*
 * Pins down the shared static generator: a seed fixes the sequence, a saved state replays it, and
 * ranges keep their bounds. Every test seeds first, since the state outlives a test.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/time/Random.h"

TEST(Random, SameSeedSameSequenceAndStateRestores) {
    eng::Random::seed(42);
    std::vector<std::uint32_t> a;
    for (int i = 0; i < 5; ++i) a.push_back(eng::Random::next());
    eng::Random::seed(42);
    auto saved = eng::Random::state();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(eng::Random::next(), a[i]);
    eng::Random::setState(saved);
    EXPECT_EQ(eng::Random::next(), a[0]);
    eng::Random::seed(43);
    EXPECT_NE(eng::Random::next(), a[0]);
}

TEST(Random, IntRangeExcludesTheTopFloatRangeIncludesBothEnds) {
    eng::Random::seed(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = eng::Random::range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // All of -2, -1, 0, 1 and 2 must turn up.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(eng::Random::range(5, 5), 5);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(eng::Random::range(5, 1), 5);
    for (int i = 0; i < 2000; ++i) {
        float f = eng::Random::range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(eng::Random::range(2.0f, 2.0f), 2.0f);
}
