#pragma once
// CancellationToken: the read side of a cancellation request. Cheap to copy and pass by value;
// every copy sees the same request. A token shares its state with its CancellationTokenSource by
// reference count, so a token held by a waiting task stays valid after the source is destroyed
// (it then simply never becomes cancelled, unless it was already). A default-constructed token,
// `CancellationToken::None`, is never cancelled. Main thread only.
#include <functional>
#include <memory>

#include "engine/task/CancellationRegistration.h"

namespace engine {

class CancellationState;

class CancellationToken {
public:
    // The message of the OperationCanceled every cancelled wait ends with.
    static constexpr const char* CanceledMessage = "The operation was canceled.";

    // The token that is never cancelled; the default argument of every wait.
    static const CancellationToken None;

    constexpr CancellationToken() noexcept = default;

    bool IsCancellationRequested() const noexcept;
    // False for None: no source can ever cancel it.
    bool CanBeCanceled() const noexcept { return state_ != nullptr; }

    // Calls `callback` once when cancellation is requested; at once, before returning, when it
    // already is. The callback runs inside Cancel(), so it must not resume coroutines or destroy
    // the source's owner; keep it to setting flags and forwarding. Keep the registration for as
    // long as the callback may run: destroying it unregisters. Registering on None does nothing.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

    // Throws OperationCanceled when cancellation has been requested.
    void ThrowIfCancellationRequested() const;

    // Tokens are equal when they observe the same source (all None tokens are equal).
    friend bool operator==(const CancellationToken& a, const CancellationToken& b) noexcept {
        return a.state_ == b.state_;
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<CancellationState> state) noexcept;

    std::shared_ptr<CancellationState> state_;
};

inline const CancellationToken CancellationToken::None{};

}  // namespace engine
