#pragma once
// GameObject: a node of the scene graph. It owns its components (the Transform first, always) and
// its child objects; the root of a hierarchy is owned by a Scene (or, for templates, by the
// template cache). Create objects with GameObject::Create, never with new.
//
// Activation: an object is active in the hierarchy when it and all its parents are active self.
// While it sits in a loaded scene, becoming active awakes and enables its components, becoming
// inactive disables them, for the whole subtree below it.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
public:
    static constexpr const char* ClassName = "Engine.GameObject";

    // A new active root object in the active scene (outside any scene when none is loaded).
    static GameObject* Create(std::string name = "GameObject");
    // A new object with a RectTransform as its transform (UI objects).
    static GameObject* CreateUI(std::string name = "GameObject");
    // A new root object outside every scene: a template or a hierarchy under construction. It
    // receives no lifecycle calls until it is moved into a scene. The caller owns it.
    static std::unique_ptr<GameObject> CreateDetached(std::string name, bool rectTransform = false);

    // Makes the transform of UI objects (a RectTransform). The UI module installs it when its
    // types are registered; making a UI object before that throws InvalidOperation.
    using TransformMaker = std::unique_ptr<Transform> (*)();
    static void SetRectTransformMaker(TransformMaker maker);

    ~GameObject() override;

    Transform* transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer = 0;

    // The scene of the hierarchy's root; null for detached hierarchies (templates).
    Scene* scene() const;
    // True when the hierarchy sits in a loaded scene, where lifecycle calls happen.
    bool IsLive() const;

    // Adds a new component of type T (default constructed).
    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        AddComponent(std::move(c));
        return raw;
    }
    // Adds a component the caller made. The component must not belong to another object.
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (T* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (T* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
        return out;
    }
    // This object's and its descendants' components of type T, depth first, in order. Inactive
    // objects (and everything under them) are skipped unless `includeInactive`.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(includeInactive, [&out](Component* c) {
            if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go; go = go->parent_)
            if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }

    // Components in order; the first is the Transform.
    std::vector<Component*> GetAllComponents() const;
    std::size_t ComponentCount() const { return components_.size(); }

    // Builders (content loader, cloner) only: takes ownership of a detached root and makes it
    // this object's last child, running lifecycle calls when this object is live and active.
    GameObject* AttachChild(std::unique_ptr<GameObject> child);

    // Children in sibling order (the transform exposes the same list as transforms).
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const { return children_.at(index).get(); }
    GameObject* parent() const { return parent_; }
    GameObject* root();

    // The first active object named `name` in any loaded scene. A name with slashes is a path from
    // a root object ("UI/Root/Loading").
    static GameObject* Find(const std::string& name);

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;
    friend class ObjectLifetime;

    GameObject(std::string name, bool rectTransform);
    template <class F>
    void CollectInChildren(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (!c->IsDestroyPending()) f(c.get());
        for (const auto& child : children_) child->CollectInChildren(includeInactive, f);
    }

    // Recomputes activeInHierarchy for this subtree and runs the enable or disable calls when
    // "active in a loaded scene" changed from `wasLiveActive`.
    void UpdateHierarchy(bool wasLiveActive);

    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
};

}  // namespace engine
