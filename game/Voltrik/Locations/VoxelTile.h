#pragma once
// VoxelTile: the component on a tile's object template (and on tiles placed by hand in a level
// scene). The template's geometry is a cube of edge `tileSize` centred on the object, built from
// voxels of edge tileSize / tileDimension, coloured through a palette texture whose horizontal
// texture coordinate selects the colour, and covered by mesh colliders.
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Component.h"
#include "engine/reflect/EnumEntry.h"

namespace Voltrik::Locations {

class VoxelTileData;

class VoxelTile : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Locations.VoxelTile";

    // The six faces of a tile cube; the comment is the face's outward direction in the tile's frame.
    enum class Side : std::int32_t {
        Back = 0,    // -z
        Right = 1,   // +x
        Front = 2,   // +z
        Left = 3,    // -x
        Top = 4,     // +y
        Bottom = 5,  // -y
    };

    // Content holds tileSize > 0 and tileDimension 1 to MaxTileDimension (a face grid is
    // tileDimension squared entries).
    static constexpr int MaxTileDimension = 256;

    void Reflect(engine::FieldVisitor& visitor) override;

    // Samples the tile's geometry with one ray cast per face cell (against the colliders on the
    // default ray-cast layers, one voxel deep) and returns new tile data holding six face grids of
    // edge `tileDimension`; every other field keeps its code default (`tile` stays empty). The tile
    // is sampled unturned and at scale 1 around its world position, so place it where nothing else
    // stands, and let physics see it first (a frame, or Physics::SyncTransforms). Authoring only.
    std::shared_ptr<VoxelTileData> GenerateData();

    float TileSize() const { return tileSize; }
    int TileDimension() const { return tileDimension; }
    void SetTileSize(float size) { tileSize = size; }
    void SetTileDimension(int dimension) { tileDimension = dimension; }
    // tileSize / tileDimension as of the last GenerateData; 0 before.
    float VoxelSize() const { return voxelSize; }

private:
    // The colour index of one face cell: the hit's u times 256, truncated; 0 on a miss. Throws
    // ArgumentOutOfRange (parameter "side") for a side outside 0 to 5.
    int GetVoxelSideColor(int layer, int position, Side side) const;

    float tileSize = 1.0f;
    int tileDimension = 10;
    float voxelSize = 0.0f;
};

inline std::span<const engine::EnumEntry> EnumEntries(VoxelTile::Side) {
    static constexpr std::array<engine::EnumEntry, 6> entries{
        {{"Back", 0}, {"Right", 1}, {"Front", 2}, {"Left", 3}, {"Top", 4}, {"Bottom", 5}}};
    return entries;
}

// "Back", "Right", ...; "?" for a value outside the six.
const char* SideName(VoxelTile::Side side);
// Throws ArgumentOutOfRange with parameter "side" and the actual value when `side` is not one of
// the six faces; `who` is the bracketed source tag of the message ("VoxelTileData").
void CheckSide(VoxelTile::Side side, const char* who);

}  // namespace Voltrik::Locations
