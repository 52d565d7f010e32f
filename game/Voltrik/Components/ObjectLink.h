#pragma once
// ObjectLink: names the object that the collider on the same scene object stands for, as a rule
// the unit whose body the collider belongs to. Physics queries reach units only through it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace Voltrik::Components {

class ObjectLink : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Components.ObjectLink";

    engine::Ref<engine::Object> target;

    // The linked target of `collider` as a T; null when the collider's object has no link, the
    // target is gone or is no T.
    template <class T>
    static T* Find(const engine::Collider* collider) {
        if (!collider) return nullptr;
        const ObjectLink* link = collider->gameObject()->GetComponent<ObjectLink>();
        if (!link) return nullptr;
        return dynamic_cast<T*>(link->target.Get());
    }

    void Reflect(engine::FieldVisitor& visitor) override;
};

}  // namespace Voltrik::Components
