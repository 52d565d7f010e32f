/*
 * Turns a tile set into placed tiles by deciding a grid of candidates cell by cell.
 * BeginGeneration clears the earlier result and makes the variants and the grid, the caller fixes
 * its own cells, waves carry their limits outward, RunMainLoop decides the rest, and BuildTiles
 * places the tiles and merges them. The steps share the grid through `data`, cancellation through
 * `cts` and the frame budget through `cellsThisFrame_`, so their order matters.
 */
#include "Voltrik/Locations/LocationGeneratorWfc.h"

#include <cmath>
#include <string>

#include <glm/vector_relational.hpp>

#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/task/Awaiters.h"
#include "Voltrik/Locations/Constraints/Constraint.h"
#include "Voltrik/Locations/Voxel/LevelChunks.h"

namespace Voltrik::Locations {

void LocationGeneratorWfc::Reflect(engine::FieldVisitor& visitor) {
    LocationGenerator::Reflect(visitor);
    visitor.Field("locationSize", locationSize, engine::FieldRule::Range(1, MaxCells));
    // A limit per axis is not enough: (200, 200, 200) has no large axis, yet its 8,000,000 cells
    // exceed MaxCells. The virtual minimum lets a derived generator demand a wider grid.
    if (const std::string problem = LocationSizeProblem(locationSize, MinimumLocationXZ()); !problem.empty())
        visitor.RejectField("locationSize", problem);
    visitor.Field("initialTilesContainer", initialTilesContainer);
    visitor.Field("tileSet", tileSet);
    visitor.Field("cellsPerFrame", cellsPerFrame, engine::FieldRule::NonNegative());
    visitor.Field("chunkSize", chunkSize);
}

engine::Task<void> LocationGeneratorWfc::Generate() {
    if (!BeginGeneration()) co_return;
    GetInitialTiles();
    data->FillUnassigned();
    // Copied before the initial constraints run, so a cell that those constraints bring down to
    // one candidate starts no wave here.
    const std::vector<glm::ivec3> decided = data->DecidedCells();
    data->ApplyInitialConstraints();
    for (const glm::ivec3 cell : decided) {
        co_await Propagate(cell);
    }
    co_await RunMainLoop();
    BuildTiles();
}

std::string LocationGeneratorWfc::LocationSizeProblem(glm::ivec3 size, int minimumXZ) {
    const std::string text =
        "(" + std::to_string(size.x) + ", " + std::to_string(size.y) + ", " + std::to_string(size.z) + ")";
    if (size.x < 1 || size.y < 1 || size.z < 1) return text + ": every axis needs at least 1 cell";
    if (size.x < minimumXZ || size.z < minimumXZ)
        return text + ": the grid needs at least " + std::to_string(minimumXZ) + " cells along x and z";
    // Two steps, so that the product of three large axes cannot overflow on the way.
    const long long xy = static_cast<long long>(size.x) * size.y;
    // The first test ends the expression when x * y is already too large, so the second multiplies
    // at most MaxCells by an int, which a long long holds.
    if (xy > MaxCells || xy * size.z > MaxCells)
        return text + " is more than " + std::to_string(MaxCells) + " cells, the most a grid holds";
    return {};
}

bool LocationGeneratorWfc::BeginGeneration() {
    if (!tileSet) {
        engine::Log::Error("No tile set selected");
        return false;
    }
    // Checked again because locationSize is a public field that code can change after loading. It
    // stands before DestroyTiles, so a refused size leaves the previous level untouched.
    if (const std::string problem = LocationSizeProblem(locationSize, MinimumLocationXZ()); !problem.empty())
        throw engine::InvalidOperation("[" + gameObject()->GetName() + "][" + GetClassName() + "] locationSize " + problem);
    DestroyTiles();
    Cancel();
    cellsThisFrame_ = 0;
    // The grid is built from workSamples, so the variants must be made first; the indices
    // GetInitialTiles passes to the grid refer to this same list.
    ProcessSamples();
    data = std::make_shared<WfcSolver>(locationSize, workSamples);
    return true;
}

glm::vec3 LocationGeneratorWfc::GetStartPosition() { return glm::vec3(0.0f); }

// A cancelled source stays cancelled, so a new one takes its place; otherwise the loops of the
// next generation would stop at once.
void LocationGeneratorWfc::Cancel() {
    if (cts) cts->Cancel();
    cts = std::make_unique<engine::CancellationTokenSource>();
}

void LocationGeneratorWfc::GenerateNow() {
    // Clears the flag on every way out, including an exception from Generate(), so later
    // generations wait for frames again.
    struct Immediate {
        explicit Immediate(bool& flag) : flag_(flag) { flag_ = true; }
        ~Immediate() { flag_ = false; }
        bool& flag_;
    } immediate(immediate_);
    engine::Task<void> task = Generate();
    // Generate() starts running at the call, so without frame waits it has ended here, with a
    // result or a stored failure. A derived generator that awaits a frame by itself ends up in
    // this throw.
    if (!task.IsDone())
        throw engine::InvalidOperation("[" + gameObject()->GetName() +
                                       "][LocationGeneratorWfc] GenerateNow: the generation waited for a frame");
    std::move(task).GetResult();
}

glm::ivec3 LocationGeneratorWfc::Gizmo1() const { return data ? data->Gizmo1() : gizmo1; }

std::vector<glm::ivec3> LocationGeneratorWfc::Gizmo2() const { return data ? data->Gizmo2() : std::vector<glm::ivec3>(); }

float LocationGeneratorWfc::GridStep() const { return tileSet ? tileSet->tileSize * tileSet->tileScale : 0.0f; }

glm::vec3 LocationGeneratorWfc::CellCenter(glm::ivec3 cell) const {
    const float d = GridStep();
    // Half the grid is subtracted and half a step added, so the grid's middle lies on the object.
    // With d = 2, 10 cells and the object at x = 0, cell 0 is at -10 + 1 = -9 and cell 9 at 9.
    return transform()->Position() - d * glm::vec3(locationSize) / 2.0f + d / 2.0f + d * glm::vec3(cell);
}

void LocationGeneratorWfc::OnDestroy() {
    // A generation suspended in a frame wait must not resume into a destroyed generator.
    if (cts) cts->Cancel();
}

std::vector<glm::ivec3> LocationGeneratorWfc::IterateData() const {
    std::vector<glm::ivec3> cells;
    if (!data) return cells;
    const glm::ivec3 size = data->Size();
    cells.reserve(static_cast<std::size_t>(data->CellCount()));
    for (int y = 0; y < size.y; ++y)
        for (int z = 0; z < size.z; ++z)
            for (int x = 0; x < size.x; ++x) cells.emplace_back(x, y, z);
    return cells;
}

void LocationGeneratorWfc::ProcessSamples() { workSamples = MakeVariants(*tileSet); }

namespace {

// How many turned variants a sample gives: 1, 2 or 4.
int TurnCount(const VoxelTileData& sample) {
    switch (sample.rotations) {
        case VoxelTileRotations::None: return 1;
        case VoxelTileRotations::Two: return 2;
        case VoxelTileRotations::Four: return 4;
    }
    throw engine::ArgumentOutOfRange(
        "[LocationGeneratorWfc] Specified argument was out of the range of valid values: tile data " +
        sample.GetName() + " has rotations " + std::to_string(static_cast<int>(sample.rotations)) +
        "; use None, Two or Four. (Parameter 'rotations')\nActual value was " +
        std::to_string(static_cast<int>(sample.rotations)) + ".");
}

}  // namespace

std::vector<std::shared_ptr<VoxelTileData>> LocationGeneratorWfc::MakeVariants(const TileSet& set) {
    std::vector<std::shared_ptr<VoxelTileData>> workSamples;
    const std::vector<engine::AssetRef<VoxelTileData>>& samples = set.samples;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const VoxelTileData* sample = samples[i].Get();
        if (!sample) {
            const std::string where = set.AssetPath().empty() ? "[LocationGeneratorWfc] Tile set " + set.GetName()
                                                              : engine::Content::DisplayPath(set.AssetPath());
            throw engine::InvalidOperation(where + ": field \"samples[" + std::to_string(i) +
                                           "]\": no tile data: remove the entry or name a tile");
        }
        const int turns = TurnCount(*sample);
        static const char* const suffix[4] = {"", "-90", "-180", "-270"};
        const VoxelTileData::ConstraintList* const extra[4] = {&sample->constraints0, &sample->constraints90,
                                                               &sample->constraints180, &sample->constraints270};
        // Each copy is cloned from the unturned sample, so turns do not add up: k = 2 is a single
        // Rotate180. Two stops after k = 1 and so yields the unturned and the "-90" variant.
        for (int k = 0; k < turns; ++k) {
            std::shared_ptr<VoxelTileData> copy = sample->Clone();
            if (k == 1) copy->Rotate90();
            if (k == 2) copy->Rotate180();
            if (k == 3) copy->Rotate270();
            if (k > 0) copy->SetName(sample->GetName() + suffix[k]);
            if (turns > 1) {
                // Sharing the weight keeps a sample from gaining weight through its turns: weight
                // 1 with Four gives 0.25 to each variant. A None sample keeps its full weight and
                // takes nothing from constraints0.
                copy->weight = sample->weight / static_cast<float>(turns);
                copy->constraints.insert(copy->constraints.end(), extra[k]->begin(), extra[k]->end());
            }
            workSamples.push_back(std::move(copy));
        }
    }
    return workSamples;
}

void LocationGeneratorWfc::GetInitialTiles() {
    engine::Transform* container = initialTilesContainer.Get();
    if (!container) return;
    // The end of this method switches the container off, so a repeated generation has to switch it
    // on again before searching it.
    container->gameObject()->SetActive(true);
    initialTiles.clear();
    for (VoxelTile* tile : container->gameObject()->GetComponentsInChildren<VoxelTile>()) initialTiles.emplace_back(tile);
    const float d = GridStep();
    const glm::vec3 firstCenter = transform()->Position() - d * glm::vec3(locationSize) / 2.0f + d / 2.0f;
    for (const engine::Ref<VoxelTile>& ref : initialTiles) {
        VoxelTile* tile = ref.Get();
        if (!tile) continue;
        // Distance from the centre of cell (0, 0, 0) in grid steps. With d = 2 and that centre at
        // x = -9, a tile at x = -3 gives 6 / 2 = 3, cell 3.
        const glm::vec3 offset = (tile->transform()->Position() - firstCenter) / d;
        // A zero grid step or a far-away tile gives no cell: the tile is reported below.
        auto axis = [](float v) {
            const float f = std::floor(v);
            // Converting a float beyond the int range is undefined, so the limit is tested before
            // the cast. -1 is no valid index on any axis.
            return std::isfinite(f) && std::fabs(f) < 1e9f ? static_cast<int>(f) : -1;
        };
        const glm::ivec3 cell(axis(offset.x), axis(offset.y), axis(offset.z));
        const glm::vec3 euler = tile->transform()->EulerAngles();
        const std::string& name = tile->gameObject()->GetName();
        int variant = -1;
        for (std::size_t i = 0; i < workSamples.size(); ++i) {
            const VoxelTileData& sample = *workSamples[i];
            const glm::vec3 diff = sample.rotation - euler;
            // The squared distance is compared, so the angles may differ by about 0.00001 in
            // total. The first match in variant order wins.
            if (sample.TileName() == name && glm::dot(diff, diff) < 1e-10f) {
                variant = static_cast<int>(i);
                break;
            }
        }
        if (variant >= 0 && data->Contains(cell)) {
            data->SetCellToVariant(cell, variant);
        } else {
            engine::Log::Info("Failed existing tile: " + name);
        }
    }
    container->gameObject()->SetActive(false);
}

bool LocationGeneratorWfc::IsCollapsed() const { return data->IsCollapsed(); }
glm::ivec3 LocationGeneratorWfc::GetMinEntropyPosition() { return data->GetMinEntropyPosition(); }
void LocationGeneratorWfc::Collapse(glm::ivec3 pos) { data->Collapse(pos); }

// Counts first, then compares: with cellsPerFrame 40, calls 1 to 39 return false and call 40
// returns true and restarts the count. With 0 or 1 every call returns true.
bool LocationGeneratorWfc::BudgetSpent() {
    if (++cellsThisFrame_ < cellsPerFrame) return false;
    cellsThisFrame_ = 0;
    return true;
}

engine::Task<void> LocationGeneratorWfc::Propagate(glm::ivec3 startPosition) {
    engine::Ref<LocationGeneratorWfc> self(this);
    // Holding the grid here keeps it alive across a wait, even when a new generation replaces
    // `data` or the component goes away.
    std::shared_ptr<WfcSolver> grid = data;
    grid->BeginPropagation(startPosition);
    while (grid->IsPropagating() && !cts->IsCancellationRequested()) {
        grid->PropagateStep();
        // The flag is tested first, so GenerateNow() neither waits nor uses up the budget.
        if (immediate_ || !BudgetSpent()) continue;
        // Taken before the wait because Cancel() swaps `cts`: a later look at `cts` would find the
        // fresh source and miss that this wave was cancelled.
        const engine::CancellationToken token = cts->Token();
        co_await engine::NextFrame(token);
        // `self` lives in the coroutine's own frame and can be tested after the component is gone.
        // The throw also ends the awaiting callers before they touch a member.
        if (!self) throw engine::OperationCanceled(engine::CancellationToken::CanceledMessage);
    }
}

engine::Task<void> LocationGeneratorWfc::RunMainLoop() {
    std::shared_ptr<WfcSolver> grid = data;
    while (!grid->IsCollapsed() && !cts->IsCancellationRequested()) {
        const glm::ivec3 cell = grid->GetMinEntropyPosition();
        grid->Collapse(cell);
        // The wave must finish before the next pick, since it changes the candidates on which the
        // lowest entropy depends.
        co_await Propagate(cell);
    }
}

void LocationGeneratorWfc::DestroyTiles() {
    // A tile may have been destroyed elsewhere in the meantime; its reference then gives null and
    // is skipped.
    for (const engine::Ref<VoxelTile>& ref : tiles)
        if (VoxelTile* tile = ref.Get()) engine::Object::Destroy(tile->gameObject());
    tiles.clear();
    for (const engine::Ref<engine::GameObject>& ref : chunks_)
        if (engine::GameObject* chunk = ref.Get()) engine::Object::Destroy(chunk);
    chunks_.clear();
}

void LocationGeneratorWfc::BuildTiles() {
    // Moved out first, so Grid() is null from here on, while the local pointer keeps the grid for
    // the snapshot and the walk below.
    std::shared_ptr<WfcSolver> grid = std::move(data);
    data.reset();
    lastGeneration_ = grid->TakeSnapshot();
    gizmo1 = grid->Gizmo1();
    tiles.clear();
    const float scale = tileSet ? tileSet->tileScale : 1.0f;
    engine::Transform* parent = transform();
    for (int i = 0; i < grid->CellCount(); ++i) {
        const glm::ivec3 cell = grid->CellAt(i);
        const VoxelTileData* sample = grid->FirstCandidate(cell);
        // A hole has no candidate and gets no tile, so `tiles` can be shorter than the cell count.
        if (!sample) continue;
        VoxelTile* tile = engine::Instantiate(sample->tile, CellCenter(cell), engine::Quaternion::Euler(sample->rotation), parent);
        tile->transform()->SetLocalScale(glm::vec3(scale));
        tile->gameObject()->SetName(sample->TileName());
        tiles.emplace_back(tile);
    }
    BuildChunks();
}

void LocationGeneratorWfc::BuildChunks() {
    if (chunkSize == glm::ivec3(0)) return;
    // Only all zeros turn merging off; a mix such as (4, 0, 4) is refused. The tiles already stand
    // at this point.
    if (glm::any(glm::lessThan(chunkSize, glm::ivec3(1))))
        throw engine::ContentError("[" + gameObject()->GetName() + "][" + GetClassName() + "] field \"chunkSize\": (" +
                                   std::to_string(chunkSize.x) + ", " + std::to_string(chunkSize.y) + ", " +
                                   std::to_string(chunkSize.z) +
                                   ") must be at least 1 on every axis, or 0 on all three for no merging");
    for (engine::GameObject* chunk : LevelChunks::Build(*transform(), tiles, chunkSize).chunks) chunks_.emplace_back(chunk);
}

}  // namespace Voltrik::Locations
