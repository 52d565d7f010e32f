#pragma once
// The frame waits a task can await, one factory per kind:
//
//     co_await NextFrame(token);                // the next frame's task phase
//     co_await Delay(500, token);               // half a second of scaled time
//     co_await EveryFrame(step, token);         // step(elapsed) once per frame while it returns true
//     co_await WaitUntil(predicate, token);     // until predicate() returns true, checked once per frame
//     co_await WaitForOperation(load, token);   // a scene load or unload has completed
//
// Every wait ends in TaskScheduler::ResumeFrame, the frame's task phase. Every wait takes a
// CancellationToken (default None): a token cancelled before the await makes it throw
// OperationCanceled at once without suspending; a token cancelled during the wait makes it throw
// OperationCanceled at the next task phase (cancellation wins over completion in that phase).
// Each awaiter's header states its exact timing.
//
// Build the callables in a statement of their own and pass them by name, never as a lambda
// written inside the co_await expression (GCC 12 destroys such closures twice).
#include <functional>

#include "engine/core/AsyncOperation.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/DelayAwaiter.h"
#include "engine/task/FrameLoopAwaiter.h"
#include "engine/task/NextFrameAwaiter.h"
#include "engine/task/OperationAwaiter.h"

namespace engine {

NextFrameAwaiter NextFrame(CancellationToken token = {});

// `milliseconds` of scaled time (Time::time); zero or less does not suspend.
DelayAwaiter Delay(double milliseconds, CancellationToken token = {});

// `step` receives the scaled seconds elapsed since the await began and returns whether to go on.
FrameLoopAwaiter EveryFrame(std::function<bool(float elapsedSeconds)> step, CancellationToken token = {});
// The same, for a step that does not need the elapsed time.
FrameLoopAwaiter EveryFrame(std::function<bool()> step, CancellationToken token = {});

FrameLoopAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {});

// Throws InvalidOperation with the operation's error text when it failed.
OperationAwaiter WaitForOperation(AsyncOperationPtr operation, CancellationToken token = {});

}  // namespace engine
