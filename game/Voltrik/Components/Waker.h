#pragma once
// Waker: marks a collider that wakes sleeping objects. The game manager attaches a template
// carrying one (with its trigger collider) to the hero; a Sleeper wakes while a collider whose
// object holds a Waker overlaps its trigger and falls asleep when it leaves. No fields: only its
// presence counts.
#include "engine/core/Component.h"

namespace Voltrik::Components {

class Waker : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Components.Waker";
};

}  // namespace Voltrik::Components
