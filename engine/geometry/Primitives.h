#pragma once
// Primitives: the built-in meshes, in the usual unit sizes: Cube (edge 1), Sphere (diameter 1),
// Capsule (diameter 1, height 2, along y), Cylinder (diameter 1, height 2, along y), Plane
// (10 x 10 in XZ, facing +y) and Quad (1 x 1 in XY, facing -z, i.e. towards a camera looking
// along +z). All are centred on the origin, with normals, uvs and clockwise front faces.
#include <array>
#include <memory>
#include <span>

#include "engine/geometry/Mesh.h"
#include "engine/reflect/EnumEntry.h"

namespace engine {

enum class PrimitiveType { None = 0, Cube = 1, Sphere = 2, Capsule = 3, Cylinder = 4, Plane = 5, Quad = 6 };

inline std::span<const EnumEntry> EnumEntries(PrimitiveType) {
    static constexpr std::array<EnumEntry, 7> entries{{{"None", 0},
                                                       {"Cube", 1},
                                                       {"Sphere", 2},
                                                       {"Capsule", 3},
                                                       {"Cylinder", 4},
                                                       {"Plane", 5},
                                                       {"Quad", 6}}};
    return entries;
}

class Primitives {
public:
    // The shared mesh of a primitive (null for None), made once. Don't modify it: it is drawn by
    // every filter that names the primitive; Create makes a mesh of your own.
    static std::shared_ptr<Mesh> Get(PrimitiveType type);
    // A new mesh of the primitive (null for None).
    static std::shared_ptr<Mesh> Create(PrimitiveType type);
};

}  // namespace engine
