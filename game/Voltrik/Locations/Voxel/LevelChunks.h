#pragma once
// LevelChunks: the static geometry of a generated level, merged per chunk of cells. The tiles a
// generator placed stay where they are as objects; their voxels are gathered into one voxel grid
// per chunk and meshed once, so a face between two solid voxels of neighbouring tiles (hidden in
// the finished level) is neither drawn nor collided with, and coplanar faces of one colour join
// across tile borders. Each chunk is a child object of the generator with identity local
// transform carrying a MeshFilter and a MeshRenderer (the tiles' shared material) and a
// MeshCollider; the merged tiles' own renderer and collider are disabled. The drawn mesh keeps
// the palette uvs; the collision mesh joins coplanar faces whatever their colour (far fewer
// triangles to test against) and reads a hit's colour from the voxel under the surface, so a ray
// hit on a chunk reports the same point, distance, normal and texture coordinate as it did on
// the tile.
//
// Only plain voxel tiles merge: a direct child of `parent` without children whose components are
// exactly Transform, VoxelTile, VoxelModel, MeshFilter, MeshRenderer and MeshCollider (all
// enabled, a solid collider, the model's mesh on filter and collider, a shared material and no
// material instance), turned by quarter turns only and scaled uniformly, standing on the voxel
// lattice of the other tiles. Anything else a tile carries may depend on its own renderer or
// collider, so such a tile keeps drawing and colliding itself. Tiles merge only with tiles of the
// same voxel size, layer and material; the chunk takes that layer.
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "Voltrik/Locations/VoxelTile.h"

namespace Voltrik::Locations {

class LevelChunks {
public:
    // A chunk spans at most this many voxels along an axis (or one tile, when a tile is larger),
    // whatever chunk size is asked for.
    static constexpr int MaxChunkVoxels = 128;

    struct Result {
        std::vector<engine::GameObject*> chunks;  // in a fixed order for the same tiles
        int mergedTiles = 0;
        int drawnTriangles = 0;  // in all chunk meshes together
        int shapeTriangles = 0;  // in all chunk collision meshes together
    };

    // Merges `tiles` (dead references are skipped) into chunks of `chunkCells` tiles per axis
    // (each at least 1), built as children of `parent`. A chunk without visible faces makes no
    // object.
    static Result Build(engine::Transform& parent, std::span<const engine::Ref<VoxelTile>> tiles, glm::ivec3 chunkCells);
};

}  // namespace Voltrik::Locations
