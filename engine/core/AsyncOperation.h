#pragma once
// The progress of an engine operation that completes on a later frame (scene load or unload).
// Shared between the engine, which completes it, and whoever waits on it.
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class AsyncOperation {
public:
    bool IsDone() const { return done_; }
    // The failure message when the operation failed, empty otherwise.
    const std::string& Error() const { return error_; }
    bool Failed() const { return !error_.empty(); }

    // Raised once, on the frame the operation completes (after IsDone becomes true).
    Event<> completed;

    // Engine side: completes the operation, with an error message on failure.
    void Complete(std::string error = {}) {
        if (done_) return;
        done_ = true;
        error_ = std::move(error);
        completed.Invoke();
    }

private:
    bool done_ = false;
    std::string error_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
