#pragma once
// LocationGeneratorWfc: builds a level's terrain by wave-function collapse over the variants of a
// tile set, then places the chosen tile of every cell as a child of its own object. The grid of
// locationSize cells is centred on the object; the step is tileSet.tileSize * tileSet.tileScale.
//
// Generate() spreads the work over frames: one frame wait after every cellsPerFrame popped cells
// (after every popped cell while cellsPerFrame is 0 or 1). The pacing counts work, not time, so a
// seeded generation takes the same number of frames on any machine, and the layout never depends
// on the pacing. Calling Generate() again (or
// Cancel()) while a generation runs makes the running one end with OperationCanceled at its next
// frame wait; the new one starts over. Destroying the component cancels a running generation the
// same way. GenerateNow() runs a whole generation without waits, with the same result.
//
// Once the tiles stand, their geometry is merged into chunks of chunkSize cells (see
// LevelChunks): the tiles stay as objects, the chunks draw and collide in their place. A
// chunkSize of (0, 0, 0) leaves every tile drawing and colliding on its own.
//
// Tiles placed by hand under initialTilesContainer are kept: each fixes its cell to the variant of
// the same template name and rotation; the container is deactivated and the generated copies take
// their places.
//
// Content (a component of a level scene):
//   { "type": "Voltrik.Locations.LocationGeneratorWfc", "locationSize": [10, 10, 10],
//     "initialTilesContainer": "<id of a transform>", "tileSet": "tilesets/Level1.json",
//     "cellsPerFrame": 40, "chunkSize": [4, 4, 4] }
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/task/CancellationTokenSource.h"
#include "engine/task/Task.h"
#include "Voltrik/Locations/LocationGenerator.h"
#include "Voltrik/Locations/LocationSnapshot.h"
#include "Voltrik/Locations/TileSet.h"
#include "Voltrik/Locations/VoxelTile.h"
#include "Voltrik/Locations/VoxelTileData.h"
#include "Voltrik/Locations/WfcSolver.h"

namespace Voltrik::Locations {

class LocationGeneratorWfc : public LocationGenerator {
public:
    static constexpr const char* ClassName = "Voltrik.Locations.LocationGeneratorWfc";

    // Cells along x, y and z.
    glm::ivec3 locationSize{10, 10, 10};
    // Parent of the tiles placed by hand that the generation keeps; may be absent.
    engine::Ref<engine::Transform> initialTilesContainer;
    engine::AssetRef<TileSet> tileSet;
    // Popped cells per frame: a frame wait after every cellsPerFrame popped cells, counted across
    // the waves of one generation; 0 (like 1) waits after every popped cell.
    int cellsPerFrame = 0;
    // Cells per merged chunk along x, y and z: each at least 1, or all 0 for no merging.
    glm::ivec3 chunkSize{4, 4, 4};

    // A grid holds at most this many cells (100 x 100 x 100).
    static constexpr int MaxCells = WfcSolver::MaxCells;

    // Content holds a locationSize of 1 or more cells on every axis (MinimumLocationXZ() along x
    // and z) and at most MaxCells cells.
    void Reflect(engine::FieldVisitor& visitor) override;

    // What is wrong with a grid of `size` for a generator that needs `minimumXZ` cells along x
    // and z, or empty when nothing is.
    static std::string LocationSizeProblem(glm::ivec3 size, int minimumXZ);

    engine::Task<void> Generate() override;
    // (0, 0, 0).
    glm::vec3 GetStartPosition() override;
    // Cancels the running generation, if any, and puts a fresh cancellation source in place.
    void Cancel();
    // Runs Generate() to its end without frame waits (tools, benchmarks, tests) and rethrows its
    // failure. Cancels a generation still running, like Generate().
    void GenerateNow();

    // The variants a generation makes of `set`: for each sample in order, a copy named like it,
    // then for Two and Four its turned copies named "-90", "-180", "-270", with the weight shared
    // out and the per-variant constraints appended. Throws ArgumentOutOfRange for another
    // rotations value and InvalidOperation for an empty sample entry or a missing face.
    static std::vector<std::shared_ptr<VoxelTileData>> MakeVariants(const TileSet& set);

    // ---- results, for tools and the debug view ----
    // The last completed generation, taken just before its grid was released; empty before.
    const std::optional<LocationSnapshot>& LastGeneration() const { return lastGeneration_; }
    // The grid while a generation runs (also after it failed or was cancelled, until the next
    // one); null once the tiles are built. Valid until the next frame.
    const WfcSolver* Grid() const { return data.get(); }
    // Debug view markers (see WfcSolver::Gizmo1 / Gizmo2); kept after the grid is released.
    glm::ivec3 Gizmo1() const;
    std::vector<glm::ivec3> Gizmo2() const;
    int VariantCount() const { return static_cast<int>(workSamples.size()); }
    // The tiles placed by the last completed generation, in walk order.
    const std::vector<engine::Ref<VoxelTile>>& Tiles() const { return tiles; }
    // The chunk objects that draw and collide for the tiles of the last completed generation.
    const std::vector<engine::Ref<engine::GameObject>>& Chunks() const { return chunks_; }
    // The variants of the current (or last) generation.
    const std::vector<std::shared_ptr<VoxelTileData>>& WorkSamples() const { return workSamples; }
    const std::vector<engine::Ref<VoxelTile>>& InitialTiles() const { return initialTiles; }
    // Centre of a cell in world space, and the grid step.
    glm::vec3 CellCenter(glm::ivec3 cell) const;
    float GridStep() const;

protected:
    void OnDestroy() override;

    // The cell walk: y outermost, then z, then x.
    std::vector<glm::ivec3> IterateData() const;
    // workSamples = the variants of tileSet.samples (copies; turned ones named "-90", ...).
    void ProcessSamples();
    // Fixes the cells of the hand-placed tiles under initialTilesContainer.
    void GetInitialTiles();
    bool IsCollapsed() const;
    glm::ivec3 GetMinEntropyPosition();
    void Collapse(glm::ivec3 pos);
    // One wave from `startPosition`, waiting as cellsPerFrame says after popped cells.
    engine::Task<void> Propagate(glm::ivec3 startPosition);

    // Steps shared with derived generators.
    // The start of every generation: without a tile set logs "No tile set selected" and returns
    // false; throws InvalidOperation naming the object for a locationSize that LocationSizeProblem
    // rejects (nothing changed); else destroys the previous tiles, cancels a running generation,
    // makes the variants and a fresh grid of locationSize (the caller plants cells and propagates).
    bool BeginGeneration();
    // Cells the generator needs along x and z: 1 here.
    virtual int MinimumLocationXZ() const { return 1; }
    void DestroyTiles();
    engine::Task<void> RunMainLoop();
    // Snapshots the grid into LastGeneration(), releases it, places the tiles and merges them
    // into chunks.
    void BuildTiles();

    std::vector<engine::Ref<VoxelTile>> tiles;
    std::vector<engine::Ref<VoxelTile>> initialTiles;
    std::vector<std::shared_ptr<VoxelTileData>> workSamples;
    std::shared_ptr<WfcSolver> data;
    std::unique_ptr<engine::CancellationTokenSource> cts;
    glm::ivec3 gizmo1{0};
    std::optional<LocationSnapshot> lastGeneration_;

private:
    // Counts one popped cell; true when this frame's share (cellsPerFrame) is used up.
    bool BudgetSpent();
    void BuildChunks();

    std::vector<engine::Ref<engine::GameObject>> chunks_;

    bool immediate_ = false;
    int cellsThisFrame_ = 0;
};

}  // namespace Voltrik::Locations
