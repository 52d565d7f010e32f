#include "engine/task/DelayAwaiter.h"

#include <utility>

#include "engine/core/Time.h"

namespace engine {

namespace {
// Time::time sums float frame lengths, which are not exact: 25 frames of 0.02 s add up to a hair
// under 0.5 s. Without a little slack a 500 ms delay at 50 fps would take 26 frames.
constexpr double Slack = 1e-6;
}  // namespace

DelayAwaiter::DelayAwaiter(double milliseconds, CancellationToken token) noexcept
    : WaitNode(std::move(token)), seconds_(milliseconds / 1000.0) {}

bool DelayAwaiter::Begin() {
    startTime_ = Time::time;
    // Written this way round so that NaN counts as no delay too.
    return !(seconds_ > 0.0);
}

bool DelayAwaiter::Poll() { return Time::time - startTime_ + Slack >= seconds_; }

}  // namespace engine
