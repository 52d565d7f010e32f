/*
 * Plants a start tile and an exit tile on the layer y = 0, then lets the inherited collapse fill
 * the grid around them. Both cells are fixed before FillUnassigned and the initial constraints
 * run, and one wave from each narrows its surroundings before the main loop picks further cells.
 */
#include "Voltrik/Locations/Level1Generator.h"

#include "engine/core/Random.h"
#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::Locations {

void Level1Generator::Reflect(engine::FieldVisitor& visitor) {
    LocationGeneratorWfc::Reflect(visitor);
    visitor.Field("startTile", startTile);
    visitor.Field("exitTile", exitTile);
}

engine::Task<void> Level1Generator::Generate() {
    if (!BeginGeneration()) co_return;
    const int startX = engine::Random::Range(1, data->GetLength(0) - 1);
    const int startZ = engine::Random::Range(1, data->GetLength(2) - 1);
    const glm::ivec3 start(startX, 0, startZ);
    startCell_ = start;
    data->SetCellToTile(start, std::static_pointer_cast<VoxelTileData>(startTile.Shared()));
    const int exitX = engine::Random::Range(1, data->GetLength(0) - 1);
    const int exitZ = engine::Random::Range(1, data->GetLength(2) - 1);
    const glm::ivec3 exit(exitX, 0, exitZ);
    exitCell_ = exit;
    data->SetCellToTile(exit, std::static_pointer_cast<VoxelTileData>(exitTile.Shared()));
    data->FillUnassigned();
    data->ApplyInitialConstraints();
    co_await Propagate(start);
    co_await Propagate(exit);
    co_await RunMainLoop();
    // Set only after the main loop, so a generation that throws earlier leaves the previous
    // position in place.
    startPosition = CellCenter(start);
    BuildTiles();
    // BuildTiles has just replaced the snapshot, so anything written to it earlier would be lost.
    lastGeneration_->hasStartAndExit = true;
    lastGeneration_->startCell = start;
    lastGeneration_->exitCell = exit;
    lastGeneration_->startPosition = startPosition;
}

glm::vec3 Level1Generator::GetStartPosition() { return startPosition; }

}  // namespace Voltrik::Locations
