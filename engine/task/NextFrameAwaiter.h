#pragma once
// NextFrameAwaiter: the wait behind `co_await NextFrame(token)`. It ends at the first resumption
// phase of a later frame than the one the await began in (by Time::frameCount), so a wait begun
// during Update, or during this frame's own task phase, resumes in the next frame's task phase,
// never twice in one frame. Create it through NextFrame() (Awaiters.h).
#include <cstdint>

#include "engine/task/WaitNode.h"

namespace engine {

class NextFrameAwaiter : public WaitNode {
public:
    explicit NextFrameAwaiter(CancellationToken token) noexcept;

private:
    bool Begin() override;
    bool Poll() override;
    const char* Kind() const noexcept override { return "NextFrame"; }

    std::int64_t startFrame_ = 0;
};

}  // namespace engine
