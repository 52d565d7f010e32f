#include "engine/task/TaskScheduler.h"

#include <type_traits>

#include "engine/core/Exceptions.h"
#include "engine/task/Coroutine.h"
#include "engine/task/TaskPromiseBase.h"
#include "engine/task/WaitLink.h"
#include "engine/task/WaitNode.h"

namespace engine {

namespace {

struct SchedulerLists {
    SchedulerLists() {
        waiting.MakeHead();
        pending.MakeHead();
        fresh.MakeHead();
    }
    // Waits to check at the next phase, in the order they began.
    WaitLink waiting;
    // During ResumeFrame: the waits this phase has not checked yet.
    WaitLink pending;
    // During ResumeFrame: waits begun by coroutines this phase resumed; they wait for the next one.
    WaitLink fresh;
    bool resuming = false;
};

// Trivially destructible on purpose: a Task destroyed during static destruction still unlinks
// its wait from these heads safely.
static_assert(std::is_trivially_destructible_v<SchedulerLists>);

SchedulerLists& Lists() {
    static SchedulerLists lists;
    return lists;
}

std::size_t CountLinks(const WaitLink& head) noexcept {
    std::size_t count = 0;
    for (const WaitLink* link = head.Front(); link != &head; link = link->Next()) ++count;
    return count;
}

}  // namespace

void TaskScheduler::Enqueue(WaitNode& node) noexcept {
    SchedulerLists& lists = Lists();
    (lists.resuming ? lists.fresh : lists.waiting).PushBack(node);
}

void TaskScheduler::ResumeFrame() {
    SchedulerLists& lists = Lists();
    if (lists.resuming) {
        throw InvalidOperation(
            "TaskScheduler.ResumeFrame was called from inside a task; only the main loop calls it, once per frame.");
    }
    lists.resuming = true;
    lists.waiting.MoveAllTo(lists.pending);

    // Puts the lists back in order however the phase ends, so that a throwing coroutine of a
    // foreign kind cannot lose waits.
    struct PhaseEnd {
        SchedulerLists& lists;
        ~PhaseEnd() {
            lists.pending.MoveAllTo(lists.waiting);
            lists.fresh.MoveAllTo(lists.waiting);
            lists.resuming = false;
        }
    } phaseEnd{lists};

    // The list is consumed from the front rather than iterated: a resumed coroutine may destroy
    // other waiting frames, whose waits then unlink themselves from `pending`.
    while (!lists.pending.IsEmptyHead()) {
        WaitNode& node = static_cast<WaitNode&>(*lists.pending.Front());
        node.Unlink();
        if (!node.IsOverAtPhase()) {
            lists.waiting.PushBack(node);
            continue;
        }
        // The node lives in the coroutine's frame and dies during the resumption.
        coro::coroutine_handle<> waiting = node.waiting_;
        waiting.resume();
    }
}

void TaskScheduler::Reset() {
    SchedulerLists& lists = Lists();
    if (lists.resuming) {
        throw InvalidOperation("TaskScheduler.Reset was called from inside a task; call it from tests or shutdown code.");
    }
    // Destroying a frame may start new waits from destructors; they join the list and go too.
    while (!lists.waiting.IsEmptyHead()) {
        WaitNode& node = static_cast<WaitNode&>(*lists.waiting.Front());
        node.Unlink();
        TaskPromiseBase* root = node.owner_ ? node.owner_->Root() : nullptr;
        if (root && root->IsForgotten()) root->DestroyFrame();
    }
}

std::size_t TaskScheduler::WaitingCount() noexcept {
    SchedulerLists& lists = Lists();
    return CountLinks(lists.waiting) + CountLinks(lists.pending) + CountLinks(lists.fresh);
}

std::vector<std::string> TaskScheduler::DescribeWaits() {
    SchedulerLists& lists = Lists();
    std::vector<std::string> lines;
    for (const WaitLink* head : {&lists.pending, &lists.waiting, &lists.fresh}) {
        for (const WaitLink* link = head->Front(); link != head; link = link->Next()) {
            const WaitNode& node = static_cast<const WaitNode&>(*link);
            std::string chain;
            for (const TaskPromiseBase* frame = node.owner_; frame; frame = frame->Parent()) {
                if (frame->Name().empty()) continue;
                chain = chain.empty() ? frame->Name() : frame->Name() + " > " + chain;
            }
            if (chain.empty()) chain = node.owner_ ? "unnamed task" : "coroutine";
            lines.push_back(chain + ": " + node.Kind());
        }
    }
    return lines;
}

}  // namespace engine
