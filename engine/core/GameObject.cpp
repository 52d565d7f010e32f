/*
 * Creates and destroys the nodes of the scene graph and keeps their active flags in step with the
 * tree. Create and CreateUI build an object outside the tree, then hand its ownership to a scene
 * and pass on the raw pointer that AddRoot returns. SetActive and AttachChild both end in
 * UpdateHierarchy, which settles the flags of a subtree first and only then lets Lifecycle
 * activate or deactivate it. Parent links lead up to the root, which alone knows its scene.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Shared by all objects and null until SetRectTransformMaker installs a function; until then only
// plain transforms can be made.
GameObject::TransformMaker rectTransformMaker = nullptr;

std::unique_ptr<Transform> MakeTransform(bool rectTransform) {
    if (!rectTransform) return std::make_unique<Transform>();
    if (rectTransformMaker == nullptr)
        throw InvalidOperation("UI objects need the UI module: call engine::RegisterEngineTypes() at start-up");
    return rectTransformMaker();
}
}  // namespace

void GameObject::SetRectTransformMaker(TransformMaker maker) { rectTransformMaker = maker; }

GameObject::GameObject(std::string name, bool rectTransform) : Object(std::move(name)) {
    std::unique_ptr<Transform> t = MakeTransform(rectTransform);
    transform_ = t.get();
    // The transform is linked and stored directly because AddComponent rejects transforms. Going
    // in first gives it index 0, so the destructor, which pops from the back, destroys it after
    // all other components.
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order: nothing outlives what it hangs on.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name, bool rectTransform) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), rectTransform));
}

GameObject* GameObject::Create(std::string name) {
    auto go = CreateDetached(std::move(name), false);
    return SceneManager::GetActiveSceneOrDefault()->AddRoot(std::move(go));
}

GameObject* GameObject::CreateUI(std::string name) {
    auto go = CreateDetached(std::move(name), true);
    return SceneManager::GetActiveSceneOrDefault()->AddRoot(std::move(go));
}

// Walks up to the root because scene_ is set on roots only, so the cost grows with the depth of
// the object. A detached hierarchy gives null.
Scene* GameObject::scene() const {
    const GameObject* go = this;
    while (go->parent_) go = go->parent_;
    return go->scene_;
}

bool GameObject::IsLive() const {
    Scene* s = scene();
    return s && s->IsLoaded();
}

GameObject* GameObject::root() {
    GameObject* go = this;
    while (go->parent_) go = go->parent_;
    return go;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before UpdateHierarchy overwrites activeInHierarchy_, or the change could not
    // be detected.
    const bool wasLiveActive = activeInHierarchy_ && IsLive();
    activeSelf_ = active;
    UpdateHierarchy(wasLiveActive);
}

void GameObject::UpdateHierarchy(bool wasLiveActive) {
    // Set the flags of the whole subtree before any callback runs, so callbacks see final values.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        // A parent is popped before its children are pushed, so its flag is already final here.
        // For the starting object the parent lies outside the subtree and its flag is current.
        // With an inactive parent, a child whose activeSelf_ is true still ends up inactive.
        const bool parentActive = go->parent_ ? go->parent_->activeInHierarchy_ : true;
        go->activeInHierarchy_ = go->activeSelf_ && parentActive;
        for (auto& child : go->children_) stack.push_back(child.get());
    }
    const bool nowLiveActive = activeInHierarchy_ && IsLive();
    // Flags can change without any lifecycle call: in a detached hierarchy both values are false,
    // and so they are below an inactive parent.
    if (nowLiveActive == wasLiveActive) return;
    if (nowLiveActive) {
        Lifecycle::ActivateTree(this);
    } else {
        Lifecycle::DeactivateTree(this);
    }
}

// Takes ownership at once, so a component refused by one of the checks is destroyed when the
// exception leaves. The owner link and the list entry are set before Lifecycle hears of the
// component, so code run from there can already find it on its object.
Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) throw InvalidOperation("[GameObject] AddComponent needs a component");
    if (component->gameObject_) throw InvalidOperation("[GameObject] The component already belongs to an object");
    if (dynamic_cast<Transform*>(component.get()))
        throw InvalidOperation("[GameObject] An object has exactly one transform; do not add another");
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    Lifecycle::ComponentAdded(raw);
    return raw;
}

GameObject* GameObject::AttachChild(std::unique_ptr<GameObject> child) {
    if (!child || child->parent_ || child->scene_)
        throw InvalidOperation("[GameObject] AttachChild takes a detached root object");
    GameObject* raw = child.get();
    raw->parent_ = this;
    Transform::NoteHierarchyChanged();
    children_.push_back(std::move(child));
    // A detached child was in no scene and so was not live, hence false. If this object is live
    // and active, and the child is active self, the child's whole subtree is activated now.
    raw->UpdateHierarchy(false);
    return raw;
}

// Leaves out components waiting for destruction, so the result can be shorter than
// ComponentCount().
std::vector<Component*> GameObject::GetAllComponents() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (const auto& c : components_)
        if (!c->IsDestroyPending()) out.push_back(c.get());
    return out;
}

GameObject* GameObject::Find(const std::string& name) {
    const auto slash = name.find('/');
    for (Scene* s : SceneManager::GetLoadedScenes()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            if (slash != std::string::npos) {
                if (root->GetName() != name.substr(0, slash)) continue;
                // For "UI/Root/Loading" the root must be named "UI", and its transform then looks
                // up "Root/Loading". A miss or an inactive match moves on to the next root, as
                // several roots may share a name.
                Transform* t = root->transform()->Find(name.substr(slash + 1));
                if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
                continue;
            }
            std::vector<GameObject*> stack{root};
            while (!stack.empty()) {
                GameObject* go = stack.back();
                stack.pop_back();
                // Skipping an object also skips everything below it, since its children are pushed
                // only further down.
                if (!go->activeInHierarchy() || go->IsDestroyPending()) continue;
                if (go->GetName() == name) return go;
                // Pushed last to first, so that the first child is popped next and the search runs
                // depth first in sibling order. Testing before decrementing keeps the unsigned
                // index from wrapping when there are no children.
                for (std::size_t i = go->children_.size(); i-- > 0;) stack.push_back(go->children_[i].get());
            }
        }
    }
    return nullptr;
}

}  // namespace engine
