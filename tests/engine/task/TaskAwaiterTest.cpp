// The frame waits: when each one ends, measured in frames of the task phase, and what it does
// with time scale, repeated phases and failures.
#include <cmath>
#include <string>
#include <vector>

#include "engine/task/TaskTestSupport.h"

namespace voltrik_test {
namespace {

using engine::AsyncOperation;
using engine::AsyncOperationPtr;
using engine::InvalidOperation;
using engine::Task;
using engine::TaskScheduler;
using engine::Time;

// ---- next frame --------------------------------------------------------------------------------

Task<> RecordFramesOfNextFrameWaits(int count, std::vector<std::int64_t>* frames) {
    for (int i = 0; i < count; ++i) {
        // Each pass suspends once, so a call with count n leaves n entries, each the number of the
        // frame in which the coroutine resumed.
        co_await engine::NextFrame();
        frames->push_back(Time::frameCount);
    }
}

class TaskNextFrameTest : public TaskFixture {};

TEST_F(TaskNextFrameTest, WaitBegunDuringUpdateResumesInTheNextFramesTaskPhase) {
    std::vector<std::int64_t> frames;
    // Beginning the frame and running its phase are separate steps here, so the task can start
    // between the two. A wait that ended at the first phase it met would record frame 1.
    Time::BeginFrame(FrameSeconds);  // frame 1; the task starts as if from Update
    Task<> task = RecordFramesOfNextFrameWaits(1, &frames);
    TaskScheduler::ResumeFrame();
    EXPECT_TRUE(frames.empty()) << "a next-frame wait must not end in the frame it began";
    RunFrame();
    EXPECT_EQ(frames, (std::vector<std::int64_t>{2}));
}

TEST_F(TaskNextFrameTest, LoopOfNextFrameWaitsAdvancesOneFrameAtATimeEvenWhenThePhaseRunsTwice) {
    std::vector<std::int64_t> frames;
    Task<> task = RecordFramesOfNextFrameWaits(3, &frames);
    for (int i = 0; i < 3; ++i) {
        RunFrame();
        // The extra phase carries the same frame number. A wait that counted phases instead of
        // frames would end here too, and the log would read 1, 1, 2.
        TaskScheduler::ResumeFrame();
    }
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_TRUE(task.IsDone());
}

// ---- delay -------------------------------------------------------------------------------------

struct DelayCase {
    const char* name;
    double milliseconds;
    // Unscaled length of each simulated frame; timeScale is applied on top of it.
    float frameSeconds;
    float timeScale;
    int expectedFrames;  // task phases until the delay ends; 0: it does not suspend at all
};

Task<> WaitDelay(double milliseconds) { co_await engine::Delay(milliseconds); }

class TaskDelayTest : public TaskFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(TaskDelayTest, DelayEndsAtTheFirstPhaseWhoseScaledElapsedTimeReachesIt) {
    const DelayCase& c = GetParam();
    // A delay that compared its length with the total time instead of the time since its own start
    // would end too early after these seven frames.
    RunFrames(7, c.frameSeconds);  // start away from time zero
    Time::timeScale = c.timeScale;
    Task<> task = WaitDelay(c.milliseconds);
    int frames = 0;
    // The cap turns a delay that never ends into a failed expectation instead of a hung test. A
    // delay that doesn't suspend is done before the loop, so the count stays 0.
    while (!task.IsDone() && frames < 10'000) {
        RunFrame(c.frameSeconds);
        ++frames;
    }
    EXPECT_EQ(frames, c.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Timings, TaskDelayTest,
    ::testing::Values(DelayCase{"HundredMsAt60Fps", 100, 1.0f / 60.0f, 1.0f, 6},
                      DelayCase{"BetweenFramesRoundsUp", 110, 1.0f / 60.0f, 1.0f, 7},
                      DelayCase{"HalfSecondAt50FpsDespiteFloatSums", 500, 0.02f, 1.0f, 25},
                      DelayCase{"ShorterThanAFrame", 5, 1.0f / 60.0f, 1.0f, 1},
                      DelayCase{"DoubleSpeedHalvesTheFrames", 100, 1.0f / 60.0f, 2.0f, 3},
                      DelayCase{"HalfSpeedDoublesTheFrames", 100, 1.0f / 60.0f, 0.5f, 12},
                      DelayCase{"ZeroDoesNotSuspend", 0, 1.0f / 60.0f, 1.0f, 0},
                      DelayCase{"NegativeDoesNotSuspend", -20, 1.0f / 60.0f, 1.0f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskFixture, DelayStandsStillWhileTimeScaleIsZeroAndResumesAfterItIsOneAgain) {
    Task<> task = WaitDelay(100);
    RunFrames(3);  // 50 ms of the 100
    Time::timeScale = 0.0f;
    // At 60 fps these 600 frames are ten seconds of unscaled time, a hundred times the whole
    // delay.
    RunFrames(600);
    EXPECT_FALSE(task.IsDone()) << "ten paused seconds must not count";
    Time::timeScale = 1.0f;
    // The 50 ms from before the pause still count. Two more frames bring the total to about 83 ms,
    // and the third reaches 100.
    RunFrames(2);
    EXPECT_FALSE(task.IsDone());
    RunFrame();
    EXPECT_TRUE(task.IsDone());
}

// ---- every frame -------------------------------------------------------------------------------

struct ProgressBar {
    // Starts outside the 0 to 1 range that a step can write, so a value of 0 proves that a step
    // has run.
    float fillAmount = -1.0f;
    std::vector<float> shown;
};

// The way the game's screens animate a bar: one step per frame, driven by the elapsed time.
Task<> FillBar(ProgressBar* bar, float seconds) {
    // The closure is a local of the coroutine, so it lives in the coroutine's frame for as long as
    // the wait lasts. The bar is held by plain pointer and must outlive the task.
    auto fill = [bar, seconds](float elapsed) {
        // The last frame can overshoot the duration: 0.11 s elapsed of 0.1 s would give 1.1
        // without the clamp.
        bar->fillAmount = std::fmin(elapsed / seconds, 1.0f);
        bar->shown.push_back(bar->fillAmount);
        // The value is written before this test, so the step that ends the loop has already shown
        // the full bar.
        return elapsed < seconds;
    };
    co_await engine::EveryFrame(fill);
}

class TaskEveryFrameTest : public TaskFixture {};

TEST_F(TaskEveryFrameTest, ProgressAnimationStepsOncePerFrameFromZeroToFull) {
    constexpr float Step = 1.0f / 64.0f;  // exact in binary, so the elapsed times are exact
    RunFrames(3, Step);
    ProgressBar bar;
    // With a duration of four steps, each frame adds exactly a quarter to the fill.
    Task<> task = FillBar(&bar, 4 * Step);
    EXPECT_EQ(bar.shown, (std::vector<float>{0.0f})) << "the first step runs when the await begins";

    for (int i = 0; i < 3; ++i) {
        RunFrame(Step);
        TaskScheduler::ResumeFrame();  // a second phase in one frame must not step again
    }
    EXPECT_FALSE(task.IsDone());
    // Elapsed time now equals the duration exactly, so the strict comparison in the step returns
    // false and the loop ends.
    RunFrame(Step);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(bar.shown, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(TaskEveryFrameTest, LoopFreezesWithScaledTimeButStillStepsEveryFrame) {
    ProgressBar bar;
    Task<> task = FillBar(&bar, 0.1f);
    Time::timeScale = 0.0f;
    RunFrames(5);
    // One step when the await began plus one in each of the five frames. Elapsed time stays at 0,
    // so the fill does too.
    EXPECT_EQ(bar.shown.size(), 6u);
    EXPECT_EQ(bar.fillAmount, 0.0f);
    EXPECT_FALSE(task.IsDone());
}

Task<> CountDown(int* remaining, int* steps) {
    // This step takes no argument, unlike the one in FillBar; EveryFrame accepts both forms.
    auto step = [remaining, steps] {
        ++*steps;
        // Decrements before comparing, so a start value of 3 returns true, true, false and gives
        // three steps: one when the await begins and two in later frames.
        return --*remaining > 0;
    };
    co_await engine::EveryFrame(step);
}

TEST_F(TaskEveryFrameTest, StepWithoutElapsedTimeRunsUntilItReturnsFalse) {
    int remaining = 3;
    int steps = 0;
    Task<> task = CountDown(&remaining, &steps);
    RunFrames(1);
    EXPECT_FALSE(task.IsDone());
    RunFrames(1);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(steps, 3);

    // The first task is done and no longer uses the counters, so they can serve again. From 1 the
    // first step reaches 0 and returns false at once.
    remaining = 1;
    steps = 0;
    Task<> immediate = CountDown(&remaining, &steps);
    EXPECT_TRUE(immediate.IsDone()) << "a loop whose first step ends it does not suspend";
}

Task<std::string> StepThatFails(int failOnStep) {
    int steps = 0;
    auto step = [&steps, failOnStep] {
        // The count goes up before the throw, so it includes the failing step. The test reads it
        // back as the "3" before the message.
        if (++steps == failOnStep) throw InvalidOperation("The bar lost its image.");
        return true;
    };
    try {
        co_await engine::EveryFrame(step);
    } catch (const InvalidOperation& e) {
        co_return std::to_string(steps) + ": " + e.what();
    }
    co_return "no exception";
}

TEST_F(TaskEveryFrameTest, ExceptionFromTheStepComesOutOfTheAwait) {
    Task<std::string> task = StepThatFails(3);
    // The first step ran during the call, so the second of these frames runs step 3, which throws.
    RunFrames(2);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(std::move(task).GetResult(), "3: The bar lost its image.");
    // A step that throws must take its wait out of the scheduler, just as one that returns false
    // does.
    EXPECT_EQ(TaskScheduler::WaitingCount(), 0u);
}

// ---- wait until --------------------------------------------------------------------------------

Task<> WaitForFlag(const bool* flag, int* checks, std::int64_t* resumedAt) {
    auto raised = [flag, checks] {
        ++*checks;
        return *flag;
    };
    co_await engine::WaitUntil(raised);
    *resumedAt = Time::frameCount;
}

class TaskWaitUntilTest : public TaskFixture {};

TEST_F(TaskWaitUntilTest, ResumesInTheTaskPhaseOfTheFrameThePredicateBecomesTrue) {
    bool flag = false;
    int checks = 0;
    std::int64_t resumedAt = -1;
    Task<> task = WaitForFlag(&flag, &checks, &resumedAt);
    RunFrames(3);
    // The repeated phase in frame 3 must not check the predicate again; otherwise the count would
    // be 5 instead of 4.
    TaskScheduler::ResumeFrame();
    EXPECT_EQ(checks, 4) << "checked when the await begins, then once per frame";

    Time::BeginFrame(FrameSeconds);
    flag = true;  // set during Update of frame 4
    TaskScheduler::ResumeFrame();
    EXPECT_EQ(resumedAt, 4);
    EXPECT_EQ(checks, 5);
}

TEST_F(TaskWaitUntilTest, TruePredicateDoesNotSuspend) {
    bool flag = true;
    int checks = 0;
    std::int64_t resumedAt = -1;
    Task<> task = WaitForFlag(&flag, &checks, &resumedAt);
    EXPECT_TRUE(task.IsDone());
    // The single check is the one made when the await begins.
    EXPECT_EQ(checks, 1);
}

// ---- async operations --------------------------------------------------------------------------

struct OperationOutcome {
    std::int64_t resumedAt = -1;
    std::string error;
};

// The pointer is taken by value, so the coroutine's frame keeps its own copy during the wait.
Task<> WaitForLoad(AsyncOperationPtr operation, OperationOutcome* outcome) {
    try {
        co_await engine::WaitForOperation(operation);
        outcome->resumedAt = Time::frameCount;
    } catch (const InvalidOperation& e) {
        // The failure path records the frame as well, so the test can check that errors arrive at
        // the same moment as successes would.
        outcome->resumedAt = Time::frameCount;
        outcome->error = e.what();
    }
}

struct OperationCase {
    const char* name;
    int completeInFrame;  // 0: before the await begins
    const char* error;    // empty: success
};

class TaskOperationTest : public TaskFixture, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(TaskOperationTest, ResumesInTheTaskPhaseAfterTheOperationCompleted) {
    const OperationCase& c = GetParam();
    auto operation = std::make_shared<AsyncOperation>();
    if (c.completeInFrame == 0) operation->Complete(c.error);
    OperationOutcome outcome;
    Task<> task = WaitForLoad(operation, &outcome);
    // The bound of five frames makes a missed completion fail at the assertion below instead of
    // looping forever. An operation completed beforehand leaves the task done, so no frame begins.
    for (int frame = 1; frame <= 5 && !task.IsDone(); ++frame) {
        Time::BeginFrame(FrameSeconds);
        if (frame == c.completeInFrame) operation->Complete(c.error);  // the engine completes it before the task phase
        TaskScheduler::ResumeFrame();
    }
    ASSERT_TRUE(task.IsDone());
    // For the cases completed beforehand this expects 0, the frame count before the first
    // BeginFrame.
    EXPECT_EQ(outcome.resumedAt, c.completeInFrame);
    EXPECT_EQ(outcome.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, TaskOperationTest,
                         ::testing::Values(OperationCase{"AlreadyDone", 0, ""},
                                           OperationCase{"AlreadyFailed", 0, "Scene 'Level2' couldn't be loaded."},
                                           OperationCase{"CompletesLater", 3, ""},
                                           OperationCase{"FailsLater", 2, "Scene 'Level2' couldn't be loaded."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskFixture, WaitingForANullOperationFailsClearly) {
    OperationOutcome outcome;
    // The error is raised by the await itself and caught inside WaitForLoad, so the task is done
    // without a frame having run.
    Task<> task = WaitForLoad(nullptr, &outcome);
    EXPECT_TRUE(task.IsDone());
    EXPECT_NE(outcome.error.find("null operation"), std::string::npos) << outcome.error;
}

}  // namespace
}  // namespace voltrik_test
