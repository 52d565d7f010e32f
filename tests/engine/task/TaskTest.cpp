// Task<T>: eager start, values and exceptions through await chains, ownership (awaiting consumes,
// destroying abandons, Forget frees itself and logs failures), debug names, and a task that
// outlives the object that started it.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/task/TaskTestSupport.h"

namespace voltrik_test {
namespace {

using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::InvalidOperation;
using engine::Task;
using engine::TaskScheduler;

// ---- eager start -------------------------------------------------------------------------------

Task<> LoggedInner(std::vector<std::string>* log) {
    log->push_back("inner start");
    co_await engine::NextFrame();
    log->push_back("inner end");
}

Task<> LoggedOuter(std::vector<std::string>* log) {
    log->push_back("outer start");
    // The call runs the inner body up to its first wait before it returns, which is why "inner
    // start" precedes "inner returned" in the log.
    Task<> inner = LoggedInner(log);
    log->push_back("inner returned");
    // Awaiting takes the task over, hence the move. The inner task is still waiting at this point,
    // so the outer one suspends here.
    co_await std::move(inner);
    log->push_back("outer end");
}

class TaskStartTest : public TaskFixture {};

TEST_F(TaskStartTest, CallRunsSynchronouslyUpToTheFirstWaitAndTheRestInTheNextTaskPhase) {
    std::vector<std::string> log;
    Task<> task = LoggedOuter(&log);

    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner returned"}));
    EXPECT_FALSE(task.IsDone());

    RunFrame();
    // The inner task's end hands control straight to the outer one within the same phase.
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner returned", "inner end", "outer end"}));
    EXPECT_TRUE(task.IsDone());
}

Task<int> Immediate(int value) { co_return value; }

Task<int> SumOfImmediates(int a, int b) {
    // The awaited task has finished before the await looks at it, so the coroutine carries on
    // without suspending and no wait reaches the scheduler.
    int first = co_await Immediate(a);
    int second = co_await Immediate(b);
    co_return first + second;
}

TEST_F(TaskStartTest, TaskWithoutWaitsIsDoneWhenTheCallReturns) {
    Task<int> task = SumOfImmediates(2, 40);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(std::move(task).GetResult(), 42);
    EXPECT_EQ(TaskScheduler::WaitingCount(), 0u);
}

TEST_F(TaskStartTest, ResultOfAnUnfinishedTaskCannotBeTaken) {
    std::vector<std::string> log;
    Task<> unfinished = LoggedInner(&log);
    // Taking the result neither blocks nor runs frames until the task is done; it fails at once.
    EXPECT_THROW(std::move(unfinished).GetResult(), InvalidOperation);
}

// ---- values through chains ---------------------------------------------------------------------

Task<std::unique_ptr<int>> MakeBoxAfterAFrame(int value) {
    co_await engine::NextFrame();
    co_return std::make_unique<int>(value);
}

Task<std::unique_ptr<int>> DoubleBox(int value) {
    std::unique_ptr<int> box = co_await MakeBoxAfterAFrame(value);
    *box *= 2;
    // A local named in co_return is moved out implicitly, so a type that can't be copied works
    // here.
    co_return box;
}

Task<int> UnboxTwiceDoubled(int value) {
    std::unique_ptr<int> first = co_await DoubleBox(value);
    // The first box holds 10 when the value starts at 5, so the second call doubles 10 to 20.
    std::unique_ptr<int> second = co_await DoubleBox(*first);
    co_return *second;
}

class TaskValueTest : public TaskFixture {};

TEST_F(TaskValueTest, MoveOnlyValuesTravelUpAChainOfAwaits) {
    Task<int> task = UnboxTwiceDoubled(5);
    // This frame ends the first wait, and the chain continues in the same phase up to the second
    // box's wait. That one began inside the phase and needs another frame.
    RunFrame();
    EXPECT_FALSE(task.IsDone());
    RunFrame();
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(std::move(task).GetResult(), 20);
}

// Stack addresses recorded by the coroutines for the test to compare. They are kept as integers
// because ordering unrelated pointers is unspecified.
std::uintptr_t leafFrameAddress = 0;
std::uintptr_t rootFrameAddress = 0;

Task<int> ChainLevel(int depth) {
    if (depth == 0) {
        co_await engine::NextFrame();
        // Read after the wait, when the scheduler has resumed the leaf. The builtin gives the
        // address on the native stack, not that of the coroutine's own frame.
        leafFrameAddress = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        co_return 1;
    }
    // On the way down each level starts the next with an ordinary nested call; the stack depth
    // measured by the test is that of the way back up.
    int below = co_await ChainLevel(depth - 1);
    // The leaf returns 1 and each level above adds 1, so a depth of 1000 gives 1001.
    co_return below + 1;
}

Task<int> ChainRoot(int depth) {
    int total = co_await ChainLevel(depth);
    // Runs once the whole chain has handed its result up, still within the phase that resumed the
    // leaf.
    rootFrameAddress = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    co_return total;
}

TEST_F(TaskValueTest, LongChainUnwindsThroughTailCallsWithoutGrowingTheStack) {
    constexpr int Depth = 1000;
    Task<int> task = ChainRoot(Depth);
    RunFrame();
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(std::move(task).GetResult(), Depth + 1);
#if !defined(__SANITIZE_ADDRESS__)
    // Each level handing control to its awaiter by a real tail call leaves the root running at
    // the leaf's stack depth; nested resumes would add a stack frame per level. ASan builds do
    // not turn symmetric transfer into tail calls, so only they skip this check.
    std::uintptr_t growth = leafFrameAddress > rootFrameAddress ? leafFrameAddress - rootFrameAddress
                                                                : rootFrameAddress - leafFrameAddress;
    // The limit of 16 KiB comes to about 16 bytes a level at this depth, too little for a nested
    // resume at each one.
    EXPECT_LT(growth, 16u * 1024u) << "a chain of " << Depth << " awaits grew the stack by " << growth << " bytes";
#endif
}

Task<> AwaitTwice(std::string* error) {
    Task<int> task = Immediate(1);
    // The move leaves the first variable empty, while the finished task can still be awaited
    // through the second.
    Task<int> moved = std::move(task);
    co_await std::move(moved);
    try {
        // Awaits the emptied variable on purpose. The error comes out of the await as an
        // exception, so an ordinary catch block handles it.
        co_await std::move(task);
    } catch (const InvalidOperation& e) {
        *error = e.what();
    }
}

TEST_F(TaskValueTest, AwaitingAnEmptyTaskThrowsInsteadOfCrashing) {
    std::string error;
    Task<> task = AwaitTwice(&error);
    EXPECT_TRUE(task.IsDone());
    EXPECT_NE(error.find("empty Task"), std::string::npos) << error;
}

// ---- exceptions through chains -----------------------------------------------------------------

struct ChainFailure {
    const char* name;
    // False makes the exception arise during the call itself, while the chain is still being
    // built; true makes it arise in a task phase, with each level suspended.
    bool waitBeforeThrowing;
    // Number of FailingLevel awaits between the topmost level and the one that throws, so the
    // chain has depth + 1 frames.
    int depth;
};

struct ChainRecord {
    int continuedAfterAwait = 0;
    int framesDestroyed = 0;
};

class CountOnExit {
public:
    explicit CountOnExit(int* count) : count_(count) {}
    // A copy would count the same scope twice.
    CountOnExit(const CountOnExit&) = delete;
    CountOnExit& operator=(const CountOnExit&) = delete;
    // Runs whether the coroutine returns, fails or is destroyed while suspended, so one counter
    // covers each of these ways out.
    ~CountOnExit() { ++*count_; }

private:
    int* count_;
};

Task<int> FailingLevel(int depth, bool waitBeforeThrowing, ChainRecord* record) {
    CountOnExit exit(&record->framesDestroyed);
    if (depth == 0) {
        if (waitBeforeThrowing) co_await engine::NextFrame();
        // The exception doesn't leave the call to this coroutine. The returned task stores it, and
        // awaiting that task or taking its result throws it again.
        throw InvalidOperation("The level data is corrupt.");
    }
    int value = co_await FailingLevel(depth - 1, waitBeforeThrowing, record);
    // Reached only if the await delivered a value, which makes this the count of levels that
    // wrongly went on after a failure.
    ++record->continuedAfterAwait;
    co_return value;
}

Task<std::string> CatchAtTheTop(int depth, bool waitBeforeThrowing, ChainRecord* record) {
    try {
        int value = co_await FailingLevel(depth, waitBeforeThrowing, record);
        co_return "no exception, got " + std::to_string(value);
    } catch (const InvalidOperation& e) {
        co_return std::string(e.TypeName()) + ": " + e.what();
    }
}

class TaskExceptionTest : public TaskFixture, public ::testing::WithParamInterface<ChainFailure> {};

TEST_P(TaskExceptionTest, ExceptionReachesTheOutermostAwaitWithItsTypeAndMessage) {
    const ChainFailure& c = GetParam();
    ChainRecord record;
    // With no wait before the throw, the whole chain has failed and been caught by the time this
    // call returns, so only the other cases need a frame.
    Task<std::string> task = CatchAtTheTop(c.depth, c.waitBeforeThrowing, &record);
    if (c.waitBeforeThrowing) {
        EXPECT_FALSE(task.IsDone());
        RunFrame();
    }
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(std::move(task).GetResult(), "System.InvalidOperationException: The level data is corrupt.");
    EXPECT_EQ(record.continuedAfterAwait, 0) << "code after a failed await must not run";
    // Depth 3 means levels 3, 2, 1 and 0, hence 4 frames. CatchAtTheTop has no counter and isn't
    // included.
    EXPECT_EQ(record.framesDestroyed, c.depth + 1) << "every frame of the chain is freed on the way up";
}

INSTANTIATE_TEST_SUITE_P(Chains, TaskExceptionTest,
                         ::testing::Values(ChainFailure{"ThrownBeforeAnyWait", false, 3},
                                           ChainFailure{"ThrownAfterAWait", true, 3},
                                           ChainFailure{"DeepChainAfterAWait", true, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskFixture, GetResultRethrowsTheFailureOfAFinishedTask) {
    ChainRecord record;
    // The failure happens inside this call, which still returns normally with a finished task; the
    // exception waits there until GetResult.
    Task<int> task = FailingLevel(2, false, &record);
    ASSERT_TRUE(task.IsDone());
    EXPECT_THROW(std::move(task).GetResult(), InvalidOperation);
}

// ---- destroying an unfinished task -------------------------------------------------------------

class TaskAbandonTest : public TaskFixture, public ::testing::WithParamInterface<WaitKind> {};

TEST_P(TaskAbandonTest, DestroyingAWaitingTaskFreesItsFrameAndRemovesItsWait) {
    WaitProbe probe;
    {
        Task<> task = WaitOnce(GetParam(), {}, &probe);
        ASSERT_TRUE(probe.started);
        // Confirms that the wait is registered, so the zero after the scope shows a removal and
        // not a wait that never existed.
        ASSERT_EQ(TaskScheduler::WaitingCount(), 1u);
    }
    EXPECT_TRUE(probe.localsDestroyed);
    EXPECT_EQ(TaskScheduler::WaitingCount(), 0u);
    // Matters for the operation wait: completing it after the frame is gone must not lead back to
    // the destroyed coroutine.
    probe.operation->Complete();
    RunFrames(3);
    EXPECT_FALSE(probe.resumed);
    // Abandoning a task is not a cancellation: its locals are destroyed, but no exception passes
    // through its handlers.
    EXPECT_FALSE(probe.canceled);
}

INSTANTIATE_TEST_SUITE_P(EveryWait, TaskAbandonTest, ::testing::ValuesIn(AllWaitKinds()),
                         [](const auto& info) { return std::string(WaitKindName(info.param)); });

Task<> AwaitNested(int depth, bool* innermostDestroyed, int* framesDestroyed) {
    CountOnExit exit(framesDestroyed);
    if (depth == 0) {
        ScopeProbe scope(innermostDestroyed);
        // A minute is far longer than the test runs, so the chain stays suspended until it is
        // destroyed.
        co_await engine::Delay(60'000);
        co_return;
    }
    // The awaited task is a temporary kept in this coroutine's frame during the await, so
    // destroying this frame destroys the next level, and so on down to the innermost.
    co_await AwaitNested(depth - 1, innermostDestroyed, framesDestroyed);
}

TEST_F(TaskFixture, DestroyingTheOuterTaskDestroysEveryTaskItAwaits) {
    bool innermostDestroyed = false;
    int framesDestroyed = 0;
    Task<> task = AwaitNested(3, &innermostDestroyed, &framesDestroyed);
    RunFrames(2);
    task = Task<>();
    EXPECT_TRUE(innermostDestroyed);
    // Depth 3 gives levels 3, 2, 1 and 0, each with its own counter object.
    EXPECT_EQ(framesDestroyed, 4);
    EXPECT_EQ(TaskScheduler::WaitingCount(), 0u);
    RunFrames(2);
}

// ---- Forget ------------------------------------------------------------------------------------

enum class Failure { None, Engine, Standard, Canceled };

struct ForgetCase {
    const char* name;
    Failure failure;
    // False makes the task finish before Forget is called, so Forget itself has to deal with a
    // result that is already there.
    bool waitFirst;
    const char* expectedLog;  // null: no record at all
};

Task<> FailAfterOptionalWait(Failure failure, bool waitFirst, bool* localsDestroyed) {
    ScopeProbe scope(localsDestroyed);
    // Decides who sees the end of the task: with the wait it comes in a later phase, after Forget
    // has let go of the task.
    if (waitFirst) co_await engine::NextFrame();
    switch (failure) {
        case Failure::None: break;
        case Failure::Engine: throw InvalidOperation("The spawner has no template.");
        case Failure::Standard: throw std::runtime_error("disk full");
        case Failure::Canceled: throw engine::OperationCanceled(CancellationToken::CanceledMessage);
    }
}

class TaskForgetTest : public TaskFixture, public ::testing::WithParamInterface<ForgetCase> {};

TEST_P(TaskForgetTest, ForgottenTaskFreesItselfAndLogsOnlyRealFailures) {
    const ForgetCase& c = GetParam();
    // Created before the task starts, because the cases without a wait fail before the next frame.
    LogRecorder recorder;
    bool localsDestroyed = false;
    FailAfterOptionalWait(c.failure, c.waitFirst, &localsDestroyed).Forget();
    RunFrame();

    EXPECT_TRUE(localsDestroyed) << "the forgotten frame must free itself when it finishes";
    EXPECT_EQ(TaskScheduler::WaitingCount(), 0u);
    if (c.expectedLog) {
        // Stops here unless there is exactly one record, as the following lines read the first
        // one.
        ASSERT_EQ(recorder.records.size(), 1u);
        EXPECT_EQ(recorder.records[0].type, engine::LogType::Exception);
        EXPECT_EQ(recorder.records[0].text, c.expectedLog);
    } else {
        // The streamed text is evaluated only when the expectation fails, and then the list has a
        // first record to read.
        EXPECT_TRUE(recorder.records.empty()) << recorder.records[0].text;
    }
}

// An engine exception is logged under its own type name and a standard one under
// "System.Exception". Cancellation leaves no record, whether it comes before or after Forget.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, TaskForgetTest,
    ::testing::Values(ForgetCase{"SucceedsAfterAWait", Failure::None, true, nullptr},
                      ForgetCase{"EngineFailureAfterAWait", Failure::Engine, true,
                                 "System.InvalidOperationException: The spawner has no template."},
                      ForgetCase{"EngineFailureBeforeForget", Failure::Engine, false,
                                 "System.InvalidOperationException: The spawner has no template."},
                      ForgetCase{"StandardFailureAfterAWait", Failure::Standard, true, "System.Exception: disk full"},
                      ForgetCase{"CanceledAfterAWait", Failure::Canceled, true, nullptr},
                      ForgetCase{"CanceledBeforeForget", Failure::Canceled, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskFixture, ForgottenTaskCancelledThroughItsTokenIsNotLogged) {
    LogRecorder recorder;
    CancellationTokenSource source;
    WaitProbe probe;
    // Let the cancellation escape the task instead of catching it in WaitOnce.
    auto escape = [](CancellationToken token, bool* destroyed) -> Task<> {
        ScopeProbe scope(destroyed);
        co_await engine::Delay(60'000, token);
    };
    // Token and flag go in as parameters, which the coroutine copies into its frame. Captures
    // would stay in the lambda object instead and not travel with the forgotten task.
    escape(source.Token(), &probe.localsDestroyed).Forget();
    RunFrame();
    source.Cancel();
    // The cancellation reaches the waiting coroutine in this phase, not inside Cancel, so the
    // frame is freed only now.
    RunFrame();
    EXPECT_TRUE(probe.localsDestroyed);
    EXPECT_TRUE(recorder.records.empty());
}

// ---- names -------------------------------------------------------------------------------------

Task<> FadeIn() { co_await engine::Delay(500); }

Task<> LevelIntro() {
    Task<> fade = FadeIn();
    // The name is set after the task has started and is already waiting, so the description has to
    // look it up when asked, not when the wait begins.
    fade.SetName("FadeIn");
    co_await std::move(fade);
    co_await engine::NextFrame();
}

TEST_F(TaskFixture, WaitsAreListedWithTheNamesOfTheirTaskChain) {
    Task<> intro = LevelIntro().WithName("LevelIntro");
    Task<> anonymous = FadeIn();
    EXPECT_EQ(intro.Name(), "LevelIntro");
    // Each entry lists the chain from the outermost task to the one that waits, followed by the
    // kind of wait. A task without a name gets a placeholder.
    EXPECT_EQ(TaskScheduler::DescribeWaits(),
              (std::vector<std::string>{"LevelIntro > FadeIn: Delay", "unnamed task: Delay"}));
    // Thirty frames at 60 fps make up the 500 ms. Both delays end in the last phase, and
    // LevelIntro goes straight on to its next-frame wait, which began inside that phase and so is
    // still listed.
    RunFrames(30);
    EXPECT_EQ(TaskScheduler::DescribeWaits(), (std::vector<std::string>{"LevelIntro: NextFrame"}));
}

// ---- a task that outlives its starter ----------------------------------------------------------

// Blinks while it exists. The coroutine is static and holds the blinker only weakly: after every
// wait it checks whether the blinker still exists before touching it.
class Blinker : public std::enable_shared_from_this<Blinker> {
public:
    // The blinker must already be owned by a shared_ptr. Otherwise the weak pointer is empty, and
    // the task would end after its first wait without a blink.
    void StartBlinking(bool* taskEnded) { Blink(weak_from_this(), taskEnded).Forget(); }
    int blinks = 0;

private:
    static Task<> Blink(std::weak_ptr<Blinker> weak, bool* taskEnded) {
        ScopeProbe ended(taskEnded);
        for (;;) {
            co_await engine::Delay(100);
            // The strong reference lasts only to the end of this pass. Held across the next wait,
            // it would keep the blinker alive and the loop would never end.
            std::shared_ptr<Blinker> self = weak.lock();
            if (!self) co_return;
            ++self->blinks;
        }
    }
};

TEST_F(TaskFixture, TaskThatOutlivesItsStarterSeesItGoneAfterTheWait) {
    bool taskEnded = false;
    auto blinker = std::make_shared<Blinker>();
    blinker->StartBlinking(&taskEnded);
    // A delay of 100 ms takes 6 frames, so the blinks come in frames 6 and 12, and the third delay
    // is under way.
    RunFrames(13);  // 216 ms
    EXPECT_EQ(blinker->blinks, 2);

    blinker.reset();
    // The task isn't told that the blinker is gone; it finds out only when its current delay ends.
    EXPECT_FALSE(taskEnded);
    // The third delay ends in frame 18, within these six frames; the lock then fails and the
    // coroutine returns.
    RunFrames(6);
    EXPECT_TRUE(taskEnded);
    EXPECT_EQ(TaskScheduler::WaitingCount(), 0u);
}

}  // namespace
}  // namespace voltrik_test
