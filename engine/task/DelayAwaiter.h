#pragma once
// DelayAwaiter: the wait behind `co_await Delay(ms, token)`. The delay runs on scaled game time
// (Time::time): it stands still while Time::timeScale is 0 and runs faster when it is above 1.
// It ends at the first resumption phase at which the scaled time elapsed since the await began
// has reached the delay. A delay of zero or less does not suspend. Create it through Delay()
// (Awaiters.h).
#include "engine/task/WaitNode.h"

namespace engine {

class DelayAwaiter : public WaitNode {
public:
    DelayAwaiter(double milliseconds, CancellationToken token) noexcept;

private:
    bool Begin() override;
    bool Poll() override;
    const char* Kind() const noexcept override { return "Delay"; }

    double seconds_;
    double startTime_ = 0.0;
};

}  // namespace engine
