#pragma once
// Sleeper: freezes an object far from the hero. Asleep, the object's body is locked on every
// position and rotation axis, the listed components are disabled and the listed child objects
// deactivated; awake, all of that is undone. The object's trigger collider switches it: a
// collider whose object carries a Waker (the hero's) entering it wakes the object, leaving it
// puts the object to sleep; every other collider is ignored.
//
// An object that starts while the game manager is ready (a level is being played) starts asleep;
// one that starts before stays awake until the waker has entered and left it once. A waker that
// already overlaps the object when it starts wakes it right after the start. Wakeup
// restores the body's constraints as the first Sleep found them, so a Wakeup before any Sleep
// sets them to None. A Sleep while already asleep keeps the constraints saved by the first one:
// the frozen state is never taken for the object's own.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace Voltrik::Components {

class Sleeper : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Components.Sleeper";

    // ---- authored ----
    engine::Ref<engine::Rigidbody> rigidBody;
    // Disabled while asleep, in list order.
    std::vector<engine::Ref<engine::Behaviour>> components;
    // Deactivated while asleep, in list order.
    std::vector<engine::Ref<engine::GameObject>> gameObjects;

    // The body's constraints as the last Sleep from awake found them.
    engine::RigidbodyConstraints constraints = engine::RigidbodyConstraints::None;

    bool IsAsleep() const { return asleep_; }
    void Sleep();
    void Wakeup();

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool asleep_ = false;
    bool started_ = false;
    bool wakerInside_ = false;  // the last waker event was an enter
};

}  // namespace Voltrik::Components
