#pragma once
// Lifecycle: calls the components' engine callbacks at the documented moments and keeps the list
// of enabled components that receive Start / Update / FixedUpdate. Called by GameObject,
// Behaviour and the main loop; game code never calls it.
#include <functional>

namespace engine {

class Component;
class GameObject;

class Lifecycle {
public:
    // `go` just became active in the hierarchy of a loaded scene: awake and enable its subtree.
    static void ActivateTree(GameObject* go);
    // `go` just stopped being active in the hierarchy: disable its subtree.
    static void DeactivateTree(GameObject* go);
    // A component was added to a live object, or switched on / off.
    static void ComponentAdded(Component* c);
    static void EnabledChanged(Component* c);
    // Destruction: OnDisable when enabled, then OnDestroy when awoken. Each at most once.
    static void DisableForDestroy(Component* c);
    static void CallOnDestroy(Component* c);

    // ---- frame phases ----
    static void RunPendingStarts();
    static void RunUpdate();
    static void RunFixedUpdate();
    static void BroadcastApplicationPause(bool paused);
    static void BroadcastApplicationQuit();

    // Number of components in the update list (tests).
    static std::size_t EnabledCount();
    // Drops all lists (tests and shutdown, after every object is gone).
    static void Reset();

    // Runs `fn` and logs an exception it throws instead of letting it out.
    static void Guarded(const std::function<void()>& fn);

private:
    static void Awaken(Component* c);
    static void Enable(Component* c);
    static void Disable(Component* c);
    static void Compact();
    template <class F>
    static void ForEachEnabled(F&& f);
};

}  // namespace engine
