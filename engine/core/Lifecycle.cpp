/*
 * Drives component callbacks through two file-wide lists of weak references: the components that
 * per-frame phases walk, and those waiting for Start. Activating an object awakens its components
 * and enables the ones switched on, which enters them in the lists. RunUpdate and RunFixedUpdate
 * pass over components that have not started, so RunPendingStarts has to come first if a new
 * component is to be updated in the same frame. Flags on the component decide whether a callback
 * is still due, and each is set before the callback runs, so a callback that re-enters this code
 * finds the state already settled.
 */
#include "engine/core/Lifecycle.h"

#include <exception>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

namespace {

std::vector<Ref<Component>> enabledList;  // components that are enabled; stale entries compacted
// Filled by Enable and drained by RunPendingStarts; startQueued_ keeps a component from being
// queued twice.
std::vector<Ref<Component>> startQueue;

template <class F>
void Call(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Write(LogType::Exception, "Unknown exception in a component callback");
    }
}

// Destroy marks only what it is given: a component is as good as gone once it, its object or any
// object above it is marked, and gets no further Start, Update or FixedUpdate.
bool IsDying(const Component* c) {
    if (c->IsDestroyPending()) return true;
    for (const GameObject* go = c->gameObject(); go; go = go->parent())
        if (go->IsDestroyPending()) return true;
    return false;
}

}  // namespace

// Component's callbacks are protected; Lifecycle is their only caller.
struct LifecycleAccess {
    static void Awake(Component* c) { c->Awake(); }
    static void OnEnable(Component* c) { c->OnEnable(); }
    static void Start(Component* c) { c->Start(); }
    static void Update(Component* c) { c->Update(); }
    static void FixedUpdate(Component* c) { c->FixedUpdate(); }
    static void OnDisable(Component* c) { c->OnDisable(); }
    static void OnDestroy(Component* c) { c->OnDestroy(); }
    static void OnApplicationPause(Component* c, bool p) { c->OnApplicationPause(p); }
    static void OnApplicationQuit(Component* c) { c->OnApplicationQuit(); }
};

void Lifecycle::Guarded(const std::function<void()>& fn) { Call(fn); }

// The flag goes up before the call, so an Awake that activates its own object again is not called
// a second time, and one that throws is not retried.
void Lifecycle::Awaken(Component* c) {
    if (c->awoken_) return;
    c->awoken_ = true;
    Call([c] { LifecycleAccess::Awake(c); });
}

void Lifecycle::Enable(Component* c) {
    if (c->enabledCalled_ || c->IsDestroyPending()) return;
    c->enabledCalled_ = true;
    // A component disabled and enabled again before the next Compact still has its old entry;
    // without this test it would get two and be updated twice a frame.
    if (!c->inUpdateList_) {
        c->inUpdateList_ = true;
        enabledList.emplace_back(c);
    }
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue.emplace_back(c);
    }
    // Last, because OnEnable may disable or destroy the component, and the lists and flags must be
    // complete by then.
    Call([c] { LifecycleAccess::OnEnable(c); });
}

void Lifecycle::Disable(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    Call([c] { LifecycleAccess::OnDisable(c); });
}

void Lifecycle::ActivateTree(GameObject* go) {
    if (!go->IsLive()) return;
    Ref<GameObject> self(go);
    std::vector<Ref<Component>> comps;
    // Callbacks may add or remove components, so the walk runs over its own list of weak
    // references instead of the object's.
    for (Component* c : go->GetAllComponents()) comps.emplace_back(c);
    for (auto& ref : comps) {
        if (!self || !go->activeInHierarchy()) return;  // a callback switched the object off
        Component* c = ref.Get();
        if (!c || c->IsDestroyPending()) continue;
        Awaken(c);
        // Awake may have destroyed the component, switched it off or deactivated the object, so
        // all three are tested again.
        if (ref && c->IsEnabledSelf() && go->activeInHierarchy()) Enable(c);
    }
    // Gathered only after the callbacks, so children they attached are visited too.
    std::vector<Ref<GameObject>> children;
    for (std::size_t i = 0; i < go->ChildCount(); ++i) children.emplace_back(go->GetChild(i));
    for (auto& child : children)
        if (child && child->activeInHierarchy()) ActivateTree(child.Get());
}

// Expects the active state to have changed already: a child that still reads as active is skipped
// together with everything below it. Components that were not enabled pass through Disable without
// a callback.
void Lifecycle::DeactivateTree(GameObject* go) {
    if (!go->IsLive()) return;
    std::vector<Ref<Component>> comps;
    for (Component* c : go->GetAllComponents()) comps.emplace_back(c);
    for (auto& ref : comps)
        if (Component* c = ref.Get()) Disable(c);
    std::vector<Ref<GameObject>> children;
    for (std::size_t i = 0; i < go->ChildCount(); ++i) children.emplace_back(go->GetChild(i));
    for (auto& child : children)
        if (child && !child->activeInHierarchy()) DeactivateTree(child.Get());
}

void Lifecycle::ComponentAdded(Component* c) {
    GameObject* go = c->gameObject();
    if (!go || !go->IsLive() || !go->activeInHierarchy()) return;
    Ref<Component> ref(c);
    Awaken(c);
    if (ref && c->IsEnabledSelf() && go->activeInHierarchy()) Enable(c);
}

// On an inactive object nothing happens here; ActivateTree reads the switch when the object
// becomes active.
void Lifecycle::EnabledChanged(Component* c) {
    GameObject* go = c->gameObject();
    if (!go || !go->IsLive() || !go->activeInHierarchy()) return;
    if (c->IsEnabledSelf()) {
        Awaken(c);
        Enable(c);
    } else {
        Disable(c);
    }
}

void Lifecycle::DisableForDestroy(Component* c) { Disable(c); }

void Lifecycle::CallOnDestroy(Component* c) {
    if (!c->awoken_ || c->destroyCalled_) return;
    c->destroyCalled_ = true;
    Call([c] { LifecycleAccess::OnDestroy(c); });
}

void Lifecycle::RunPendingStarts() {
    // Starts may enable further components; those start in this same phase.
    while (!startQueue.empty()) {
        // Start can append to startQueue, so the loop walks a batch of its own and the outer loop
        // picks up the additions.
        std::vector<Ref<Component>> batch;
        batch.swap(startQueue);
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the tests below, so a component that was disabled while it waited can
            // be queued again by its next Enable.
            c->startQueued_ = false;
            if (!c->enabledCalled_ || c->started_ || IsDying(c)) continue;
            c->started_ = true;
            Call([c] { LifecycleAccess::Start(c); });
        }
    }
}

// Closes gaps in place and keeps the order: entries dead, A, disabled, B become A, B, with B
// moving from index 3 to 1 and the list cut to 2. A write never overtakes the read position.
void Lifecycle::Compact() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < enabledList.size(); ++i) {
        Component* c = enabledList[i].Get();
        if (!c) continue;
        if (!c->enabledCalled_) {
            c->inUpdateList_ = false;  // re-enters the list when enabled again
            continue;
        }
        enabledList[out++] = enabledList[i];
    }
    enabledList.resize(out);
}

template <class F>
void Lifecycle::ForEachEnabled(F&& f) {
    Compact();
    const std::size_t count = enabledList.size();  // components enabled during the walk wait a frame
    // Walks by index because a callback that enables a component appends to the list and may
    // reallocate it.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = enabledList[i].Get();
        if (!c || !c->IsActiveAndEnabled() || IsDying(c)) continue;
        f(c);
    }
}

void Lifecycle::RunUpdate() {
    ForEachEnabled([](Component* c) {
        if (c->started_ && c->enabledCalled_) Call([c] { LifecycleAccess::Update(c); });
    });
}

void Lifecycle::RunFixedUpdate() {
    ForEachEnabled([](Component* c) {
        if (c->started_ && c->enabledCalled_) Call([c] { LifecycleAccess::FixedUpdate(c); });
    });
}

// Unlike the update phases, this also reaches enabled components whose Start has not run yet.
void Lifecycle::BroadcastApplicationPause(bool paused) {
    ForEachEnabled([paused](Component* c) { Call([c, paused] { LifecycleAccess::OnApplicationPause(c, paused); }); });
}

void Lifecycle::BroadcastApplicationQuit() {
    ForEachEnabled([](Component* c) { Call([c] { LifecycleAccess::OnApplicationQuit(c); }); });
}

std::size_t Lifecycle::EnabledCount() {
    Compact();
    return enabledList.size();
}

// Leaves the components' own flags alone: a survivor would keep inUpdateList_ set and not enter
// the list again.
void Lifecycle::Reset() {
    enabledList.clear();
    startQueue.clear();
}

}  // namespace engine
