#include "engine/task/FrameLoopAwaiter.h"

#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"

namespace engine {

FrameLoopAwaiter::FrameLoopAwaiter(std::function<bool(float)> step, bool stopWhen, CancellationToken token) noexcept
    : WaitNode(std::move(token)), step_(std::move(step)), stopWhen_(stopWhen) {}

bool FrameLoopAwaiter::Begin() {
    if (!step_) {
        throw InvalidOperation(stopWhen_ ? "WaitUntil needs a predicate; pass a callable, not an empty function."
                                         : "EveryFrame needs a step function; pass a callable, not an empty function.");
    }
    startTime_ = Time::time;
    lastFrame_ = Time::frameCount;
    return Step();
}

bool FrameLoopAwaiter::Poll() {
    // Tests and tools may run the task phase more than once per frame; the loop still steps once.
    if (Time::frameCount == lastFrame_) return false;
    lastFrame_ = Time::frameCount;
    return Step();
}

bool FrameLoopAwaiter::Step() { return step_(static_cast<float>(Time::time - startTime_)) == stopWhen_; }

}  // namespace engine
