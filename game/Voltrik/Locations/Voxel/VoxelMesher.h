#pragma once
// VoxelMesher: turns a voxel volume into a Mesh of its visible faces. A face between two solid
// voxels is hidden and left out; faces on the volume's boundary are kept. Every vertex of a face
// (but in Shape meshes) carries uv ((index + 0.5) / 256, 0.5) of its voxel's palette index, so
// the palette texture colours it and a ray hit's texture coordinate times 256 falls inside that
// index. Normals are the faces' outward axes; triangles wind clockwise seen from outside.
//
// The volume is centred on the mesh origin: voxel (x, y, z) spans
// [-size / 2 + (x, y, z), -size / 2 + (x, y, z) + 1] times `voxelSize`.
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/geometry/Mesh.h"
#include "Voltrik/Locations/Voxel/VoxelVolume.h"

namespace Voltrik::Locations {

class VoxelMesher {
public:
    enum class Faces {
        PerVoxel,  // one quad per visible voxel face
        Merged,    // coplanar neighbouring faces of one colour joined into rectangles (fewer triangles)
        Shape,     // coplanar neighbouring faces joined whatever their colours, corners welded into
                   // shared vertices, no normals and no uvs (collision shapes: the fewest triangles)
    };

    // The palette texture's width: index i sits in texel column i.
    static constexpr float PaletteWidth = 256.0f;

    static float PaletteU(int index) { return (static_cast<float>(index) + 0.5f) / PaletteWidth; }

    // A new mesh named `name`. An empty volume gives a mesh without vertices.
    static std::shared_ptr<engine::Mesh> Build(const VoxelVolume& volume, float voxelSize, Faces faces,
                                               const std::string& name = "Voxels");
    // The faces of the voxels in the box [lo, hi) of `volume` only, where voxel p spans
    // origin + p * voxelSize to origin + (p + 1) * voxelSize. The voxels around the box still hide
    // the faces they touch, so neighbouring boxes meshed apart join without doubled faces. The
    // box is clipped to the volume. With `block` above 0, joined rectangles stop at the planes
    // where voxel index + blockPhase is a multiple of `block` (the borders of tiles), so the
    // triangles keep the edges each tile had on its own.
    static std::shared_ptr<engine::Mesh> BuildRegion(const VoxelVolume& volume, glm::ivec3 lo, glm::ivec3 hi,
                                                     glm::vec3 origin, float voxelSize, Faces faces,
                                                     const std::string& name, int block = 0,
                                                     glm::ivec3 blockPhase = glm::ivec3(0));
};

}  // namespace Voltrik::Locations
