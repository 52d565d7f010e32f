/*
 * Records cancellation or a Poll exception while the scheduler checks the wait, and throws it only
 * once the coroutine resumes.
 */
#include "engine/task/WaitNode.h"

#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/task/TaskScheduler.h"

namespace engine {

WaitNode::WaitNode(CancellationToken token) noexcept : token_(std::move(token)) {}

WaitNode::~WaitNode() { Unlink(); }

bool WaitNode::await_ready() {
    if (token_.IsCancellationRequested()) {
        canceled_ = true;
        return true;
    }
    return Begin();
}

void WaitNode::await_resume() const {
    if (failure_) std::rethrow_exception(failure_);
    if (canceled_) throw OperationCanceled(CancellationToken::CanceledMessage);
}

void WaitNode::Suspend(coro::coroutine_handle<> waiting, TaskPromiseBase* owner) noexcept {
    waiting_ = waiting;
    owner_ = owner;
    // The list links this object in place, so it must stay at this address while suspended.
    TaskScheduler::Enqueue(*this);
}

bool WaitNode::IsOverAtPhase() noexcept {
    if (token_.IsCancellationRequested()) {
        canceled_ = true;
        return true;
    }
    try {
        return Poll();
    } catch (...) {
        // IsOverAtPhase is noexcept, so the exception is kept for await_resume to rethrow inside
        // the waiting coroutine.
        failure_ = std::current_exception();
        return true;
    }
}

}  // namespace engine
