#pragma once
// TileSet: the tiles a generator may use and the grid step. A data asset
// (data/tilesets/<Name>.json):
//   { "type": "Voltrik.Locations.TileSet", "tileSize": 1, "tileScale": 1,
//     "samples": ["tiles/Grass.json", "tiles/Rock.json"] }
// Every tile of one set is expected to have the same tileDimension and a tileSize equal to the
// set's.
#include <vector>

#include "engine/core/DataAsset.h"
#include "Voltrik/Locations/VoxelTileData.h"

namespace Voltrik::Locations {

class TileSet : public engine::DataAsset {
public:
    static constexpr const char* ClassName = "Voltrik.Locations.TileSet";

    // World edge length of one grid cell at scale 1 (equal to the tiles' own tileSize).
    float tileSize = 1.0f;
    // Uniform scale of every placed tile; the grid step is tileSize * tileScale.
    float tileScale = 1.0f;
    // The tiles, in the order in which the generator lists their variants; content holds no null
    // entry (an empty list is content too: the generator then places nothing).
    std::vector<engine::AssetRef<VoxelTileData>> samples;

    void Reflect(engine::FieldVisitor& visitor) override;
};

}  // namespace Voltrik::Locations
