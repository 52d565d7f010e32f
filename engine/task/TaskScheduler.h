#pragma once
// TaskScheduler: resumes the coroutines waiting on frame waits (NextFrame, Delay, EveryFrame,
// WaitUntil, WaitForOperation).
//
// When: the main loop calls ResumeFrame() exactly once per frame, in the task phase, right after
// Update and before the GUI pass. That is the only place where waits end: a coroutine resumed
// there runs until its next wait, inside ResumeFrame. Waits that begin during the phase are first
// checked at the next frame's phase; waits are checked in the order they began.
//
// Cancel() only flags; a cancelled wait ends (its await throws OperationCanceled) at the next
// ResumeFrame that checks it.
//
// Reset() is for tests and shutdown: it removes every wait without resuming anyone. A waiting
// chain whose outermost task was forgotten is destroyed (its frames and locals freed, nothing
// more of its body runs). A chain whose outermost task is still held by a Task object is only
// detached: it never resumes, and its frames are freed when that Task is destroyed.
//
// Static, main thread only. Neither entry point may be called from inside a task.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class WaitNode;

class TaskScheduler {
public:
    TaskScheduler() = delete;

    // The frame's task phase: resumes every waiting coroutine whose wait is over or cancelled.
    static void ResumeFrame();

    // Drops every wait without resuming it (see above). Leaves the scheduler empty and usable.
    static void Reset();

    // Waits currently registered (suspended coroutines the scheduler will poll).
    static std::size_t WaitingCount() noexcept;

    // One line per wait for debug overlays and failing tests: the names of the task chain,
    // outermost first, and the kind of wait, e.g. "LevelIntro > FadeIn: Delay".
    static std::vector<std::string> DescribeWaits();

private:
    friend class WaitNode;
    static void Enqueue(WaitNode& node) noexcept;
};

}  // namespace engine
