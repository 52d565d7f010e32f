#include "engine/task/CancellationTokenSource.h"

#include <utility>

#include "engine/task/CancellationState.h"

namespace engine {

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<CancellationState>()) {}

void CancellationTokenSource::Cancel() {
    // A callback may destroy this source; the local reference keeps the state alive until the
    // callbacks are done, and `this` is not touched after they start.
    std::shared_ptr<CancellationState> state = state_;
    if (state) state->Cancel();
}

bool CancellationTokenSource::IsCancellationRequested() const noexcept {
    return state_ && state_->IsCancellationRequested();
}

CancellationToken CancellationTokenSource::Token() const noexcept { return CancellationToken(state_); }

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& parents) {
    CancellationTokenSource linked;
    // The parent holds the child weakly and the child holds the parent strongly: a parent that
    // lives for the whole game must not keep every linked state it ever had alive, while a
    // linked token must keep the whole chain above it working.
    std::weak_ptr<CancellationState> child = linked.state_;
    for (const CancellationToken& parent : parents) {
        if (!parent.CanBeCanceled()) continue;
        auto forward = [child] {
            if (std::shared_ptr<CancellationState> state = child.lock()) state->Cancel();
        };
        CancellationRegistration link = parent.Register(std::move(forward));
        if (linked.state_->IsCancellationRequested()) break;
        linked.state_->KeepParentLink(parent.state_, std::move(link));
    }
    return linked;
}

}  // namespace engine
