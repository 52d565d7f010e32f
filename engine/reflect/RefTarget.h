#pragma once
// What a reference field may point at: GameObjects, or components of one class (a reference to an
// object then means that object's first component of the class). Used by the field visitors to
// check and resolve references in content.
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

struct RefTarget {
    const std::type_info* type = nullptr;
    // True when the target is a component class; false for GameObject references.
    bool isComponent = false;
    // Whether `obj` is acceptable as is.
    bool (*accepts)(const Object* obj) = nullptr;
    // For component targets: the matching component on `go`, or null.
    Component* (*fromObject)(const GameObject* go) = nullptr;

    template <class T>
    static const RefTarget& Of() {
        static const RefTarget target = Make<T>();
        return target;
    }

private:
    template <class T>
    static RefTarget Make() {
        RefTarget t;
        t.type = &typeid(T);
        t.accepts = [](const Object* obj) { return dynamic_cast<const T*>(obj) != nullptr; };
        if constexpr (std::is_base_of_v<Component, T>) {
            t.isComponent = true;
            t.fromObject = [](const GameObject* go) -> Component* { return go->GetComponent<T>(); };
        }
        return t;
    }
};

}  // namespace engine
