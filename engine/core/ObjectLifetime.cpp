/*
 * Queues objects for destruction and carries it out. MarkForDestroy flags and queues,
 * FlushDestroyed drains the queue through DestroyNow, and DestroyNow chooses the steps by dynamic
 * type. Objects and components get their callbacks first and are then taken out of the container
 * that owns them and freed. Callbacks can free things themselves, so weak references are held
 * across them and tested afterwards.
 */
#include "engine/core/ObjectLifetime.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// An object freed before its turn, such as a child queued behind its parent, reads as null and is
// skipped.
std::vector<Ref<Object>> queue;

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (std::size_t i = 0; i < go->ChildCount(); ++i) CollectSubtree(go->GetChild(i), out);
}

}  // namespace

void ObjectLifetime::MarkForDestroy(Object* obj) {
    // The flag is also set on a whole subtree being destroyed, so a handler that calls Destroy on
    // part of it queues nothing.
    if (!obj || obj->destroyPending_) return;
    if (dynamic_cast<Transform*>(obj)) {
        Log::Error("[Object] Destroying a transform is not allowed; destroy its GameObject instead.");
        return;
    }
    obj->destroyPending_ = true;
    queue.emplace_back(obj);
}

std::size_t ObjectLifetime::PendingCount() { return queue.size(); }

void ObjectLifetime::FlushDestroyed() {
    while (!queue.empty()) {
        std::vector<Ref<Object>> batch;
        // Handlers append to the emptied queue, not to the batch being walked. If one OnDestroy
        // marks another object, a second round frees it in the same flush.
        batch.swap(queue);
        for (auto& ref : batch)
            if (Object* obj = ref.Get()) DestroyNow(obj);
    }
}

void ObjectLifetime::DestroyNow(Object* obj) {
    if (!obj) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyGameObject(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        // Tested here as well, since a direct call does not pass through MarkForDestroy.
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("[Object] Destroying a transform is not allowed; destroy its GameObject instead.");
            return;
        }
        DestroyComponent(c);
    } else {
        // Data assets belong to the asset cache; destroying one only marks it.
        obj->destroyPending_ = true;
    }
}

// Marks the entire subtree before the first callback, because Lifecycle refuses to enable a marked
// component. Every OnDisable then runs before the first OnDestroy, parents ahead of children.
void ObjectLifetime::DestroyGameObject(GameObject* go) {
    Ref<GameObject> self(go);
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    std::vector<Ref<Component>> comps;
    for (GameObject* g : subtree) {
        g->destroyPending_ = true;
        for (auto& c : g->components_) {
            c->destroyPending_ = true;
            comps.emplace_back(c.get());
        }
    }
    for (auto& ref : comps)
        if (Component* c = ref.Get()) Lifecycle::DisableForDestroy(c);
    for (auto& ref : comps)
        if (Component* c = ref.Get()) Lifecycle::CallOnDestroy(c);
    if (!self) return;  // a callback already freed it

    if (GameObject* parent = go->parent_) {
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [go](const auto& c) { return c.get() == go; });
        if (it != siblings.end()) {
            // Moved out first so that the entry is erased before the object's destructor runs at
            // the end of the block; the destructor never sees a half-erased list.
            std::unique_ptr<GameObject> dying = std::move(*it);
            siblings.erase(it);
        }
    } else if (Scene* scene = go->scene_) {
        std::unique_ptr<GameObject> dying = scene->TakeRoot(go);
    }
    // A detached root (template, hierarchy under construction) is freed by its owner.
}

void ObjectLifetime::DestroyComponent(Component* c) {
    Ref<Component> self(c);
    c->destroyPending_ = true;
    Lifecycle::DisableForDestroy(c);
    // Either callback may free the component, hence a test after each.
    if (self) Lifecycle::CallOnDestroy(c);
    if (!self) return;
    GameObject* go = c->gameObject();
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        std::unique_ptr<Component> dying = std::move(*it);
        list.erase(it);
    }
}

void ObjectLifetime::KeepAcrossLoads(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go) return;
    // Scenes own only roots, so the whole hierarchy moves even when `obj` is deep inside it.
    go = go->root();
    Scene* from = go->scene_;
    Scene* to = SceneManager::PersistentScene();
    // A hierarchy without a scene has nothing to be moved from, and one already in the persistent
    // scene stays put.
    if (!from || from == to) return;
    to->InsertRoot(from->TakeRoot(go));
}

}  // namespace engine
