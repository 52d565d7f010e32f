/*
 * Holds the ordered list that owns a scene's root objects and moves roots in and out by handing
 * over their unique_ptr. InsertRoot links a root without lifecycle calls, AddRoot follows it with
 * the activation pass, and TakeRoot gives ownership back so the object can live elsewhere.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
int nextSceneHandle = 0;
}

Scene::Scene(std::string name, std::string path)
    : name_(std::move(name)), path_(std::move(path)), handle_(++nextSceneHandle) {}

// Defined here because deleting the roots needs the full GameObject type, which the header only
// forward-declares.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::FindRootObject(const std::string& name) const {
    for (const auto& r : roots_)
        if (r->GetName() == name && !r->IsDestroyPending()) return r.get();
    return nullptr;
}

GameObject* Scene::InsertRoot(std::unique_ptr<GameObject> root) {
    GameObject* raw = root.get();
    raw->parent_ = nullptr;
    raw->scene_ = this;
    Transform::NoteHierarchyChanged();
    roots_.push_back(std::move(root));
    return raw;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root) {
    GameObject* raw = InsertRoot(std::move(root));
    raw->UpdateHierarchy(false);
    return raw;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [root](const auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    // Ownership leaves the slot before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> out = std::move(*it);
    roots_.erase(it);
    out->scene_ = nullptr;
    return out;
}

std::size_t Scene::RootIndexOf(const GameObject* root) const {
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == root) return i;
    // An object that is not a root here also gives 0, the same as the first root.
    return 0;
}

void Scene::DestroyAllRoots() {
    // Walks a copy, so changes to roots_ during destruction don't invalidate the loop.
    for (GameObject* root : GetRootGameObjects()) ObjectLifetime::DestroyNow(root);
}

}  // namespace engine
