#pragma once
// VoxelModelLibrary: the meshes of voxel model files, built once per (file, voxel size) and
// shared by every tile that shows the same model (a level of a thousand tiles holds a few dozen
// meshes). The library keeps only weak handles: a mesh (and the volume it was built from) lives
// while some filter, collider or caller holds it, and is built again after the last user let go.
// Shared meshes and volumes are read-only.
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Exceptions.h"
#include "engine/geometry/Mesh.h"
#include "Voltrik/Locations/Voxel/VoxelVolume.h"

namespace Voltrik::Locations {

class VoxelModelLibrary {
public:
    struct Model {
        std::shared_ptr<engine::Mesh> mesh;
        std::shared_ptr<const VoxelVolume> volume;  // the voxels the mesh shows
        glm::ivec3 size{0};  // the model's voxels along x, y and z
    };

    // A model file whose failure was thrown once already: the same message again, for callers
    // that report a file's failure once however many tiles show it.
    class KnownFailure : public engine::ContentError {
    public:
        using engine::ContentError::ContentError;
    };

    // The merged-face mesh of data/<path> with voxels of edge `voxelSize`. Throws ContentError
    // "<file>:<line>: <reason>" for a bad or missing file; a failure is remembered per file, and
    // later calls for that file throw it again as KnownFailure without reading the file.
    static Model Get(const std::string& path, float voxelSize);
    // Forgets every entry and every failure (content reloads, tests).
    static void Clear();
};

}  // namespace Voltrik::Locations
