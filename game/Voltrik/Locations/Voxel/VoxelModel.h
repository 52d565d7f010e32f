#pragma once
// VoxelModel: shows a voxel model file on a tile object. When it wakes it takes the shared mesh
// of `model` (see VoxelModelLibrary), sized so that the model spans the tile cube of the
// object's VoxelTile (edge tileSize, centred on the object, voxels of edge tileSize /
// tileDimension; without a VoxelTile the tile defaults apply: edge 1, 10 voxels), and puts it in
// the object's MeshFilter and MeshCollider. With `voxelSize` above 0 (units, projectiles, props)
// the model may have any size instead: its voxels have that edge and the model is centred on the
// object. A MeshRenderer without a material gets the tile
// material (materials/Tiles.json).
//
// Meshes set from code are not copied by Instantiate, so every copy of a tile template builds
// its own link to the mesh in its own Awake; the mesh itself is shared. A bad model file, or a
// model whose size differs from the tile's voxel count, logs one error naming the object, the
// field and the file, and leaves the object without a mesh. A file that fails to read is
// reported once, with the first object that shows it; its other copies stay without a mesh.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/geometry/Mesh.h"
#include "Voltrik/Locations/Voxel/VoxelVolume.h"

namespace Voltrik::Locations {

class VoxelModel : public engine::Component {
public:
    static constexpr const char* ClassName = "Voltrik.Locations.VoxelModel";
    // The material a renderer without one gets.
    static constexpr const char* DefaultMaterial = "materials/Tiles.json";

    // Path of the model under data/ ("tiles/models/Grass.voxels").
    std::string model;
    // Edge of one voxel in world units at scale 1; 0 fits the model to the tile cube.
    float voxelSize = 0.0f;

    // The mesh in use; null before Awake or after a failure.
    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }
    // The voxels the mesh shows, in the model's own grid; null whenever mesh() is.
    const std::shared_ptr<const VoxelVolume>& volume() const { return volume_; }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    std::shared_ptr<engine::Mesh> mesh_;
    std::shared_ptr<const VoxelVolume> volume_;
};

}  // namespace Voltrik::Locations
