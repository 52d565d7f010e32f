#pragma once
// VoxelModelLibrary: the meshes of voxel model files, built once per (file, voxel size) and
// shared by every tile that shows the same model (a level of a thousand tiles holds a few dozen
// meshes). The library keeps only weak handles: a mesh lives while some filter, collider or
// caller holds it, and is built again after the last user let go. Shared meshes are read-only.
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/geometry/Mesh.h"

namespace Voltrik::Locations {

class VoxelModelLibrary {
public:
    struct Model {
        std::shared_ptr<engine::Mesh> mesh;
        glm::ivec3 size{0};  // the model's voxels along x, y and z
    };

    // The merged-face mesh of data/<path> with voxels of edge `voxelSize`. Throws ContentError
    // "<file>:<line>: <reason>" for a bad or missing file.
    static Model Get(const std::string& path, float voxelSize);
    // Forgets every entry (content reloads, tests).
    static void Clear();
};

}  // namespace Voltrik::Locations
