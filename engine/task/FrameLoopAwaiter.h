#pragma once
// FrameLoopAwaiter: the wait behind `co_await EveryFrame(step, token)` and
// `co_await WaitUntil(predicate, token)`. The function is called once when the await begins and
// then once per frame, at the task phase (never twice in one frame), until it gives the stopping
// answer: `false` for EveryFrame, `true` for WaitUntil. If the first call already stops, the
// await does not suspend. The function receives the scaled seconds (Time::time) elapsed since the
// await began — 0 on the first call — which makes a timed animation one line:
//
//     auto fill = [&](float elapsed) { bar.fillAmount = std::min(elapsed / 0.5f, 1.0f); return elapsed < 0.5f; };
//     co_await EveryFrame(fill, token);
//
// After cancellation the function is not called again. An exception thrown by it ends the wait
// and comes out of the co_await. The function lives in the awaiting frame; references it captures
// must outlive the await, and it must not destroy the task that is awaiting it (stopping is done
// by returning the stopping answer, or through the token). Create it through EveryFrame() or WaitUntil() (Awaiters.h).
#include <cstdint>
#include <functional>

#include "engine/task/WaitNode.h"

namespace engine {

class FrameLoopAwaiter : public WaitNode {
public:
    // The loop ends when `step` returns `stopWhen`.
    FrameLoopAwaiter(std::function<bool(float)> step, bool stopWhen, CancellationToken token) noexcept;

private:
    bool Begin() override;
    bool Poll() override;
    const char* Kind() const noexcept override { return stopWhen_ ? "WaitUntil" : "EveryFrame"; }

    bool Step();

    std::function<bool(float)> step_;
    bool stopWhen_;
    double startTime_ = 0.0;
    std::int64_t lastFrame_ = 0;
};

}  // namespace engine
