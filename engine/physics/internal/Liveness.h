#pragma once
// Whether a component is as good as gone: it, its object or an object above it is marked for
// destruction. Such components leave the physics world at the next step and are invisible to
// queries and callbacks from the mark on.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::physics_detail {

inline bool IsDying(const Component& c) {
    if (c.IsDestroyPending()) return true;
    for (const GameObject* go = c.gameObject(); go; go = go->parent())
        if (go->IsDestroyPending()) return true;
    return false;
}

}  // namespace engine::physics_detail
