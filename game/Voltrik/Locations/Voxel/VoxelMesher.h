#pragma once
// VoxelMesher: turns a voxel volume into a Mesh of its visible faces. A face between two solid
// voxels is hidden and left out; faces on the volume's boundary are kept. Every vertex of a face
// carries uv ((index + 0.5) / 256, 0.5) of its voxel's palette index, so the palette texture
// colours it and a ray hit's texture coordinate times 256 falls inside that index. Normals are
// the faces' outward axes; triangles wind clockwise seen from outside.
//
// The volume is centred on the mesh origin: voxel (x, y, z) spans
// [-size / 2 + (x, y, z), -size / 2 + (x, y, z) + 1] times `voxelSize`.
#include <memory>
#include <string>

#include "engine/geometry/Mesh.h"
#include "Voltrik/Locations/Voxel/VoxelVolume.h"

namespace Voltrik::Locations {

class VoxelMesher {
public:
    enum class Faces {
        PerVoxel,  // one quad per visible voxel face
        Merged,    // coplanar neighbouring faces of one colour joined into rectangles (fewer triangles)
    };

    // The palette texture's width: index i sits in texel column i.
    static constexpr float PaletteWidth = 256.0f;

    static float PaletteU(int index) { return (static_cast<float>(index) + 0.5f) / PaletteWidth; }

    // A new mesh named `name`. An empty volume gives a mesh without vertices.
    static std::shared_ptr<engine::Mesh> Build(const VoxelVolume& volume, float voxelSize, Faces faces,
                                               const std::string& name = "Voxels");
};

}  // namespace Voltrik::Locations
