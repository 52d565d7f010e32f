/*
 * Stores the voxels in one flat array and maps coordinates to it through Index. Reads outside the
 * box give 0 while writes there throw, so Contains guards both before Index is used. A
 * default-constructed volume has size 0 and contains no point.
 */
#include "Voltrik/Locations/Voxel/VoxelVolume.h"

#include <algorithm>
#include <string>

#include "engine/core/Exceptions.h"

namespace Voltrik::Locations {

namespace {
std::string Text(glm::ivec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
}  // namespace

VoxelVolume::VoxelVolume(glm::ivec3 size) : size_(size) {
    if (size.x < 1 || size.y < 1 || size.z < 1)
        throw engine::ArgumentOutOfRange("VoxelVolume: size " + Text(size) + " must be at least 1 on every axis");
    voxels_.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * static_cast<std::size_t>(size.z),
                   0);
}

bool VoxelVolume::Contains(glm::ivec3 p) const {
    return p.x >= 0 && p.y >= 0 && p.z >= 0 && p.x < size_.x && p.y < size_.y && p.z < size_.z;
}

// x runs fastest, then z, then y: in a 10 by 10 by 10 box, (3, 2, 1) gives (2 * 10 + 1) * 10 + 3 =
// 213. The casts come before the products so that these are not computed in int.
std::size_t VoxelVolume::Index(glm::ivec3 p) const {
    return (static_cast<std::size_t>(p.y) * static_cast<std::size_t>(size_.z) + static_cast<std::size_t>(p.z)) *
               static_cast<std::size_t>(size_.x) +
           static_cast<std::size_t>(p.x);
}

std::uint8_t VoxelVolume::Get(glm::ivec3 p) const { return Contains(p) ? voxels_[Index(p)] : 0; }

void VoxelVolume::Set(glm::ivec3 p, std::uint8_t index) {
    if (!Contains(p))
        throw engine::ArgumentOutOfRange("VoxelVolume::Set: voxel " + Text(p) + " is outside the box of size " +
                                         Text(size_));
    voxels_[Index(p)] = index;
}

int VoxelVolume::SolidCount() const {
    return static_cast<int>(std::count_if(voxels_.begin(), voxels_.end(), [](std::uint8_t v) { return v != 0; }));
}

}  // namespace Voltrik::Locations
