#include "engine/task/TaskPromiseBase.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace engine {

TaskPromiseBase* TaskPromiseBase::Root() noexcept {
    TaskPromiseBase* root = this;
    while (root->parent_) root = root->parent_;
    return root;
}

void TaskPromiseBase::ReportForgottenFailure() const noexcept {
    if (!error_) return;
    try {
        try {
            std::rethrow_exception(error_);
        } catch (const OperationCanceled&) {
            // Cancelling is how a forgotten task is asked to stop; it is not a failure.
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Write(LogType::Exception, "System.Exception: a task failed with a non-standard exception");
        }
    } catch (...) {
        // A log subscriber threw; there is no caller left to hand it to.
    }
}

coro::coroutine_handle<> TaskPromiseBase::FinalAwaiter::await_suspend(coro::coroutine_handle<> self) const noexcept {
    TaskPromiseBase& promise = promise_;
    if (promise.forgotten_) {
        promise.ReportForgottenFailure();
        // Nobody holds this frame any more. This awaiter and the promise live in the frame, so
        // neither is touched after.
        self.destroy();
        return coro::noop_coroutine();
    }
    if (promise.continuation_) return promise.continuation_;
    return coro::noop_coroutine();
}

}  // namespace engine
