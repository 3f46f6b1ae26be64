/*
 * Checks that the time scale keeps its last good value when given NaN, logs that once, and turns a
 * negative scale into zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

TEST(TimeScale, NaNIsRefusedWithOneLineAndTheClockStaysANumber) {
    eng::World world;
    eng::Log::keepLines(20);
    eng::Log::clearKept();
    eng::Time::setTimeScale(0.5f);
    eng::Time::setTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(eng::Time::timeScale(), 0.5f);
    EXPECT_EQ(eng::Log::keptLines().size(), 1u);
    world.step(0.1f);
    // The kept scale is applied to the step: 0.1 * 0.5 = 0.05.
    EXPECT_FLOAT_EQ(eng::Time::deltaTime(), 0.05f);
    EXPECT_FALSE(std::isnan(world.clock().time));
    eng::Time::setTimeScale(-2.0f);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "a negative scale still means a stop";
    eng::Log::keepLines(0);
}
