/*
 * Ties a callback's registration to the handle's lifetime through a weak state reference and an
 * id, where 0 means nothing to unregister.
 */
#include "engine/task/CancellationRegistration.h"

#include <utility>

#include "engine/task/CancellationState.h"

namespace engine {

CancellationRegistration::CancellationRegistration(std::weak_ptr<CancellationState> state, std::uint64_t id) noexcept
    : state_(std::move(state)), id_(id) {}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        // Drops the registration held so far; overwriting its id first would leave that callback
        // registered with no handle to remove it.
        Dispose();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

CancellationRegistration::~CancellationRegistration() { Dispose(); }

void CancellationRegistration::Dispose() noexcept {
    if (id_ == 0) return;
    // Zeroed before Remove, so a second call, even one made while the callback is being destroyed,
    // returns early.
    std::uint64_t id = std::exchange(id_, 0);
    std::shared_ptr<CancellationState> state = state_.lock();
    state_.reset();
    if (state) state->Remove(id);
}

bool CancellationRegistration::IsRegistered() const noexcept {
    if (id_ == 0) return false;
    std::shared_ptr<CancellationState> state = state_.lock();
    // The id stays set after the callback has run, so only the state can tell.
    return state && state->IsPending(id_);
}

}  // namespace engine
