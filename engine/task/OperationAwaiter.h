#pragma once
// OperationAwaiter: the wait behind `co_await WaitForOperation(operation, token)` for a scene load
// or unload. It ends at the first resumption phase at which the operation is done (an operation
// completed during Update resumes in that frame's task phase); an operation already done does not
// suspend. A failed operation makes the await throw InvalidOperation with the operation's error
// text. The awaiter shares ownership of the operation until the await ends. Create it through
// WaitForOperation() (Awaiters.h).
#include "engine/core/AsyncOperation.h"
#include "engine/task/WaitNode.h"

namespace engine {

class OperationAwaiter : public WaitNode {
public:
    OperationAwaiter(AsyncOperationPtr operation, CancellationToken token) noexcept;

    // Cancellation first, then the operation's failure.
    void await_resume() const;

private:
    bool Begin() override;
    bool Poll() override;
    const char* Kind() const noexcept override { return "Operation"; }

    AsyncOperationPtr operation_;
};

}  // namespace engine
