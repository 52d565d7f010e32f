#pragma once
// Event<Args...>: a multicast callback. Subscribers are comparable delegates: an object with a
// member function (unsubscribed by naming the same pair again), or a free callable identified by
// the token that Subscribe returns. The subscriber list is copy-on-write: every subscribe or
// unsubscribe replaces it as a whole, and Invoke walks the list it found at the start, so a
// handler may subscribe or unsubscribe (itself or others) while the event is being raised; the
// change takes effect from the next raise. Main thread only.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Identifies a callable subscription; 0 is "no subscription".
using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    // Subscribes a callable; keep the token to unsubscribe it.
    EventToken Subscribe(Function fn) {
        Delegate d;
        d.token = NextToken();
        d.fn = std::move(fn);
        EventToken token = d.token;
        Append(std::move(d));
        return token;
    }

    // Subscribes `method` on `target`. The pair identifies the subscription; subscribing the same
    // pair twice calls it twice, and each Unsubscribe removes one (the last one added).
    template <class C>
    void Subscribe(C* target, void (C::*method)(Args...)) {
        Delegate d = MakeDelegate(target, method);
        d.fn = [target, method](Args... args) { (target->*method)(args...); };
        Append(std::move(d));
    }

    template <class C>
    void Unsubscribe(C* target, void (C::*method)(Args...)) {
        Delegate key = MakeDelegate(target, method);
        RemoveLast([&](const Delegate& d) { return d.token == 0 && d.target == key.target && d.method == key.method; });
    }

    void Unsubscribe(EventToken token) {
        if (token == 0) return;
        RemoveLast([&](const Delegate& d) { return d.token == token; });
    }

    // Calls every subscriber in subscription order. An exception from a handler propagates to the
    // caller and the remaining handlers of this raise are skipped.
    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) return;
        for (const Delegate& d : *snapshot) d.fn(args...);
    }

    bool HasSubscribers() const { return list_ && !list_->empty(); }
    std::size_t Count() const { return list_ ? list_->size() : 0; }
    void Clear() { list_.reset(); }

private:
    struct Delegate {
        const void* target = nullptr;
        std::array<unsigned char, 16> method{};
        EventToken token = 0;
        Function fn;
    };
    using List = std::vector<Delegate>;

    template <class C>
    static Delegate MakeDelegate(C* target, void (C::*method)(Args...)) {
        static_assert(sizeof(method) <= 16, "member function pointer larger than expected");
        Delegate d;
        d.target = target;
        std::memcpy(d.method.data(), &method, sizeof(method));
        return d;
    }

    static EventToken NextToken() {
        static EventToken next = 0;
        return ++next;
    }

    void Append(Delegate d) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back(std::move(d));
        list_ = std::move(next);
    }

    template <class Pred>
    void RemoveLast(Pred pred) {
        if (!list_) return;
        for (std::size_t i = list_->size(); i-- > 0;) {
            if (pred((*list_)[i])) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> list_;
};

}  // namespace engine
