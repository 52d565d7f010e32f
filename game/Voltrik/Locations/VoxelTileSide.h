#pragma once
// VoxelTileSide: one face of a voxel tile as a square grid of voxel colour indices, stored by value
// inside the tile data that holds it. The cell in layer L at position P is data[L * size + P]; 0
// means no voxel. Layers run bottom to top along the face's vertical axis (along +z for the top and
// bottom faces); positions run left to right as the face is seen from outside the tile.
//
// Content form: { "size": 10, "data": [ ... size * size integers ... ] }.
//
// The mirror image is cached on first use and never refreshed: do not change `data` after calling
// Mirrored(). Copies take `size` and `data` only, never the cache.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class FieldVisitor;
}

namespace Voltrik::Locations {

struct VoxelTileSide {
    int size = 0;
    std::vector<int> data;

    VoxelTileSide() = default;
    // A grid of edge `size` holding zeros, without a mirror cache.
    explicit VoxelTileSide(int size);
    VoxelTileSide(const VoxelTileSide& other);
    VoxelTileSide& operator=(const VoxelTileSide& other);
    VoxelTileSide(VoxelTileSide&& other) noexcept = default;
    VoxelTileSide& operator=(VoxelTileSide&& other) noexcept = default;
    ~VoxelTileSide();

    // Copies every entry of `data` into `other.data` from index 0. Throws ArgumentOutOfRange when
    // `other.data` is shorter.
    void CopyTo(VoxelTileSide& other) const;

    // Each layer of `data` reversed (entry (L, P) = data (L, size - 1 - P)). Built on the first
    // call; later calls return the very same vector.
    const std::vector<int>& Mirrored() const;
    bool HasMirroredCache() const { return mirrored_ != nullptr; }

    // A readable dump: a line break, then one line per layer from the top layer down, each entry
    // written as "[007] ", each line ending with a line break.
    std::string Log() const;

    void Reflect(engine::FieldVisitor& visitor);

private:
    mutable std::unique_ptr<std::vector<int>> mirrored_;
};

}  // namespace Voltrik::Locations
