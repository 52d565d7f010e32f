// Event<Args...>: member delegates compare by (object, member), callables by token, and the list is
// copy-on-write so handlers may change it while it is being raised.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine_test {
namespace {

using engine::Event;
using engine::EventToken;

// Subscribes handlers that append to a log or counter, raises the event, and compares what was
// recorded, so call order and call count are checked together. Listener labels its entries with
// its own name and the member called, which tells apart two objects sharing a member and two
// members of one object. The later tests change the subscriptions from inside a running handler,
// where the list a raise started with and the current list differ.
struct Listener {
    std::string name;
    std::vector<std::string>* log;
    void OnHit(int damage) { log->push_back(name + ".OnHit " + std::to_string(damage)); }
    void OnHeal(int amount) { log->push_back(name + ".OnHeal " + std::to_string(amount)); }
};

TEST(EventTest, MemberDelegatesAreUnsubscribedByTheSamePairOnly) {
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log};
    Event<int> hit;
    hit.Subscribe(&a, &Listener::OnHit);
    hit.Subscribe(&b, &Listener::OnHit);
    hit.Subscribe(&a, &Listener::OnHeal);

    // Object and member must both match: b.OnHit shares the member and a.OnHeal shares the object,
    // and both stay.
    hit.Unsubscribe(&a, &Listener::OnHit);
    hit.Unsubscribe(&b, &Listener::OnHeal);  // never subscribed: no effect
    hit.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"b.OnHit 3", "a.OnHeal 3"}));
    EXPECT_EQ(hit.Count(), 2u);
}

TEST(EventTest, SamePairTwiceIsCalledTwiceAndRemovedOneAtATime) {
    std::vector<std::string> log;
    Listener a{"a", &log};
    Event<int> hit;
    hit.Subscribe(&a, &Listener::OnHit);
    hit.Subscribe(&a, &Listener::OnHit);
    hit.Invoke(1);
    // Duplicates are kept as separate entries and one call removes one of them, so the three
    // raises log two, one and no entries.
    hit.Unsubscribe(&a, &Listener::OnHit);
    hit.Invoke(2);
    hit.Unsubscribe(&a, &Listener::OnHit);
    hit.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnHit 1", "a.OnHit 1", "a.OnHit 2"}));
    EXPECT_FALSE(hit.HasSubscribers());
}

TEST(EventTest, TokensIdentifyCallableSubscriptions) {
    std::vector<int> calls;
    Event<> ping;
    const EventToken first = ping.Subscribe([&] { calls.push_back(1); });
    const EventToken second = ping.Subscribe([&] { calls.push_back(2); });
    const EventToken third = ping.Subscribe([&] { calls.push_back(3); });
    // Zero stands for "no token", which lets a variable set to 0 mean "not subscribed yet".
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);

    ping.Unsubscribe(second);
    ping.Unsubscribe(second);  // twice: nothing more goes
    // Removing the zero token has no effect, so code may unsubscribe a token it never filled in.
    ping.Unsubscribe(0);
    ping.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));

    // A token never matches a member delegate and vice versa.
    std::vector<std::string> log;
    Listener a{"a", &log};
    Event<int> hit;
    hit.Subscribe(&a, &Listener::OnHit);
    const EventToken t = hit.Subscribe([](int) {});
    hit.Unsubscribe(t);
    hit.Invoke(5);
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnHit 5"}));
}

TEST(EventTest, ChangesMadeDuringARaiseTakeEffectFromTheNextRaise) {
    std::vector<std::string> log;
    Event<> tick;
    // The handlers capture these by reference because each token exists only after its Subscribe
    // returns. A copy taken in the lambda would still hold 0.
    EventToken late = 0, victim = 0, self = 0;
    tick.Subscribe([&] {
        log.push_back("first");
        // The guard adds "late" once; without it each raise would add another.
        if (late == 0) late = tick.Subscribe([&] { log.push_back("late"); });
        tick.Unsubscribe(victim);
    });
    self = tick.Subscribe([&] {
        log.push_back("self");
        tick.Unsubscribe(self);
    });
    victim = tick.Subscribe([&] { log.push_back("victim"); });

    // The raise runs over the three handlers present at its start. "victim" is still called
    // although "first" has already removed it, and "late" has to wait. The second raise then finds
    // just "first" and "late".
    tick.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "self", "victim"}));
    log.clear();
    tick.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST(EventTest, HandlerThatClearsTheEventDoesNotCutTheRunningRaise) {
    int calls = 0;
    Event<> ev;
    ev.Subscribe([&] {
        ++calls;
        // Clearing from the first handler leaves the running raise intact, so the second handler
        // still brings the count to 2. The next raise finds an empty list and adds nothing.
        ev.Clear();
    });
    ev.Subscribe([&] { ++calls; });
    ev.Invoke();
    EXPECT_EQ(calls, 2);
    ev.Invoke();
    EXPECT_EQ(calls, 2);
}

TEST(EventTest, ReentrantRaiseSeesTheCurrentList) {
    std::vector<std::string> log;
    Event<int> ev;
    ev.Subscribe([&](int depth) {
        log.push_back("outer " + std::to_string(depth));
        // Stops the recursion after one nested raise.
        if (depth == 0) {
            ev.Subscribe([&](int d) { log.push_back("added " + std::to_string(d)); });
            ev.Invoke(1);
        }
    });
    // The nested raise starts after the subscription and so calls both handlers. The outer one
    // goes on with its one-handler list, which is why "added 0" is not in the log.
    ev.Invoke(0);
    EXPECT_EQ(log, (std::vector<std::string>{"outer 0", "outer 1", "added 1"}));
}

TEST(EventTest, ExceptionFromAHandlerReachesTheCallerAndSkipsTheRest) {
    int after = 0;
    Event<> ev;
    ev.Subscribe([] { throw std::runtime_error("bad handler"); });
    ev.Subscribe([&] { ++after; });
    // Invoke does not catch: the exception ends the raise at once, and handlers later in the list
    // are not called.
    EXPECT_THROW(ev.Invoke(), std::runtime_error);
    EXPECT_EQ(after, 0);
}

// Collects its calls in a string. Handle is virtual and Other is not, so a subscription has to
// cope with both kinds of member pointer.
struct Base {
    virtual ~Base() = default;
    virtual void Handle(const std::string& s) { seen += "base:" + s + " "; }
    void Other(const std::string& s) { seen += "other:" + s + " "; }
    std::string seen;
};

TEST(EventTest, VirtualMembersAndReferenceArgumentsWork) {
    Base x, y;
    Event<const std::string&> ev;
    ev.Subscribe(&x, &Base::Handle);
    ev.Subscribe(&y, &Base::Handle);
    ev.Subscribe(&x, &Base::Other);
    ev.Unsubscribe(&y, &Base::Handle);
    // The literal becomes a temporary string that lives until Invoke returns, so the handlers can
    // take it by reference.
    ev.Invoke("go");
    EXPECT_EQ(x.seen, "base:go other:go ");
    EXPECT_EQ(y.seen, "");
}

}  // namespace
}  // namespace engine_test
