#pragma once
// TaskPromiseBase: the bookkeeping every Task<T> coroutine frame carries, whatever T is: its
// debug name, the coroutine that awaits it, whether it was forgotten, and its failure. The
// scheduler reads it through the waits to find which frame owns a waiting chain (TaskScheduler::
// Reset) and to name waiting tasks in debug output. User code never names this class.
#include <exception>
#include <string>
#include <utility>

#include "engine/task/Coroutine.h"

namespace engine {

class TaskPromiseBase {
public:
    TaskPromiseBase() = default;
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    // Tasks start eagerly: the call runs the body up to its first suspension.
    coro::suspend_never initial_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error_ = std::current_exception(); }

    const std::string& Name() const noexcept { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The awaiting Task frame, or null (not awaited, or awaited by a coroutine of another kind).
    TaskPromiseBase* Parent() const noexcept { return parent_; }
    // The outermost Task frame of the await chain this frame belongs to.
    TaskPromiseBase* Root() noexcept;
    bool IsForgotten() const noexcept { return forgotten_; }

    // Awaiter side: records who resumes when this frame finishes.
    void SetContinuation(coro::coroutine_handle<> continuation, TaskPromiseBase* parent) noexcept {
        continuation_ = continuation;
        parent_ = parent;
    }

    // Forget side: from now on the frame frees itself when it finishes.
    void MarkForgotten() noexcept { forgotten_ = true; }

    // Logs the failure of a forgotten task: a cancellation is silent, any other exception becomes
    // an `Exception` record. Never throws, since it runs inside final_suspend.
    void ReportForgottenFailure() const noexcept;

    // Destroys this frame (and, through the awaiters it holds, every frame it awaits).
    void DestroyFrame() noexcept {
        coro::coroutine_handle<> self = self_;
        self.destroy();
    }

protected:
    // Returned from final_suspend: hands control straight to the awaiting coroutine (symmetric
    // transfer, so long chains do not grow the stack), or frees a forgotten frame.
    class FinalAwaiter {
    public:
        explicit FinalAwaiter(TaskPromiseBase& promise) noexcept : promise_(promise) {}
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(coro::coroutine_handle<> self) const noexcept;
        void await_resume() const noexcept {}

    private:
        TaskPromiseBase& promise_;
    };

    void SetSelf(coro::coroutine_handle<> self) noexcept { self_ = self; }
    void RethrowIfFailed() const {
        if (error_) std::rethrow_exception(error_);
    }

private:
    std::string name_;
    coro::coroutine_handle<> self_;
    coro::coroutine_handle<> continuation_;
    TaskPromiseBase* parent_ = nullptr;
    std::exception_ptr error_;
    bool forgotten_ = false;
};

}  // namespace engine
