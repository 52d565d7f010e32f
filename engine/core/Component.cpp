/*
 * Answers a component's questions through its owning object and the type registry, and tells
 * Lifecycle when a behaviour is switched.
 */
#include "engine/core/Component.h"

#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

bool Component::IsActiveAndEnabled() const {
    return gameObject_ && gameObject_->activeInHierarchy() && IsEnabledSelf();
}

void Component::Reflect(FieldVisitor& visitor) { (void)visitor; }

// typeid on `*this` gives the most derived type, so subclasses need no override.
std::string Component::GetClassName() const { return TypeRegistry::NameOf(typeid(*this)); }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Called after the flag is stored, so IsEnabledSelf already gives the new state.
    Lifecycle::EnabledChanged(this);
}

std::string DataAsset::GetClassName() const { return TypeRegistry::NameOf(typeid(*this)); }

}  // namespace engine
