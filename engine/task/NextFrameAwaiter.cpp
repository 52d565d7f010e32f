/*
 * Waits for a later frame by comparing frame counts.
 */
#include "engine/task/NextFrameAwaiter.h"

#include <utility>

#include "engine/core/Time.h"

namespace engine {

NextFrameAwaiter::NextFrameAwaiter(CancellationToken token) noexcept : WaitNode(std::move(token)) {}

bool NextFrameAwaiter::Begin() {
    startFrame_ = Time::frameCount;
    return false;
}

// Begun in frame 7, it stays pending throughout 7 and ends in 8.
bool NextFrameAwaiter::Poll() { return Time::frameCount > startFrame_; }

}  // namespace engine
