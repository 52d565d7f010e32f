#pragma once
// CancellationRegistration: the handle CancellationToken::Register returns. It owns the
// registration: destroying it, or calling Dispose, unregisters the callback, so a callback never
// runs after the object it refers to has gone, as long as that object owns the registration.
// It refers to the token's state weakly, so it may outlive the state and its source. Move-only.
// Main thread only.
#include <cstdint>
#include <memory>

namespace engine {

class CancellationState;

class CancellationRegistration {
public:
    // An empty registration: nothing to unregister.
    CancellationRegistration() noexcept = default;
    CancellationRegistration(std::weak_ptr<CancellationState> state, std::uint64_t id) noexcept;
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration();

    // Unregisters the callback if it has not run yet. Safe to call more than once, and after the
    // source is gone. A callback that is already running finishes.
    void Dispose() noexcept;

    // True while the callback is registered and has not run.
    bool IsRegistered() const noexcept;

private:
    std::weak_ptr<CancellationState> state_;
    std::uint64_t id_ = 0;
};

}  // namespace engine
