#pragma once
// ObjectCloner: deep copies of object hierarchies, the heart of Instantiate. Every object and
// component is copied with its reflected fields; references into the copied hierarchy are
// remapped to the copies, references outside it are kept.
#include <memory>

#include "engine/reflect/FieldCopier.h"

namespace engine {

class GameObject;

class ObjectCloner {
public:
    // A detached copy of `source` and everything under it. `remap`, if given, receives the map
    // from each source object and component to its copy. Throws ContentError for a component
    // class that is not registered (it cannot be constructed).
    static std::unique_ptr<GameObject> Clone(const GameObject& source, FieldCopier::Remap* remap = nullptr);
};

}  // namespace engine
