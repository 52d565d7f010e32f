#pragma once
// CancellationTokenSource: the write side of a cancellation request. Whoever owns an operation's
// lifetime (a component, a screen) owns the source and hands `Token()` to the tasks it starts;
// `Cancel()` asks all of them to stop. Cancelling only sets a flag and runs registered callbacks:
// no coroutine is resumed inside Cancel(); each cancelled wait ends with OperationCanceled at the
// scheduler's next resumption phase. Destroying a source does not cancel it, and its tokens stay
// valid. Move-only; a moved-from source hands out None and ignores Cancel(). Main thread only.
#include <concepts>
#include <memory>
#include <vector>

#include "engine/task/CancellationToken.h"

namespace engine {

class CancellationState;

class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    ~CancellationTokenSource() = default;

    // Requests cancellation; the second and later calls do nothing. Registered callbacks run
    // before this returns. Safe even when a callback destroys this source.
    void Cancel();

    bool IsCancellationRequested() const noexcept;

    CancellationToken Token() const noexcept;

    // A source that is also cancelled as soon as any of `parents` is (at once when one already
    // is). The link lives in the shared state, not in the returned source: tokens of the linked
    // source keep following their parents (and their parents' parents) after the linked source
    // is destroyed; they keep the parents' shared state alive, and a parent forgets the link when
    // the last of those tokens goes. Cancelling the linked source never cancels a parent.
    static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& parents);

    template <class... Tokens>
        requires(std::same_as<Tokens, CancellationToken> && ...)
    static CancellationTokenSource CreateLinkedTokenSource(const Tokens&... parents) {
        std::vector<CancellationToken> list{parents...};
        return CreateLinkedTokenSource(list);
    }

private:
    std::shared_ptr<CancellationState> state_;
};

}  // namespace engine
