#pragma once
// WaitNode: the base of every scheduler wait (next frame, delay, per-frame loop, operation). It is
// the awaiter object itself, living in the waiting coroutine's frame for as long as the wait
// lasts, and it is linked into the scheduler's list in place, so a wait allocates nothing.
//
// A wait
//   * ends at once, without suspending, when its token is already cancelled (the await throws
//     OperationCanceled) or when `Begin` says there is nothing to wait for;
//   * otherwise suspends and is polled once per TaskScheduler::ResumeFrame: a requested
//     cancellation wins over completion, then `Poll` decides;
//   * unlinks itself when destroyed, so destroying the waiting frame (an abandoned Task,
//     TaskScheduler::Reset) never leaves a dangling entry behind.
// Subclasses are awaiters: give them a user-provided constructor and hand them out from a factory
// function (see Awaiters.h), never build them inside the co_await expression.
#include <exception>
#include <type_traits>

#include "engine/task/CancellationToken.h"
#include "engine/task/Coroutine.h"
#include "engine/task/TaskPromiseBase.h"
#include "engine/task/WaitLink.h"

namespace engine {

class WaitNode : private WaitLink {
public:
    WaitNode(const WaitNode&) = delete;
    WaitNode& operator=(const WaitNode&) = delete;

    bool await_ready();

    template <class P>
    void await_suspend(coro::coroutine_handle<P> waiting) noexcept {
        TaskPromiseBase* owner = nullptr;
        if constexpr (std::is_base_of_v<TaskPromiseBase, P>) owner = &waiting.promise();
        Suspend(waiting, owner);
    }

    // Rethrows what `Poll` threw, or throws OperationCanceled when the wait was cancelled.
    void await_resume() const;

protected:
    explicit WaitNode(CancellationToken token) noexcept;
    virtual ~WaitNode();

    // Called once when the await begins; true when the wait is already over. May throw: the
    // exception comes out of the co_await.
    virtual bool Begin() = 0;
    // Called once per resumption phase while suspended; true when the wait is over. May throw:
    // the exception comes out of the co_await at this phase.
    virtual bool Poll() = 0;
    // A short word for debug listings ("NextFrame", "Delay", ...).
    virtual const char* Kind() const noexcept = 0;

    const CancellationToken& Token() const noexcept { return token_; }

private:
    friend class TaskScheduler;

    void Suspend(coro::coroutine_handle<> waiting, TaskPromiseBase* owner) noexcept;
    // Scheduler side: true when the coroutine must be resumed now.
    bool IsOverAtPhase() noexcept;

    CancellationToken token_;
    coro::coroutine_handle<> waiting_;
    TaskPromiseBase* owner_ = nullptr;
    std::exception_ptr failure_;
    bool canceled_ = false;
};

}  // namespace engine
