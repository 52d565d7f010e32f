// Time: frame clocks and the fixed-step accumulator, driven directly through BeginFrame.
#include <gtest/gtest.h>

#include "engine/core/Time.h"

namespace engine_test {
namespace {

using engine::Time;

class TimeTest : public ::testing::Test {
protected:
    // Time keeps its state in statics, so it is reset on both sides of a test: values such as
    // timeScale must not leak in or out.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
};

TEST_F(TimeTest, ClocksAdvanceScaledAndUnscaled) {
    EXPECT_EQ(Time::BeginFrame(0.01f), 0);
    EXPECT_EQ(Time::frameCount, 1);
    Time::timeScale = 0.5f;
    Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);
    // The first frame ran at full scale and the second at half: 0.01 + 0.1 * 0.5 = 0.06, while the
    // unscaled clock reads 0.01 + 0.1 = 0.11.
    EXPECT_NEAR(Time::time, 0.06, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 0.11, 1e-6);
    EXPECT_EQ(Time::frameCount, 2);

    Time::BeginFrame(-1.0f);  // a clock that went backwards counts as no time
    EXPECT_EQ(Time::deltaTime, 0.0f);
    EXPECT_NEAR(Time::unscaledTime, 0.11, 1e-6);
}

TEST_F(TimeTest, AccumulatorCarriesTheRemainderBetweenFrames) {
    // 0.03 s frames against 0.02 s steps: 1, 2, 1, 2, ... with the remainder carried over.
    const int expected[] = {1, 2, 1, 2, 1, 2};
    int total = 0;
    // The first 0.03 gives one step and leaves 0.01; the next makes 0.04, which is two steps with
    // nothing left.
    for (int steps : expected) {
        const int got = Time::BeginFrame(0.03f);
        EXPECT_EQ(got, steps);
        total += got;
    }
    EXPECT_EQ(total, 9);
    EXPECT_NEAR(Time::fixedAccumulator, 0.0f, 1e-5f);
}

TEST_F(TimeTest, LongStallRunsAtMostTheCapAndDropsTheBacklog) {
    // One second holds 50 steps of 0.02, but the default cap lets only 8 run.
    EXPECT_EQ(Time::BeginFrame(1.0f), 8);
    EXPECT_LT(Time::fixedAccumulator, Time::fixedDeltaTime);
    EXPECT_EQ(Time::BeginFrame(0.02f), 1) << "the stall does not spill into later frames";
    EXPECT_EQ(Time::BeginFrame(1.0f, 3), 3);
}

TEST_F(TimeTest, FixedStepLengthCanChange) {
    Time::fixedDeltaTime = 0.01f;
    EXPECT_EQ(Time::BeginFrame(0.05f), 5);
    Time::Reset();
    // Reset restores the default step as well as the clocks.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
    EXPECT_EQ(Time::frameCount, 0);
}

}  // namespace
}  // namespace engine_test
