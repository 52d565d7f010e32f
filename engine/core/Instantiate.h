#pragma once
// Instantiate: live copies of templates and of existing objects. The copy's root is named after
// the original with "(Clone)" appended; it is placed before any of its components wakes, so Awake
// already sees the final position, parent and scene. References inside the copied hierarchy point
// at the copies.
//
//   Instantiate(prefab, position, rotation)          root in the active scene, at a world pose
//   Instantiate(prefab, parent)                      under `parent`, keeping the template's local pose
//   Instantiate(prefab, position, rotation, parent)  under `parent`, at a world pose
//
// The same forms take a live GameObject or component as the original. The result is the copy's
// root, or the copy's matching component when the original is a Prefab<T> or a component.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace engine {

class Transform;

namespace detail {
struct Placement {
    bool hasPose = false;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Transform* parent = nullptr;
};
// Clones `original`, places and attaches the copy, and returns the copy of `pick` (an object or
// component inside `original`'s hierarchy).
Object* InstantiateImpl(const GameObject& original, const Object* pick, const Placement& placement);

template <class T>
T* Typed(Object* obj) {
    return static_cast<T*>(obj);
}
}  // namespace detail

GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

template <class T>
T* Instantiate(const Prefab<T>& prefab, const glm::vec3& position, const glm::quat& rotation,
               Transform* parent = nullptr) {
    if (!prefab) throw InvalidOperation("[Instantiate] The template to instantiate is not set");
    detail::Placement p{true, position, rotation, parent};
    return detail::Typed<T>(detail::InstantiateImpl(*prefab.Root(), prefab.Get(), p));
}

template <class T>
T* Instantiate(const Prefab<T>& prefab, Transform* parent) {
    if (!prefab) throw InvalidOperation("[Instantiate] The template to instantiate is not set");
    detail::Placement p;
    p.parent = parent;
    return detail::Typed<T>(detail::InstantiateImpl(*prefab.Root(), prefab.Get(), p));
}

template <class C, class = std::enable_if_t<std::is_base_of_v<Component, C>>>
C* Instantiate(const C* original, const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr) {
    if (!original) throw InvalidOperation("[Instantiate] The object to instantiate is null");
    detail::Placement p{true, position, rotation, parent};
    return static_cast<C*>(detail::InstantiateImpl(*original->gameObject(), original, p));
}

template <class C, class = std::enable_if_t<std::is_base_of_v<Component, C>>>
C* Instantiate(const C* original, Transform* parent = nullptr) {
    if (!original) throw InvalidOperation("[Instantiate] The object to instantiate is null");
    detail::Placement p;
    p.parent = parent;
    return static_cast<C*>(detail::InstantiateImpl(*original->gameObject(), original, p));
}

}  // namespace engine
