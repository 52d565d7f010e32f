// The progress bar: its width from the fraction, and its animations over frames of scaled time.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/task/CancellationTokenSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestSupport.h"
#include "Voltrik/UI/ProgressBar.h"

using Voltrik::UI::ProgressBar;
using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::Task;

namespace {

// Steps a 200 unit wide bar through frames and compares its fraction and fill. SetProgress acts at
// once, while Animate returns a task that moves the fraction once per frame until it reaches the
// target, is cancelled, is replaced by a newer Animate or loses its bar. The first frame of an
// animation still shows the start value, so N frames carry N - 1 steps of 1/60 s; the expected
// values rest on this. Tests keep the task when its end matters and call Forget when only the bar
// does.
constexpr float ContainerWidth = 200.0f;

class ProgressBarTest : public engine_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::GameObject* canvas = MakeCanvas();
        engine::GameObject* frame = MakeRect(canvas, "Progress", {.sizeDelta = {ContainerWidth, 20.0f}});
        frame->AddComponent<engine::Image>();
        engine::GameObject* fill =
            MakeRect(frame, "Bar", {.anchorMin = {0.0f, 0.5f}, .anchorMax = {0.0f, 0.5f}, .sizeDelta = {0.0f, 16.0f}, .pivot = {0.0f, 0.5f}});
        fill->AddComponent<engine::Image>();
        bar = frame->AddComponent<ProgressBar>();
        bar->container = engine_test::Rect(frame);
        bar->bar = engine_test::Rect(fill);
        // The references are set after the component was added to an active object, so the fill's
        // width is brought into line by hand.
        bar->Refresh();
    }
    float Width() const { return bar->bar->Rect().z; }

    // Runs frames until `task` is done (at most `limit`), recording the fraction after each.
    std::vector<float> RunUntilDone(Task<>& task, int limit) {
        std::vector<float> shown;
        // The limit turns an animation that never ends into a failed IsDone check instead of a
        // test that hangs.
        while (!task.IsDone() && static_cast<int>(shown.size()) < limit) {
            Frame();
            shown.push_back(bar->Progress());
        }
        return shown;
    }

    ProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, ProgressSetsTheBarWidthAtOnceUnclamped) {
    struct Case {
        float progress;
        float width;
    };
    // The fraction times 200, with no clamping at either end: 1.2 gives 240 and -0.5 gives -100.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.25f, 50.0f}, Case{1.0f, 200.0f}, Case{1.2f, 240.0f}, Case{-0.5f, -100.0f}}) {
        bar->SetProgress(c.progress);
        EXPECT_FLOAT_EQ(Width(), c.width) << c.progress;
        EXPECT_FLOAT_EQ(bar->bar->sizeDelta.y, 16.0f) << "the height is left alone";
    }
}

TEST_F(ProgressBarTest, FollowsItsOwnRectangleWhenResized) {
    bar->SetProgress(0.5f);
    bar->container->sizeDelta.x = 300.0f;
    // One frame is enough to pick up the new container width, 0.5 * 300 = 150, without another
    // SetProgress.
    Frame();
    EXPECT_FLOAT_EQ(Width(), 150.0f);
}

TEST_F(ProgressBarTest, AnimationStepsLinearlyOncePerFrameAndEndsExactlyOnTarget) {
    bar->SetProgress(0.5f);
    Task<> task = bar->Animate(1.0f, 0.9f, CancellationToken::None);
    EXPECT_FLOAT_EQ(bar->Progress(), 0.5f) << "nothing moves before the first frame";
    const std::vector<float> shown = RunUntilDone(task, 200);
    ASSERT_TRUE(task.IsDone());
    // GetResult would rethrow an exception from the animation. It consumes the task, so the task
    // is not used afterwards.
    EXPECT_NO_THROW(std::move(task).GetResult());

    EXPECT_FLOAT_EQ(shown.front(), 0.5f) << "the first frame shows the start value";
    // 0.9 s at 1/60 s: the accumulated time passes 0.9 after 54 or 55 steps, depending on the
    // rounding of the sum; the target is written in that very frame.
    EXPECT_GE(shown.size(), 54u);
    EXPECT_LE(shown.size(), 55u);
    EXPECT_EQ(shown.back(), 1.0f);
    // The distance of 0.5 over 54 steps is about 0.00926 per frame. The last step is left out
    // because it lands on the target and may be shorter.
    for (std::size_t i = 1; i + 1 < shown.size(); ++i)
        EXPECT_NEAR(shown[i] - shown[i - 1], 0.5f / 54.0f, 1e-5f) << "step " << i;
    EXPECT_FLOAT_EQ(Width(), ContainerWidth);

    Frame(5);
    EXPECT_EQ(bar->Progress(), 1.0f);
}

TEST_F(ProgressBarTest, NewAnimationTakesOverFromWhereTheRunningOneGot) {
    bar->Animate(0.8f, 30.0f, CancellationToken::None).Forget();
    // 120 frames are 119 steps, 1.983 s of 30 s, so the first animation is still far from its end
    // when the second starts.
    Frame(120);
    const float reached = bar->Progress();
    EXPECT_NEAR(reached, 0.8f * (119.0f / 60.0f) / 30.0f, 1e-4f) << "about 0.053 after two seconds";

    Task<> fill = bar->Animate(1.0f, 0.9f, CancellationToken::None);
    const std::vector<float> shown = RunUntilDone(fill, 200);
    ASSERT_TRUE(fill.IsDone());
    // The new animation starts from the fraction on show, neither from 0 nor from the old target
    // of 0.8.
    EXPECT_FLOAT_EQ(shown.front(), reached);
    EXPECT_EQ(shown.back(), 1.0f);
    Frame(60);
    EXPECT_EQ(bar->Progress(), 1.0f) << "the first animation never resumes";
}

TEST_F(ProgressBarTest, AnimationEndsAndStandsStillAsTold) {
    struct Case {
        const char* name;
        float duration;
        float timeScale;
        int frames;
        float expected;
        bool done;
    };
    // At half speed, 61 frames are 60 steps of 1/120 s, half of the one second duration: 0.2 + 0.4
    // * 0.5 = 0.4. The default duration needs 16 frames, one for the start value and 15 steps of
    // 1/60 s.
    const Case cases[] = {
        {"zero duration reaches the target in the first frame", 0.0f, 1.0f, 1, 0.6f, true},
        {"the default duration of a quarter second", -1.0f, 1.0f, 16, 0.6f, true},
        {"paused time makes no progress", 1.0f, 0.0f, 30, 0.2f, false},
        {"half speed halves the progress", 1.0f, 0.5f, 61, 0.2f + 0.4f * 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->SetProgress(0.2f);
        engine::Time::timeScale = c.timeScale;
        // A negative duration only marks the case that calls the overload without one; it is not
        // passed on.
        Task<> task = c.duration < 0.0f ? bar->Animate(0.6f, CancellationToken::None)
                                        : bar->Animate(0.6f, c.duration, CancellationToken::None);
        Frame(c.frames);
        EXPECT_NEAR(bar->Progress(), c.expected, 1e-4f);
        EXPECT_EQ(task.IsDone(), c.done);
        // The time scale is global, so it goes back to 1 before the next case or test.
        engine::Time::timeScale = 1.0f;
        if (c.done) {
            // A finished animation must hold the target exactly, not just within the tolerance
            // above.
            EXPECT_EQ(bar->Progress(), 0.6f);
        }
        bar->SetProgress(0.2f);  // a test of its own: the next Animate ends this one
    }
}

TEST_F(ProgressBarTest, CancelledTokenStopsTheAnimationWhereItIsWithoutError) {
    CancellationTokenSource caller;
    Task<> task = bar->Animate(1.0f, 1.0f, caller.Token());
    // 31 frames are 30 steps, half of the one second.
    Frame(31);
    caller.Cancel();
    const float stopped = bar->Progress();
    EXPECT_NEAR(stopped, 0.5f, 1e-4f);
    // The animation gets one frame in which to notice the cancellation and end.
    Frame();
    ASSERT_TRUE(task.IsDone());
    EXPECT_NO_THROW(std::move(task).GetResult());
    Frame(30);
    EXPECT_EQ(bar->Progress(), stopped);
}

TEST_F(ProgressBarTest, AlreadyCancelledTokenEndsAtOnceAndStillStopsTheRunningAnimation) {
    bar->Animate(1.0f, 1.0f, CancellationToken::None).Forget();
    Frame(11);
    const float reached = bar->Progress();
    CancellationTokenSource caller;
    caller.Cancel();
    Task<> task = bar->Animate(0.0f, 1.0f, caller.Token());
    // No frame has run since Animate was called. Its target of 0 lies below the reached fraction,
    // so any movement by either animation would show at the end.
    EXPECT_TRUE(task.IsDone()) << "ends in its first step";
    EXPECT_NO_THROW(std::move(task).GetResult());
    Frame(30);
    EXPECT_EQ(bar->Progress(), reached);
}

TEST_F(ProgressBarTest, WithoutBarOrContainerAnimationsStillMoveTheFraction) {
    bar->bar = nullptr;
    Task<> task = bar->Animate(1.0f, 0.0f, CancellationToken::None);
    Frame();
    EXPECT_TRUE(task.IsDone());
    // The fraction lives in the component and is not read back from the fill, so it moves even
    // with no rectangle to resize.
    EXPECT_EQ(bar->Progress(), 1.0f);
}

TEST_F(ProgressBarTest, DestroyingTheBarEndsItsAnimation) {
    Task<> task = bar->Animate(1.0f, 1.0f, CancellationToken::None);
    Frame(3);
    // Only the component is destroyed, not its object. The task outlives it and must end without
    // an error; bar itself is not touched again.
    engine::Object::Destroy(bar);
    Frame(2);
    EXPECT_TRUE(task.IsDone());
    EXPECT_NO_THROW(std::move(task).GetResult());
}

}  // namespace
