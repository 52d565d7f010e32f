// Cancellation of every kind of frame wait: before the wait begins, while it waits (never resumed
// inside Cancel, always at the next task phase), through linked sources, and against a
// completion that lands in the same phase.
#include <string>

#include "engine/task/TaskTestSupport.h"

namespace voltrik_test {
namespace {

using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::Task;
using engine::TaskScheduler;

class TaskCancellationTest : public TaskFixture, public ::testing::WithParamInterface<WaitKind> {};

TEST_P(TaskCancellationTest, CancelDuringTheWaitEndsItAtTheNextTaskPhaseNotInsideCancel) {
    CancellationTokenSource source;
    WaitProbe probe;
    Task<> task = WaitOnce(GetParam(), source.Token(), &probe);
    if (GetParam() != WaitKind::NextFrame) {
        RunFrames(2);
        ASSERT_FALSE(task.IsDone()) << "the wait must still be waiting before the cancel";
    }
    int callsBeforeCancel = probe.calls;

    source.Cancel();
    EXPECT_FALSE(probe.canceled) << "Cancel() must not resume the coroutine itself";
    EXPECT_FALSE(task.IsDone());

    RunFrame();
    EXPECT_TRUE(probe.canceled);
    EXPECT_FALSE(probe.resumed);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(probe.calls, callsBeforeCancel) << "a cancelled loop must not step again";
    EXPECT_EQ(TaskScheduler::WaitingCount(), 0u);
}

TEST_P(TaskCancellationTest, TokenCancelledBeforeTheWaitBeginsThrowsWithoutSuspending) {
    CancellationTokenSource source;
    source.Cancel();
    WaitProbe probe;
    probe.operation->Complete();
    Task<> task = WaitOnce(GetParam(), source.Token(), &probe);
    EXPECT_TRUE(task.IsDone());
    EXPECT_TRUE(probe.canceled);
    EXPECT_EQ(probe.calls, 0) << "the step or predicate must not run for a cancelled wait";
    EXPECT_EQ(TaskScheduler::WaitingCount(), 0u);
}

TEST_P(TaskCancellationTest, CancellingAParentOfALinkedSourceCancelsTheWait) {
    CancellationTokenSource screen;
    CancellationTokenSource level;
    WaitProbe probe;
    Task<> task;
    {
        CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource(screen.Token(), level.Token());
        task = WaitOnce(GetParam(), linked.Token(), &probe);
    }  // the linked source is gone; its token in the waiting frame still follows the parents
    level.Cancel();
    RunFrame();
    EXPECT_TRUE(probe.canceled);
    EXPECT_FALSE(screen.IsCancellationRequested());
}

INSTANTIATE_TEST_SUITE_P(EveryWait, TaskCancellationTest, ::testing::ValuesIn(AllWaitKinds()),
                         [](const auto& info) { return std::string(WaitKindName(info.param)); });

Task<> DelayThenMark(double milliseconds, CancellationToken token, bool* canceled) {
    try {
        co_await engine::Delay(milliseconds, token);
    } catch (const engine::OperationCanceled&) {
        *canceled = true;
    }
}

TEST_F(TaskFixture, CancellationWinsOverACompletionDueInTheSamePhase) {
    CancellationTokenSource source;
    bool canceled = false;
    Task<> delay = DelayThenMark(100, source.Token(), &canceled);
    RunFrames(5);  // the sixth phase would end the delay
    source.Cancel();
    RunFrame();
    EXPECT_TRUE(canceled);

    WaitProbe probe;
    CancellationTokenSource other;
    Task<> load = WaitOnce(WaitKind::Operation, other.Token(), &probe);
    probe.operation->Complete();
    other.Cancel();
    RunFrame();
    EXPECT_TRUE(probe.canceled);
    EXPECT_FALSE(probe.resumed);
}

Task<> CancelOthersThenWait(CancellationTokenSource* source) {
    co_await engine::NextFrame();
    source->Cancel();
    co_await engine::NextFrame();
}

TEST_F(TaskFixture, CancelFromInsideATaskEndsTheOtherWaitsInAPhaseNotInline) {
    CancellationTokenSource source;
    WaitProbe probe;
    Task<> canceller = CancelOthersThenWait(&source);
    Task<> victim = WaitOnce(WaitKind::Delay, source.Token(), &probe);
    RunFrame();
    // The victim's wait comes after the canceller's in this phase, so it ends in this phase, in
    // the scheduler's loop rather than inside the canceller's Cancel call.
    EXPECT_TRUE(probe.canceled);
    EXPECT_FALSE(canceller.IsDone());
    RunFrame();
    EXPECT_TRUE(canceller.IsDone());
}

}  // namespace
}  // namespace voltrik_test
