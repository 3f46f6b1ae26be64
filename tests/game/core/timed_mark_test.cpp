// Timed steps: a mark fires in the one frame whose clock passes it, also when the clock lands on
// it exactly or a long frame jumps over it.
#include <gtest/gtest.h>

#include "game/core/timed_mark.h"

TEST(TimedMark, FiresInTheFrameThatPassesTheMarkAndOnlyThen) {
    const struct {
        float previous, now;
        bool fires;
    } rows[] = {
        {0.5f, 0.9f, false},   // short of the mark
        {0.9f, 1.1f, true},    // across it
        {0.75f, 1.0f, true},   // landing on it exactly
        {1.0f, 1.25f, false},  // the frame after the landing
        {1.0f, 1.0f, false},   // a clock standing on the mark
        {0.0f, 3.0f, true},    // a long frame over it
        {1.1f, 1.3f, false},   // past it
    };
    for (const auto& r : rows)
        EXPECT_EQ(passed_mark(r.previous, r.now, 1.0f), r.fires) << r.previous << " to " << r.now;
}

TEST(TimedMark, EachMarkFiresOnceOnAClockOfQuarterSecondSteps) {
    const float marks[] = {0.75f, 1, 2, 3, 4, 4.5f};
    for (float mark : marks) {
        int fired = 0;
        float t = 0;
        for (int frame = 0; frame < 40; ++frame) {
            const float before = t;
            t += 0.25f;
            fired += passed_mark(before, t, mark);
        }
        EXPECT_EQ(fired, 1) << "mark " << mark;
    }
}
