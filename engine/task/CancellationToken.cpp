/*
 * Passes queries and registrations on to the shared state; a null state is the None token, which
 * never reports cancellation.
 */
#include "engine/task/CancellationToken.h"

#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/task/CancellationState.h"

namespace engine {

CancellationToken::CancellationToken(std::shared_ptr<CancellationState> state) noexcept : state_(std::move(state)) {}

bool CancellationToken::IsCancellationRequested() const noexcept { return state_ && state_->IsCancellationRequested(); }

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_ || !callback) return {};
    std::uint64_t id = state_->Add(std::move(callback));
    // Zero means the state was already cancelled and Add has run the callback, so the handle
    // returned is empty.
    if (id == 0) return {};
    return CancellationRegistration(state_, id);
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled(CanceledMessage);
}

}  // namespace engine
