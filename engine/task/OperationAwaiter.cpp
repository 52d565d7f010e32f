/*
 * Checks for completion when the await begins and again at each phase, then turns a failed
 * operation into an exception on resumption.
 */
#include "engine/task/OperationAwaiter.h"

#include <utility>

#include "engine/core/Exceptions.h"

namespace engine {

OperationAwaiter::OperationAwaiter(AsyncOperationPtr operation, CancellationToken token) noexcept
    : WaitNode(std::move(token)), operation_(std::move(operation)) {}

void OperationAwaiter::await_resume() const {
    WaitNode::await_resume();
    if (operation_->Failed()) throw InvalidOperation(operation_->Error());
}

bool OperationAwaiter::Begin() {
    // Throws before suspending, so Poll can dereference operation_ without a check of its own.
    if (!operation_) throw InvalidOperation("Cannot wait for a null operation; pass the operation a load or unload returned.");
    return operation_->IsDone();
}

bool OperationAwaiter::Poll() { return operation_->IsDone(); }

}  // namespace engine
