/*
 * Answers each model request from a cache of weak pointers, and otherwise loads, meshes and
 * records the model. Remembered failures are looked up only after the cache misses, before the
 * reader touches the file. The two maps are static and carry no lock, so calls must not overlap
 * between threads.
 */
#include "Voltrik/Locations/Voxel/VoxelModelLibrary.h"

#include <map>
#include <utility>

#include "engine/core/Content.h"
#include "Voltrik/Locations/Voxel/VoxelMesher.h"
#include "Voltrik/Locations/Voxel/VoxelModelReader.h"

namespace Voltrik::Locations {

namespace {
struct Entry {
    std::weak_ptr<engine::Mesh> mesh;
    std::weak_ptr<const VoxelVolume> volume;
    glm::ivec3 size{0};
};

std::map<std::pair<std::string, float>, Entry>& Cache() {
    static std::map<std::pair<std::string, float>, Entry> cache;
    return cache;
}

// By the file as read (the content root and the path), so that another data folder is read anew.
std::map<std::string, std::string>& Failures() {
    static std::map<std::string, std::string> failures;
    return failures;
}
}  // namespace

VoxelModelLibrary::Model VoxelModelLibrary::Get(const std::string& path, float voxelSize) {
    auto& cache = Cache();
    const auto key = std::make_pair(path, voxelSize);
    if (auto it = cache.find(key); it != cache.end()) {
        // Both handles are locked before the test, so neither object can die between the check and
        // the return.
        std::shared_ptr<engine::Mesh> live = it->second.mesh.lock();
        std::shared_ptr<const VoxelVolume> voxels = it->second.volume.lock();
        if (live && voxels) return {live, voxels, it->second.size};
    }
    const std::string file = engine::Content::Root() + "/" + path;
    if (auto failed = Failures().find(file); failed != Failures().end()) throw KnownFailure(failed->second);
    std::shared_ptr<const VoxelVolume> volume;
    try {
        volume = std::make_shared<const VoxelVolume>(VoxelModelReader::Load(path));
    } catch (const engine::ContentError& e) {
        // Only content errors are remembered; the first caller gets the original exception and
        // later ones KnownFailure.
        Failures().emplace(file, e.what());
        throw;
    }
    std::shared_ptr<engine::Mesh> mesh = VoxelMesher::Build(*volume, voxelSize, VoxelMesher::Faces::Merged, path);
    // Assignment replaces an expired entry under the same key, which emplace would leave in place.
    cache[key] = Entry{mesh, volume, volume->size()};
    return {mesh, volume, volume->size()};
}

void VoxelModelLibrary::Clear() {
    Cache().clear();
    Failures().clear();
}

}  // namespace Voltrik::Locations
