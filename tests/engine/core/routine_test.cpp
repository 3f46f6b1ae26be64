// Routines wait on scaled time, real time, frames, fixed steps and conditions.
#include <gtest/gtest.h>

#include "engine/content/Registration.h"
#include "engine/core/Behaviour.h"
#include "tests/support/TestWorld.h"

namespace {

class RoutineHost : public eng::Behaviour {
public:
    std::vector<std::string> log;
};

using testing_support::TestWorld;

struct RoutineFixture : ::testing::Test {
    TestWorld t;
    RoutineHost* host = nullptr;
    void SetUp() override {
        ASSERT_TRUE(t.build(R"([{"name": "host", "components": [{"type": "RoutineHost"}]}])"));
        host = t.find("host")->getComponent<RoutineHost>();
    }
};

eng::Routine waitScaled(RoutineHost* h, float s) {
    h->log.push_back("begin");
    co_await eng::wait::seconds(s);
    h->log.push_back("scaled-done");
}
eng::Routine waitReal(RoutineHost* h, float s) {
    co_await eng::wait::realtime(s);
    h->log.push_back("real-done");
}

TEST_F(RoutineFixture, ScaledWaitsHoldAtTimeScaleZeroWhileRealWaitsRun) {
    t.world().clock().timeScale = 0.0f;
    host->startRoutine(waitScaled(host, 0.1f));
    host->startRoutine(waitReal(host, 0.1f));
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));  // runs at once to the first wait
    t.step(30, 0.01f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "real-done"}));
    t.world().clock().timeScale = 1.0f;
    t.step(9, 0.01f);
    EXPECT_EQ(host->log.size(), 2u);
    t.step(2, 0.01f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "real-done", "scaled-done"}));
}

eng::Routine frames(RoutineHost* h) {
    for (int i = 0; i < 3; ++i) {
        h->log.push_back("f" + std::to_string(eng::Time::frameCount()));
        co_await eng::wait::nextFrame();
    }
}
eng::Routine child(RoutineHost* h) {
    h->log.push_back("child-start");
    co_await eng::wait::nextFrame();
    h->log.push_back("child-end");
}
eng::Routine parent(RoutineHost* h, bool* flag) {
    co_await child(h);
    h->log.push_back("parent-after-child");
    co_await eng::wait::until([flag] { return *flag; });
    h->log.push_back("condition-met");
}

TEST_F(RoutineFixture, NextFrameChildRoutinesAndConditions) {
    host->startRoutine(frames(host));
    t.step(4);
    EXPECT_EQ(host->log, (std::vector<std::string>{"f0", "f1", "f2"}));

    host->log.clear();
    bool flag = false;
    host->startRoutine(parent(host, &flag));
    EXPECT_EQ(host->log, (std::vector<std::string>{"child-start"}));
    t.step(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"child-start", "child-end", "parent-after-child"}));
    flag = true;
    t.step();
    EXPECT_EQ(host->log.back(), "condition-met");
    EXPECT_EQ(host->routineCount(), 0u);
}

eng::Routine forever(RoutineHost* h) {
    for (;;) {
        h->log.push_back("tick");
        co_await eng::wait::nextFrame();
    }
}
eng::Routine destroysOwner(RoutineHost* h, std::vector<std::string>* log) {
    co_await eng::wait::nextFrame();
    h->world()->destroy(h->gameObject());
    log->push_back("after-destroy");  // the rest of this step still runs
    co_await eng::wait::nextFrame();
    log->push_back("never");
}

TEST_F(RoutineFixture, RoutinesStopWhenTheOwnerIsDisabledOrDestroyed) {
    host->startRoutine(forever(host));
    t.step(2);
    host->setEnabled(false);
    size_t n = host->log.size();
    t.step(3);
    EXPECT_EQ(host->log.size(), n);
    EXPECT_EQ(host->startRoutine(forever(host)), 0u) << "a disabled behaviour starts no routine";

    host->setEnabled(true);
    std::vector<std::string> log;  // outlives the host, which is freed at the end of the frame
    host->startRoutine(destroysOwner(host, &log));
    t.step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after-destroy"}));
    EXPECT_EQ(t.find("host"), nullptr);
}

eng::Routine fixedCounter(int* count) {
    for (;;) {
        co_await eng::wait::fixedStep();
        ++*count;
    }
}

TEST_F(RoutineFixture, FixedStepsFollowScaledTimeAndStopAtZero) {
    auto& c = t.world().clock();
    c.fixedDeltaTime = 0.02f;
    int count = 0;
    host->startRoutine(fixedCounter(&count));
    t.step(10, 0.05f);  // 0.5 s of game time: 25 fixed steps
    EXPECT_EQ(count, 25);
    c.timeScale = 0.0f;
    t.step(10, 0.05f);
    EXPECT_EQ(count, 25);
    c.timeScale = 1.0f;
    c.fixedDeltaTime = 0.0f;  // a zero step runs nothing, never divides by zero
    t.step(10, 0.05f);
    EXPECT_EQ(count, 25);
}

// A routine that ends gives its frame back: the next one of the same size takes it, so a ride
// that starts the same short routines again and again stops taking blocks from the heap. Two
// routines alive at once still hold frames of their own.
TEST_F(RoutineFixture, AFinishedRoutinesFrameIsTakenByTheNext) {
    host->startRoutine(frames(host));
    t.step(5, 0.01f);
    ASSERT_EQ(host->routineCount(), 0u);
    const std::size_t fresh = eng::Routine::freshFrames();
    for (int round = 0; round < 3; ++round) {
        host->startRoutine(frames(host));
        t.step(5, 0.01f);
    }
    EXPECT_EQ(eng::Routine::freshFrames(), fresh);
    host->log.clear();
    host->startRoutine(frames(host));
    host->startRoutine(frames(host));
    EXPECT_LE(eng::Routine::freshFrames(), fresh + 1);  // the second takes a free frame or a fresh one
    t.step(5, 0.01f);
    // Both ran their own three frames: neither frame was overwritten by the other.
    EXPECT_EQ(host->log.size(), 6u);
    EXPECT_EQ(host->log[0], host->log[1]);
    EXPECT_EQ(host->log[4], host->log[5]);
}

TEST(Clock, RealTimeIsCappedByTheLargestStepThenScaled) {
    eng::Clock c;
    c.maximumDeltaTime = 0.0499f;
    c.timeScale = 0.5f;
    c.advance(0.2f);
    EXPECT_FLOAT_EQ(c.unscaledDeltaTime, 0.2f);
    EXPECT_FLOAT_EQ(c.cappedDeltaTime, 0.0499f);
    EXPECT_FLOAT_EQ(c.deltaTime, 0.0499f * 0.5f);
    c.advance(-1.0f);  // a clock that goes backwards counts as no time
    EXPECT_EQ(c.unscaledDeltaTime, 0.0f);
    EXPECT_EQ(c.frameCount, 2);
}

}  // namespace

ENG_KIND(RoutineHost)
