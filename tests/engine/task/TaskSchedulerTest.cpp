// The task phase itself: order of resumption, waits that end or begin while the phase runs,
// frames destroyed mid-phase, calls from inside tasks, and Reset.
#include <string>
#include <vector>

#include "engine/task/TaskTestSupport.h"

namespace voltrik_test {
namespace {

using engine::CancellationToken;
using engine::InvalidOperation;
using engine::Task;
using engine::TaskScheduler;

class TaskSchedulerTest : public TaskFixture {};

// The name is taken by value because the coroutine outlives the call expression. A reference would
// dangle after the first suspension, since the callers pass temporaries made from literals.
Task<> LogEachFrame(std::string name, int frames, std::vector<std::string>* log) {
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame();
        log->push_back(name);
    }
}

TEST_F(TaskSchedulerTest, WaitsEndInTheOrderTheyBegan) {
    std::vector<std::string> log;
    Task<> a = LogEachFrame("a", 2, &log);
    Task<> b = LogEachFrame("b", 2, &log);
    Task<> c = LogEachFrame("c", 2, &log);
    RunFrames(2);
    // Each resumed task begins its next wait during the phase, in the same order, so the second
    // frame repeats the sequence of the first.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
}

// ---- frames destroyed while the phase runs -----------------------------------------------------

struct Victim {
    Task<> task;
    WaitProbe probe;
};

Task<> DestroyVictimOnResume(Victim* victim, bool* ran) {
    co_await engine::NextFrame();
    *ran = true;
    // Assigning an empty Task destroys the unfinished coroutine it held, along with its locals and
    // its wait, while the scheduler is still in the middle of its phase.
    victim->task = Task<>();
}

struct MidPhaseCase {
    const char* name;
    bool victimWaitsFirst;  // true: already checked this phase when it dies; false: not yet checked
    WaitKind victimWait;
};

class TaskSchedulerMidPhaseTest : public TaskFixture, public ::testing::WithParamInterface<MidPhaseCase> {};

TEST_P(TaskSchedulerMidPhaseTest, TaskDestroyedByAnotherDuringThePhaseIsNeverResumed) {
    const MidPhaseCase& c = GetParam();
    Victim victim;
    bool killerRan = false;
    // Declared empty so that either task can begin its wait first. Waits are handled in the order
    // they began, and this order decides whether the victim has been checked when it dies.
    Task<> killer;
    if (c.victimWaitsFirst) victim.task = WaitOnce(c.victimWait, {}, &victim.probe);
    killer = DestroyVictimOnResume(&victim, &killerRan);
    if (!c.victimWaitsFirst) victim.task = WaitOnce(c.victimWait, {}, &victim.probe);

    RunFrame();
    EXPECT_TRUE(killerRan);
    EXPECT_TRUE(victim.probe.localsDestroyed);
    EXPECT_FALSE(victim.probe.resumed);
    EXPECT_EQ(TaskScheduler::WaitingCount(), 0u);
    // If the scheduler had kept an entry for the destroyed frame, these later phases would run
    // into it.
    RunFrames(2);
}

// NextFrame appears only with the victim not yet checked. Checked first, such a wait would end and
// resume the victim before the killer ran, which contradicts what the test expects.
INSTANTIATE_TEST_SUITE_P(
    Victims, TaskSchedulerMidPhaseTest,
    ::testing::Values(MidPhaseCase{"NotYetCheckedNextFrame", false, WaitKind::NextFrame},
                      MidPhaseCase{"NotYetCheckedDelay", false, WaitKind::Delay},
                      MidPhaseCase{"AlreadyCheckedDelay", true, WaitKind::Delay},
                      MidPhaseCase{"AlreadyCheckedEveryFrame", true, WaitKind::EveryFrame}),
    [](const auto& info) { return std::string(info.param.name); });

Task<> StartAnotherOnResume(std::vector<std::string>* log, Task<>* started) {
    co_await engine::NextFrame();
    *started = LogEachFrame("started mid-phase", 1, log);
    // The new task has already run up to its own wait, so that wait joined the scheduler before
    // this entry is logged.
    log->push_back("starter resumed");
}

TEST_F(TaskSchedulerTest, WaitBegunInsideThePhaseWaitsForTheNextOne) {
    std::vector<std::string> log;
    // Keeps the new task alive after its starter has finished. A Task destroyed while unfinished
    // would take its wait with it, and the second entry would never be logged.
    Task<> started;
    Task<> starter = StartAnotherOnResume(&log, &started);
    RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"starter resumed"}));
    RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"starter resumed", "started mid-phase"}));
}

// ---- calls from inside tasks -------------------------------------------------------------------

Task<> CallSchedulerFromInside(std::vector<std::string>* errors) {
    // This wait moves the rest of the body into the task phase, so that the calls below come from
    // inside the scheduler's own loop.
    co_await engine::NextFrame();
    try {
        TaskScheduler::ResumeFrame();
    } catch (const InvalidOperation& e) {
        errors->push_back(e.what());
    }
    try {
        TaskScheduler::Reset();
    } catch (const InvalidOperation& e) {
        errors->push_back(e.what());
    }
    // One more wait shows that the scheduler still accepts and ends waits after both refusals.
    co_await engine::NextFrame();
}

TEST_F(TaskSchedulerTest, ResumeFrameAndResetRefuseToRunFromInsideATask) {
    std::vector<std::string> errors;
    std::vector<std::string> log;
    Task<> caller = CallSchedulerFromInside(&errors);
    // Begins its wait after the caller, so its log entry in the first frame can only come from a
    // phase that went on after the two exceptions.
    Task<> bystander = LogEachFrame("bystander", 2, &log);
    RunFrame();
    // Stops the test here on a wrong count, because the next lines index both entries.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("ResumeFrame"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Reset"), std::string::npos) << errors[1];
    EXPECT_EQ(log, (std::vector<std::string>{"bystander"})) << "the phase itself must carry on unharmed";
    RunFrame();
    EXPECT_TRUE(caller.IsDone());
    EXPECT_TRUE(bystander.IsDone());
}

// ---- Reset -------------------------------------------------------------------------------------

class TaskResetTest : public TaskFixture, public ::testing::WithParamInterface<WaitKind> {};

TEST_P(TaskResetTest, ResetDestroysForgottenWaitingFramesWithoutResumingThem) {
    WaitProbe probe;
    // After Forget no Task object owns the frame, which leaves its destruction to Reset.
    WaitOnce(GetParam(), {}, &probe).Forget();
    ASSERT_EQ(TaskScheduler::WaitingCount(), 1u);

    TaskScheduler::Reset();
    EXPECT_TRUE(probe.localsDestroyed);
    EXPECT_FALSE(probe.resumed);
    // Reset destroys the frame in place and doesn't throw a cancellation into the coroutine.
    EXPECT_FALSE(probe.canceled);
    EXPECT_EQ(TaskScheduler::WaitingCount(), 0u);
    // A completion that arrives late, followed by two phases, must find no wait left to resume.
    probe.operation->Complete();
    RunFrames(2);
    EXPECT_FALSE(probe.resumed);
}

TEST_P(TaskResetTest, ResetDetachesFramesStillOwnedByATaskAndTheirOwnerFreesThem) {
    WaitProbe probe;
    Task<> owned = WaitOnce(GetParam(), {}, &probe);
    TaskScheduler::Reset();
    EXPECT_FALSE(probe.localsDestroyed) << "the Task object still owns this frame";
    EXPECT_EQ(TaskScheduler::WaitingCount(), 0u);
    probe.operation->Complete();
    RunFrames(2);
    EXPECT_FALSE(probe.resumed) << "a detached wait never resumes";
    owned = Task<>();
    EXPECT_TRUE(probe.localsDestroyed);
}

INSTANTIATE_TEST_SUITE_P(EveryWait, TaskResetTest, ::testing::ValuesIn(AllWaitKinds()),
                         [](const auto& info) { return std::string(WaitKindName(info.param)); });

Task<> ForgottenParentOf(WaitProbe* child, bool* parentDestroyed) {
    ScopeProbe scope(parentDestroyed);
    // Only the child has a wait in the scheduler; the parent is suspended on the child's task,
    // which is a temporary in the parent's own frame.
    co_await WaitOnce(WaitKind::Delay, CancellationToken::None, child);
    // Reached only if the child finishes, so the test's check of this flag covers the parent
    // resuming as well as the child.
    child->resumed = true;
}

TEST_F(TaskResetTest, ResetDestroysAForgottenChainFromItsOutermostTask) {
    WaitProbe child;
    bool parentDestroyed = false;
    // Only the outer task is forgotten. Reset must get from the child's wait to this outermost
    // frame, whose destruction frees the child too; destroying the child alone would leak the
    // parent.
    ForgottenParentOf(&child, &parentDestroyed).Forget();
    RunFrame();
    TaskScheduler::Reset();
    EXPECT_TRUE(parentDestroyed);
    EXPECT_TRUE(child.localsDestroyed);
    EXPECT_FALSE(child.resumed);
}

class RestartOnDestroy {
public:
    explicit RestartOnDestroy(int* restarts) : restarts_(restarts) {}
    // A copy would run the destructor a second time and count one restart twice.
    RestartOnDestroy(const RestartOnDestroy&) = delete;
    RestartOnDestroy& operator=(const RestartOnDestroy&) = delete;
    // Defined further down because the destructor calls the coroutine, and the coroutine has an
    // object of this class as a local, so each needs the other declared first.
    ~RestartOnDestroy();

private:
    int* restarts_;
};

Task<> WaitAndRestartWhenDestroyed(int* restarts) {
    RestartOnDestroy restart(restarts);
    co_await engine::NextFrame();
}

RestartOnDestroy::~RestartOnDestroy() {
    // The first two destructions each start another forgotten task, and the third brings the count
    // to 3 and stops.
    if (++*restarts_ < 3) WaitAndRestartWhenDestroyed(restarts_).Forget();
}

TEST_F(TaskResetTest, WaitsStartedByDestructorsDuringResetGoToo) {
    int restarts = 0;
    WaitAndRestartWhenDestroyed(&restarts).Forget();
    // Destroying one frame puts a new wait into the scheduler, so a single pass over the waits
    // present at the start would not be enough.
    TaskScheduler::Reset();
    EXPECT_EQ(restarts, 3);
    EXPECT_EQ(TaskScheduler::WaitingCount(), 0u);
}

}  // namespace
}  // namespace voltrik_test
