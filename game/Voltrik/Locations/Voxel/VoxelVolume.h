#pragma once
// VoxelVolume: a dense box of voxels, each a palette index (0 = empty, 1..255 = a colour of the
// tile palette). Voxel (x, y, z) is the cell x voxels to the right, y up and z forward from the
// box's lowest corner. A plain value; the model library shares loaded volumes read-only.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace Voltrik::Locations {

class VoxelVolume {
public:
    VoxelVolume() = default;
    // All voxels empty. Each extent must be at least 1 (throws ArgumentOutOfRange otherwise).
    explicit VoxelVolume(glm::ivec3 size);

    glm::ivec3 size() const { return size_; }
    bool Contains(glm::ivec3 p) const;
    // 0 outside the box, so callers can ask about neighbours without bounds checks.
    std::uint8_t Get(glm::ivec3 p) const;
    // Throws ArgumentOutOfRange outside the box.
    void Set(glm::ivec3 p, std::uint8_t index);
    // Number of non-empty voxels.
    int SolidCount() const;

private:
    std::size_t Index(glm::ivec3 p) const;

    glm::ivec3 size_{0};
    std::vector<std::uint8_t> voxels_;
};

}  // namespace Voltrik::Locations
