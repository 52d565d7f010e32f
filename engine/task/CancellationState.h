#pragma once
// CancellationState: the flag and callback list behind a CancellationTokenSource and all of its
// tokens. It is shared by reference count, so a token held in a waiting coroutine stays valid
// after the source that made it is destroyed. User code never names this class; it goes through
// CancellationTokenSource, CancellationToken and CancellationRegistration. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/task/CancellationRegistration.h"

namespace engine {

class CancellationState {
public:
    CancellationState() = default;
    CancellationState(const CancellationState&) = delete;
    CancellationState& operator=(const CancellationState&) = delete;

    bool IsCancellationRequested() const noexcept { return canceled_; }

    // Sets the flag and runs every registered callback once, in registration order. A callback
    // that throws is logged and the others still run. The caller must hold a strong reference:
    // a callback may drop the last other one.
    void Cancel();

    // Registers `callback` and returns its id. When the state is already cancelled the callback
    // runs at once and the id is 0 (nothing to unregister).
    std::uint64_t Add(std::function<void()> callback);

    // Unregisters; unknown ids (already run, already removed) are ignored.
    void Remove(std::uint64_t id) noexcept;

    // True while the callback with this id is registered and has not started.
    bool IsPending(std::uint64_t id) const noexcept;

    // Keeps `parent` alive, and the registration through which it cancels this state, for as
    // long as this state lives or until it is cancelled. Holding the parent strongly keeps a
    // chain of links working when the sources in the middle are gone.
    void KeepParentLink(std::shared_ptr<CancellationState> parent, CancellationRegistration link);

private:
    struct Callback {
        std::uint64_t id;
        std::function<void()> fn;
    };
    struct ParentLink {
        std::shared_ptr<CancellationState> parent;
        // Declared after `parent`, so it unregisters before the parent can go.
        CancellationRegistration registration;
    };

    bool canceled_ = false;
    std::uint64_t lastId_ = 0;
    std::vector<Callback> callbacks_;
    std::vector<ParentLink> parentLinks_;
};

}  // namespace engine
