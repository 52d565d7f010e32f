#pragma once
// TaskPromise<T>: the promise type of Task<T> (named by the compiler through Task<T>::promise_type;
// user code never names it). It holds the result until the awaiting coroutine takes it.
#include <concepts>
#include <optional>
#include <utility>

#include "engine/task/TaskPromiseBase.h"

namespace engine {

template <class T>
class Task;

template <class T>
class TaskPromise : public TaskPromiseBase {
public:
    TaskPromise() = default;

    Task<T> get_return_object() noexcept;
    FinalAwaiter final_suspend() noexcept { return FinalAwaiter(*this); }

    template <class U = T>
        requires std::constructible_from<T, U&&>
    void return_value(U&& value) {
        value_.emplace(std::forward<U>(value));
    }

    // Moves the result out, or rethrows the failure. Called once, by whoever consumes the task.
    T TakeResult() {
        RethrowIfFailed();
        return std::move(*value_);
    }

private:
    std::optional<T> value_;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
public:
    TaskPromise() = default;

    Task<void> get_return_object() noexcept;
    FinalAwaiter final_suspend() noexcept { return FinalAwaiter(*this); }

    void return_void() noexcept {}

    void TakeResult() { RethrowIfFailed(); }
};

}  // namespace engine
