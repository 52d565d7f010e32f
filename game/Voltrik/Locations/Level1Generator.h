#pragma once
// Level1Generator: the first level's generator: LocationGeneratorWfc with a start tile and an exit
// tile planted on the bottom layer at random cells away from the border before the collapse. The
// planted tiles are used as authored (not copied, not turned, not variants of the set), so they
// stand only in their own cells. Hand-placed tiles are not read. GetStartPosition() is the centre
// of the start cell of the last completed generation.
//
// Content: the fields of LocationGeneratorWfc plus
//   "startTile": "tiles/Start.json", "exitTile": "tiles/Exit.json"
#include <glm/vec3.hpp>

#include "engine/core/DataAsset.h"
#include "Voltrik/Locations/LocationGeneratorWfc.h"
#include "Voltrik/Locations/VoxelTileData.h"

namespace Voltrik::Locations {

class Level1Generator : public LocationGeneratorWfc {
public:
    static constexpr const char* ClassName = "Voltrik.Locations.Level1Generator";

    engine::AssetRef<VoxelTileData> startTile;
    engine::AssetRef<VoxelTileData> exitTile;

    void Reflect(engine::FieldVisitor& visitor) override;
    // The start and exit cells are drawn away from the border: 3 cells along x and z at least.
    int MinimumLocationXZ() const override { return 3; }

    engine::Task<void> Generate() override;
    // The start cell's centre of the last completed generation; (0, 0, 0) before the first.
    glm::vec3 GetStartPosition() override;

    // The cells drawn by the latest generation (set before its propagation starts).
    glm::ivec3 StartCell() const { return startCell_; }
    glm::ivec3 ExitCell() const { return exitCell_; }

private:
    glm::vec3 startPosition{0.0f};
    glm::ivec3 startCell_{0};
    glm::ivec3 exitCell_{0};
};

}  // namespace Voltrik::Locations
