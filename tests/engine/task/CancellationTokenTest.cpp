// CancellationTokenSource, CancellationToken and CancellationRegistration on their own: the None
// token, callbacks and their registrations, re-entrant callbacks, lifetimes across a destroyed
// source, and linked sources.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/task/TaskTestSupport.h"

namespace voltrik_test {
namespace {

using engine::CancellationRegistration;
using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::OperationCanceled;

// Drives cancellation from the source's side and watches it through tokens and registrations. A
// source hands out tokens that share its state; a callback registered on a token runs when the
// source is cancelled, unless its registration was disposed or destroyed first. The state can
// outlive the source, which is why several tests destroy or move the source and go on using what
// it gave out. Linked sources pass cancellation from parent to child and not back. Each test
// creates its own sources, so no state carries over between them.
TEST(CancellationTokenTest, NoneIsNeverCancelledAndIgnoresRegistrations) {
    CancellationToken token;
    EXPECT_TRUE(token == CancellationToken::None);
    EXPECT_FALSE(token.CanBeCanceled());
    EXPECT_FALSE(token.IsCancellationRequested());
    bool called = false;
    CancellationRegistration registration = token.Register([&] { called = true; });
    EXPECT_FALSE(registration.IsRegistered());
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());
    EXPECT_FALSE(called);
}

TEST(CancellationTokenTest, CancelRunsEachCallbackOnceInRegistrationOrderAndEveryCopySeesIt) {
    CancellationTokenSource source;
    CancellationToken token = source.Token();
    CancellationToken copy = token;
    std::vector<int> calls;
    CancellationRegistration first = token.Register([&] { calls.push_back(1); });
    // Registers through the copy on purpose: both tokens feed one list, so the order 1, 2 holds
    // across them.
    CancellationRegistration second = copy.Register([&] { calls.push_back(2); });
    EXPECT_TRUE(first.IsRegistered());

    source.Cancel();
    // The second Cancel must do nothing. If it ran the callbacks again, the list would be 1, 2, 1,
    // 2.
    source.Cancel();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(copy.IsCancellationRequested());
    // Once its callback has run, a registration no longer counts as registered, even though it was
    // not disposed.
    EXPECT_FALSE(first.IsRegistered());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceled);
}

TEST(CancellationTokenTest, RegisteringOnACancelledTokenRunsTheCallbackAtOnce) {
    CancellationTokenSource source;
    source.Cancel();
    int calls = 0;
    // The callback runs inside Register, before the registration is returned, so it must not rely
    // on that object. Nothing is left to unregister afterwards.
    CancellationRegistration registration = source.Token().Register([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(registration.IsRegistered());
}

TEST(CancellationTokenTest, DisposedOrDestroyedRegistrationsNeverRun) {
    CancellationTokenSource source;
    int disposedCalls = 0;
    int destroyedCalls = 0;
    int movedCalls = 0;
    CancellationRegistration disposed = source.Token().Register([&] { ++disposedCalls; });
    disposed.Dispose();
    // Disposing twice is allowed, and the second call has no effect.
    disposed.Dispose();
    { CancellationRegistration scoped = source.Token().Register([&] { ++destroyedCalls; }); }
    // Declared outside the block so that it outlives the registration it takes over.
    CancellationRegistration moved;
    {
        CancellationRegistration original = source.Token().Register([&] { ++movedCalls; });
        moved = std::move(original);
    }  // the moved-from registration must not unregister the callback it gave away

    source.Cancel();
    EXPECT_EQ(disposedCalls, 0);
    EXPECT_EQ(destroyedCalls, 0);
    EXPECT_EQ(movedCalls, 1);
}

TEST(CancellationTokenTest, CallbackMayDisposeALaterOneOrRegisterANewOneWhileCancelRuns) {
    CancellationTokenSource source;
    std::vector<std::string> calls;
    // Both are declared before the callback that captures them by reference, and are filled in
    // later: one below, the other while Cancel is running.
    CancellationRegistration later;
    CancellationRegistration added;
    CancellationRegistration first = source.Token().Register([&] {
        calls.push_back("first");
        // The later callback is still waiting at this moment. Cancel must notice the removal
        // during its run instead of working through a list fixed at the start.
        later.Dispose();
        // The token already counts as cancelled here, so the new callback runs as part of this
        // Cancel and is not left waiting for another one.
        added = source.Token().Register([&] { calls.push_back("added"); });
    });
    later = source.Token().Register([&] { calls.push_back("later"); });
    source.Cancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(CancellationTokenTest, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
    // Must exist before Cancel, so that it records the message logged during the call.
    LogRecorder recorder;
    CancellationTokenSource source;
    bool secondRan = false;
    CancellationRegistration first = source.Token().Register([] { throw std::runtime_error("callback broke"); });
    CancellationRegistration second = source.Token().Register([&] { secondRan = true; });
    // The exception stops at the callback that threw it. It reaches the log with its text, but
    // neither the caller of Cancel nor the second callback.
    EXPECT_NO_THROW(source.Cancel());
    EXPECT_TRUE(secondRan);
    ASSERT_EQ(recorder.records.size(), 1u);
    EXPECT_EQ(recorder.records[0].type, engine::LogType::Exception);
    EXPECT_EQ(recorder.records[0].text, "System.Exception: callback broke");
}

TEST(CancellationTokenTest, CallbackMayDestroyTheSourceThatIsCancelling) {
    auto source = std::make_unique<CancellationTokenSource>();
    CancellationToken token = source->Token();
    bool secondRan = false;
    // Destroys the source while its own Cancel is still on the call stack. From then on, the run
    // may use just the shared state and no member of the source.
    CancellationRegistration first = token.Register([&] { source.reset(); });
    CancellationRegistration second = token.Register([&] { secondRan = true; });
    source->Cancel();
    EXPECT_EQ(source, nullptr);
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(token.IsCancellationRequested());
}

TEST(CancellationTokenTest, TokensAndRegistrationsStayValidAfterTheSourceIsDestroyed) {
    CancellationToken neverCancelled;
    CancellationToken cancelled;
    CancellationRegistration registration;
    {
        CancellationTokenSource first;
        neverCancelled = first.Token();
        registration = neverCancelled.Register([] {});
        CancellationTokenSource second;
        cancelled = second.Token();
        second.Cancel();
    }
    // Destroying a source does not cancel it. Its token still says that it can be cancelled,
    // although nobody is left to do so.
    EXPECT_FALSE(neverCancelled.IsCancellationRequested());
    EXPECT_TRUE(neverCancelled.CanBeCanceled());
    EXPECT_TRUE(cancelled.IsCancellationRequested());
    // Disposing after the source is gone must still be valid, because a registration can easily be
    // a member of something that lives longer.
    registration.Dispose();
}

TEST(CancellationTokenTest, MovedFromSourceHandsOutNoneAndIgnoresCancel) {
    CancellationTokenSource original;
    CancellationToken token = original.Token();
    CancellationTokenSource moved = std::move(original);
    // The state moved away with the token's link to it, so this call finds nothing to cancel, and
    // a token from the empty source equals None.
    original.Cancel();  // NOLINT(bugprone-use-after-move): the moved-from state is what is tested
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_TRUE(original.Token() == CancellationToken::None);
    moved.Cancel();
    EXPECT_TRUE(token.IsCancellationRequested());
}

// ---- linked sources ----------------------------------------------------------------------------

struct LinkCase {
    const char* name;
    // Index into the test's pair of parents. The other parent is 1 minus this value: 0 gives 1,
    // and 1 gives 0.
    int cancelParent;  // 0 or 1
};

// The parameterized tests run under the name "Parents/CancellationLinkTest". The plain TEST cases
// below can use the same suite name because that prefix keeps the two suites apart.
class CancellationLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(CancellationLinkTest, LinkedSourceIsCancelledWhenAnyParentIs) {
    CancellationTokenSource parents[2];
    CancellationTokenSource linked =
        CancellationTokenSource::CreateLinkedTokenSource(parents[0].Token(), parents[1].Token());
    int calls = 0;
    CancellationRegistration registration = linked.Token().Register([&] { ++calls; });
    EXPECT_FALSE(linked.IsCancellationRequested());

    parents[GetParam().cancelParent].Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(parents[1 - GetParam().cancelParent].IsCancellationRequested());
    // The linked source is already cancelled, so cancelling the remaining parent must not run the
    // callback a second time.
    parents[1 - GetParam().cancelParent].Cancel();
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Parents, CancellationLinkTest,
                         ::testing::Values(LinkCase{"First", 0}, LinkCase{"Second", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CancellationLinkTest, CancellingTheLinkedSourceLeavesItsParentsAlone) {
    CancellationTokenSource parent;
    CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource(parent.Token());
    linked.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(parent.IsCancellationRequested());
}

TEST(CancellationLinkTest, LinkingToACancelledParentGivesACancelledSource) {
    CancellationTokenSource parent;
    parent.Cancel();
    // None is a valid parent that contributes nothing. The parent that is already cancelled takes
    // effect during creation, without another Cancel.
    CancellationTokenSource linked =
        CancellationTokenSource::CreateLinkedTokenSource(CancellationToken::None, parent.Token());
    EXPECT_TRUE(linked.IsCancellationRequested());
}

TEST(CancellationLinkTest, LinksChainThroughGenerationsAndSurviveTheLinkedSources) {
    CancellationTokenSource game;
    CancellationToken grandchild;
    {
        CancellationTokenSource level = CancellationTokenSource::CreateLinkedTokenSource(game.Token());
        CancellationTokenSource wave = CancellationTokenSource::CreateLinkedTokenSource(level.Token());
        // From here on, the token is all that holds the chain. Both linked sources are destroyed
        // at the end of the block, yet a cancel of game must still pass through level's state to
        // reach wave's.
        grandchild = wave.Token();
    }
    game.Cancel();
    EXPECT_TRUE(grandchild.IsCancellationRequested());
}

TEST(CancellationLinkTest, LinkedToOnlyNoneCanStillBeCancelledDirectly) {
    CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource(CancellationToken::None);
    EXPECT_FALSE(linked.IsCancellationRequested());
    // With no parent able to cancel it, the linked source behaves like an ordinary one.
    linked.Cancel();
    EXPECT_TRUE(linked.Token().IsCancellationRequested());
}

TEST(CancellationLinkTest, ParentDoesNotKeepDroppedLinkedStatesAlive) {
    CancellationTokenSource game;
    auto capturedByCallback = std::make_shared<int>(0);
    std::weak_ptr<int> observer = capturedByCallback;
    CancellationRegistration registration;
    {
        CancellationTokenSource level = CancellationTokenSource::CreateLinkedTokenSource(game.Token());
        // Moving the pointer into the callback makes the callback its sole owner, so the weak
        // observer shows exactly when the callback is destroyed.
        registration = level.Token().Register([held = std::move(capturedByCallback)] { ++*held; });
    }
    // The registration is still alive here, so neither it nor the parent may own the linked state.
    // Otherwise a long-lived parent would collect the states of all short-lived children.
    EXPECT_TRUE(observer.expired()) << "the linked state, and the callbacks it holds, must die with its last token";
    // Both calls now meet a linked state that no longer exists and must pass over it quietly.
    game.Cancel();
    registration.Dispose();
}

}  // namespace
}  // namespace voltrik_test
