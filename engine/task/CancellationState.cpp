#include "engine/task/CancellationState.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

void CancellationState::Cancel() {
    if (canceled_) return;
    canceled_ = true;
    // Take callbacks one at a time instead of iterating: a callback may register or dispose
    // others, and a disposed one must not run afterwards.
    while (!callbacks_.empty()) {
        std::function<void()> fn = std::move(callbacks_.front().fn);
        callbacks_.erase(callbacks_.begin());
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Write(LogType::Exception, "System.Exception: a cancellation callback threw a non-standard exception");
        }
    }
    // A cancelled state can never be cancelled again, so the parents need not remember it.
    std::vector<ParentLink> links;
    links.swap(parentLinks_);
}

std::uint64_t CancellationState::Add(std::function<void()> callback) {
    if (canceled_) {
        callback();
        return 0;
    }
    std::uint64_t id = ++lastId_;
    callbacks_.push_back(Callback{id, std::move(callback)});
    return id;
}

namespace {
// Ids grow with each registration, so the list stays sorted by id.
template <class List>
auto FindCallback(List& callbacks, std::uint64_t id) {
    auto it = std::lower_bound(callbacks.begin(), callbacks.end(), id,
                               [](const auto& c, std::uint64_t value) { return c.id < value; });
    return (it != callbacks.end() && it->id == id) ? it : callbacks.end();
}
}  // namespace

void CancellationState::Remove(std::uint64_t id) noexcept {
    auto it = FindCallback(callbacks_, id);
    if (it != callbacks_.end()) callbacks_.erase(it);
}

bool CancellationState::IsPending(std::uint64_t id) const noexcept {
    return FindCallback(callbacks_, id) != callbacks_.end();
}

void CancellationState::KeepParentLink(std::shared_ptr<CancellationState> parent, CancellationRegistration link) {
    if (canceled_) return;
    parentLinks_.push_back(ParentLink{std::move(parent), std::move(link)});
}

}  // namespace engine
