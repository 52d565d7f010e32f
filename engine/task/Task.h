#pragma once
// Task<T>: the return type of the game's coroutines (Task<> is Task<void>).
//
// Starting: calling a coroutine that returns a Task runs its body at once, synchronously, up to
// its first suspension (a frame wait, a delay, an unfinished task it awaits); the Task returned
// then owns the suspended frame. The waits resume inside TaskScheduler::ResumeFrame.
//
// Ownership: exactly one of these holds a frame at a time —
//   * the Task object (move-only);
//   * the coroutine that awaits it: `co_await std::move(task)` or `co_await Load()` consumes the
//     task; the await yields the value or rethrows the exception. Awaiting an lvalue does not
//     compile, on purpose;
//   * nobody, after `std::move(task).Forget()`: the frame frees itself when it finishes; a failure
//     is logged as an `Exception` record, a cancellation (OperationCanceled) is not.
//
// Destroying a Task that still holds an unfinished frame abandons the work: the frame is
// destroyed where it is suspended, without running any more of its body; its locals are
// destroyed (RAII cleanup runs), the task it awaits is destroyed with it, and its wait leaves the
// scheduler. Nothing is logged. Never destroy a Task from inside its own body.
//
// Lifetime of what a coroutine uses: parameters are copied into the frame, so take them by value
// (never `const T&`), and after any wait check weak handles (`Ref<T>`, std::weak_ptr) before
// touching an object — a member-function coroutine's `this` is not kept alive by the frame.
//
// Naming: `SetName`/`WithName` attach a debug name, shown by TaskScheduler::DescribeWaits.
// Main thread only.
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/task/Coroutine.h"
#include "engine/task/TaskPromise.h"

namespace engine {

template <class T = void>
class [[nodiscard]] Task {
    static_assert(!std::is_reference_v<T>, "Task<T&> is not supported: return a pointer or a Ref<T> instead.");

public:
    using promise_type = TaskPromise<T>;
    using Handle = coro::coroutine_handle<promise_type>;

    // What `co_await std::move(task)` suspends on. It owns the awaited frame from the moment the
    // await begins, so destroying the awaiting coroutine destroys the awaited one too.
    class Awaiter {
    public:
        explicit Awaiter(Handle handle) noexcept : handle_(handle) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter() {
            if (handle_) handle_.destroy();
        }

        bool await_ready() const {
            if (!handle_) {
                throw InvalidOperation("Cannot await an empty Task: it was already awaited, forgotten or moved from.");
            }
            return handle_.done();
        }

        template <class P>
        void await_suspend(coro::coroutine_handle<P> awaiting) const noexcept {
            TaskPromiseBase* parent = nullptr;
            if constexpr (std::is_base_of_v<TaskPromiseBase, P>) parent = &awaiting.promise();
            handle_.promise().SetContinuation(awaiting, parent);
        }

        T await_resume() const { return handle_.promise().TakeResult(); }

    private:
        Handle handle_;
    };

    Task() noexcept = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Abandon();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Abandon(); }

    // False once the task has been awaited, forgotten, moved from or had its result taken.
    bool IsValid() const noexcept { return static_cast<bool>(handle_); }
    // True when the body has run to its end (returned or threw).
    bool IsDone() const noexcept { return handle_ && handle_.done(); }

    const std::string& Name() const noexcept {
        static const std::string unnamed;
        return handle_ ? handle_.promise().Name() : unnamed;
    }
    void SetName(std::string name) {
        if (!handle_) throw InvalidOperation("Cannot name an empty Task: name it before awaiting or forgetting it.");
        handle_.promise().SetName(std::move(name));
    }
    Task WithName(std::string name) && {
        SetName(std::move(name));
        return std::move(*this);
    }

    // Lets the task run on unowned: it frees itself when it finishes, logging a failure. A task
    // that has already failed is logged now.
    void Forget() && {
        if (!handle_) return;
        Handle handle = std::exchange(handle_, {});
        if (handle.done()) {
            handle.promise().ReportForgottenFailure();
            handle.destroy();
        } else {
            handle.promise().MarkForgotten();
        }
    }

    // For code outside coroutines (tests, a loop that polls IsDone): consumes a finished task and
    // returns its value or rethrows its exception.
    T GetResult() && {
        if (!handle_) throw InvalidOperation("Cannot take the result of an empty Task.");
        if (!handle_.done()) {
            throw InvalidOperation("The task has not finished: await it, or run frames until IsDone() is true.");
        }
        Awaiter owner(std::exchange(handle_, {}));
        return owner.await_resume();
    }

    Awaiter operator co_await() && noexcept { return Awaiter(std::exchange(handle_, {})); }

private:
    friend promise_type;
    explicit Task(Handle handle) noexcept : handle_(handle) {}

    void Abandon() noexcept {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    Handle handle_;
};

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    auto handle = coro::coroutine_handle<TaskPromise<T>>::from_promise(*this);
    SetSelf(handle);
    return Task<T>(handle);
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    auto handle = coro::coroutine_handle<TaskPromise<void>>::from_promise(*this);
    SetSelf(handle);
    return Task<void>(handle);
}

}  // namespace engine
