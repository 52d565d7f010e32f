/*
 * Builds the awaiter for each kind of wait; EveryFrame and WaitUntil share FrameLoopAwaiter and
 * differ only in the answer that stops it.
 */
#include "engine/task/Awaiters.h"

#include <utility>

namespace engine {

NextFrameAwaiter NextFrame(CancellationToken token) { return NextFrameAwaiter(std::move(token)); }

DelayAwaiter Delay(double milliseconds, CancellationToken token) { return DelayAwaiter(milliseconds, std::move(token)); }

FrameLoopAwaiter EveryFrame(std::function<bool(float)> step, CancellationToken token) {
    return FrameLoopAwaiter(std::move(step), false, std::move(token));
}

FrameLoopAwaiter EveryFrame(std::function<bool()> step, CancellationToken token) {
    std::function<bool(float)> adapted;
    // An empty function must stay empty: wrapped in a lambda it would look callable, pass the
    // check in FrameLoopAwaiter::Begin and throw std::bad_function_call instead of
    // InvalidOperation.
    if (step) adapted = [step = std::move(step)](float) { return step(); };
    return FrameLoopAwaiter(std::move(adapted), false, std::move(token));
}

FrameLoopAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    std::function<bool(float)> adapted;
    if (predicate) adapted = [predicate = std::move(predicate)](float) { return predicate(); };
    // Passing true makes the loop end on the predicate's first true.
    return FrameLoopAwaiter(std::move(adapted), true, std::move(token));
}

OperationAwaiter WaitForOperation(AsyncOperationPtr operation, CancellationToken token) {
    return OperationAwaiter(std::move(operation), std::move(token));
}

}  // namespace engine
