#pragma once
// WfcSolver: the grid of a wave-function-collapse generation and the operations on it, without
// frame waits. LocationGeneratorWfc drives it step by step (one frame wait per popped cell, or
// per frame budget); tools and benchmarks run it to the end at once with the same result.
//
// A cell's candidates are kept as a set of variant indices in variant order (which is the order
// of its list), plus, for cells planted with a tile that is not a variant (the start and exit
// tiles of Level1Generator), that single tile. Face compatibility comes from FaceTables, built once
// per distinct set of faces and shared by later solvers over equal faces.
//
// Set-up order: construct, SetCell* for planted cells, FillUnassigned, DecidedCells (if wanted),
// ApplyInitialConstraints; then propagations (BeginPropagation + PropagateStep until
// !IsPropagating, or Propagate) and the collapse loop (RunMainLoop, or IsCollapsed /
// GetMinEntropyPosition / Collapse / Propagate). All random draws go through engine::Random.
//
// The solver keeps its variants and planted tiles alive (shared ownership) and calls their
// constraints; it is not tied to any scene object. Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Voltrik/Locations/LocationGrid.h"
#include "Voltrik/Locations/LocationSnapshot.h"
#include "Voltrik/Locations/VoxelTile.h"

namespace Voltrik::Locations {

class FaceTables;
class VoxelTileData;
namespace Constraints {
class ActiveConstraint;
class InitialConstraint;
}  // namespace Constraints

class WfcSolver final : public LocationGrid {
public:
    // The most cells a grid holds (100 x 100 x 100).
    static constexpr int MaxCells = 1'000'000;

    // A grid of `size` cells whose cells have no list yet, over `variants` (the generation's
    // workSamples, in order). Throws ArgumentOutOfRange for a negative size or more than MaxCells
    // cells, and InvalidOperation for a variant that is null or lacks a face.
    WfcSolver(glm::ivec3 size, std::vector<std::shared_ptr<VoxelTileData>> variants);
    ~WfcSolver() override;
    WfcSolver(const WfcSolver&) = delete;
    WfcSolver& operator=(const WfcSolver&) = delete;

    // ---- LocationGrid ----
    int GetLength(int dimension) const override;
    int CandidateCount(glm::ivec3 cell) const override;
    const VoxelTileData* GetCandidate(glm::ivec3 cell, int index) const override;

    // ---- cells ----
    int CellCount() const { return cellCount_; }
    bool Contains(glm::ivec3 cell) const;
    // Walk order index (y outermost, then z, then x) and back.
    int IndexOf(glm::ivec3 cell) const { return (cell.y * size_.z + cell.z) * size_.x + cell.x; }
    glm::ivec3 CellAt(int index) const;
    int VariantCount() const { return variantCount_; }
    const std::vector<std::shared_ptr<VoxelTileData>>& Variants() const { return variants_; }
    // The cell's first candidate, or null for a hole.
    const VoxelTileData* FirstCandidate(glm::ivec3 cell) const;

    // ---- set-up ----
    // The cell's list becomes a new list holding only variant `variantIndex`.
    void SetCellToVariant(glm::ivec3 cell, int variantIndex);
    // The cell's list becomes a new list holding only `tile`: a variant (by identity) or any other
    // tile data, which then may stand in planted cells only. A null tile is accepted here and
    // fails ApplyInitialConstraints when its cell is reached (the tile was not authored). Throws
    // ArgumentOutOfRange for a cell outside the grid, InvalidOperation for a tile without all faces.
    void SetCellToTile(glm::ivec3 cell, std::shared_ptr<VoxelTileData> tile);
    // Every cell without a list gets all variants.
    void FillUnassigned();
    // Cells holding exactly one candidate, in walk order.
    std::vector<glm::ivec3> DecidedCells() const;
    // Removes from every cell each candidate with an initial constraint that rejects the cell, in
    // walk order (Gizmo1 ends on the last cell).
    void ApplyInitialConstraints();

    // ---- propagation ----
    // Starts a wave from `start`: Gizmo1 = start, a new stack holding `start`.
    void BeginPropagation(glm::ivec3 start);
    bool IsPropagating() const { return !stack_.empty(); }
    // Pops the top cell and removes from each undecided neighbour every candidate whose touching
    // face does not match one of the popped cell's candidates (and that the wave's active
    // constraints reject); a neighbour that loses candidates is pushed unless already on the stack.
    void PropagateStep();
    // A whole wave at once.
    void Propagate(glm::ivec3 start);

    // ---- collapse ----
    // True when no cell holds two or more candidates.
    bool IsCollapsed() const { return undecidedCount_ == 0; }
    // The undecided cell with the fewest candidates, first in walk order; while every undecided
    // cell still holds all variants, one of them drawn uniformly. Throws InvalidOperation when
    // nothing is undecided.
    glm::ivec3 GetMinEntropyPosition();
    // Decides the cell by a weighted draw over its candidates; the cell stays empty when the draw
    // lands on the full sum (or every weight is 0).
    void Collapse(glm::ivec3 cell);
    // Propagates from each of `first` in order, then collapses and propagates until no cell is
    // undecided.
    void RunToEnd(std::span<const glm::ivec3> first);

    // ---- debug view and results ----
    // The cell last visited by the initial-constraint pass, or the start cell of the latest wave.
    glm::ivec3 Gizmo1() const { return gizmo1_; }
    // The latest wave's stack, bottom first (empty once the wave has ended).
    std::vector<glm::ivec3> Gizmo2() const;
    // Cells popped by all waves so far.
    std::int64_t PopCount() const { return popCount_; }
    int HoleCount() const;
    LocationSnapshot TakeSnapshot() const;

private:
    struct ActiveRule;
    struct TileInfo;

    int TileIdOf(const VoxelTileData* tile) const;
    const VoxelTileData* TileById(int id) const;
    int FirstCandidateId(int cell) const;
    int CheckedIndex(glm::ivec3 cell, const char* operation) const;
    std::uint64_t* Bits(int cell) { return bits_.data() + static_cast<std::size_t>(cell) * words_; }
    const std::uint64_t* Bits(int cell) const { return bits_.data() + static_cast<std::size_t>(cell) * words_; }
    void SetCount(int cell, int count);
    void Recount(int cell);
    void ClearCell(int cell);
    void AddTileInfo(const VoxelTileData* tile);
    void ApplyInitialConstraintsLiterally();
    [[noreturn]] void ThrowMissingPlanted(glm::ivec3 cell) const;
    void ComputeAllowed(int cell, int side, std::uint64_t* out);
    void FilterByActive(int startTile, glm::ivec3 neighbor, glm::ivec3 start, std::uint64_t* allowed) const;

    glm::ivec3 size_{0};
    int cellCount_ = 0;
    int variantCount_ = 0;
    int words_ = 0;
    std::vector<std::shared_ptr<VoxelTileData>> variants_;
    std::vector<std::shared_ptr<VoxelTileData>> planted_;  // planted tiles that are not variants
    std::vector<TileInfo> tiles_;                          // by tile id: variants, then planted tiles
    std::vector<float> weights_;
    std::vector<std::uint64_t> fullMask_;

    std::vector<std::uint64_t> bits_;  // per cell, `words_` words over the variants
    std::vector<int> plantedId_;       // per cell: tile id of a planted non-variant, or -1
    std::vector<int> count_;           // per cell: number of candidates
    std::vector<char> assigned_;       // per cell: has a list (set-up only)

    // Undecided cells by candidate count: bucket k is a bit set over cells.
    int cellWords_ = 0;
    std::vector<std::uint64_t> buckets_;
    std::vector<int> bucketSize_;
    int undecidedCount_ = 0;

    // Which variants may stand next to which, shared by every solver over the same faces; the
    // planted tiles' rows (per planted tile, `words_` words) are this solver's own.
    std::shared_ptr<const FaceTables> faces_;
    std::vector<std::uint64_t> plantedRows_[6];

    std::vector<ActiveRule> activeRules_;  // TileInfo holds its range

    std::vector<int> stack_;
    std::vector<char> onStack_;
    glm::ivec3 waveStart_{0};
    int waveStartIndex_ = 0;
    glm::ivec3 gizmo1_{0};
    std::int64_t popCount_ = 0;

    // Scratch.
    std::vector<std::uint64_t> allowed_;
    std::vector<int> rowSeen_;
    int rowStamp_ = 0;
    std::vector<int> scratch_;
};

}  // namespace Voltrik::Locations
