#pragma once
// FieldCopier: copies every reflected field from one object to another of the same class, the way
// cloning needs it. References are remapped through `remap` (an object of the source hierarchy to
// its copy); references that point outside the cloned hierarchy keep their target.
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

class FieldVisitor;

class FieldCopier {
public:
    using Remap = std::unordered_map<std::uint64_t, Object*>;
    static std::uint64_t Key(ObjectHandle h) { return (static_cast<std::uint64_t>(h.index) << 32) | h.generation; }

    // `reflectSource` and `reflectTarget` call Reflect on the source and the target object.
    static void Copy(const std::function<void(FieldVisitor&)>& reflectSource,
                     const std::function<void(FieldVisitor&)>& reflectTarget, const Remap& remap);
};

}  // namespace engine
