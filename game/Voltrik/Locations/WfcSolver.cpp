/*
 * Fills a 3D grid with tile variants by wave function collapse: each cell keeps a bit set of the
 * variants still possible, and matching faces and constraints strike bits out. Cells are first set
 * or filled, initial constraints then thin them, and RunToEnd alternates picking, collapsing and
 * propagating until IsCollapsed(). Tile ids below variantCount_ are variants and live in the bit
 * sets; higher ids are planted tiles, one to a cell, held in plantedId_. Changes to a cell's
 * candidates must end in SetCount, usually through Recount, because the buckets that find the next
 * cell are kept up there.
 */
#include "Voltrik/Locations/WfcSolver.h"

#include <algorithm>
#include <bit>
#include <string>
#include <typeinfo>

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "Voltrik/Locations/Constraints/ActiveConstraint.h"
#include "Voltrik/Locations/Constraints/AllowInColumn.h"
#include "Voltrik/Locations/Constraints/AllowInRange.h"
#include "Voltrik/Locations/Constraints/InitialConstraint.h"
#include "Voltrik/Locations/FaceTables.h"
#include "Voltrik/Locations/VoxelTileData.h"

namespace Voltrik::Locations {

namespace {

using Side = VoxelTile::Side;

// The step to the neighbour across each side: 0 and 2 go along -z and +z, 1 and 3 along +x and -x,
// 4 and 5 along +y and -y. PropagateStep derives its axis from this order.
constexpr int Offset[6][3] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};

std::string CellText(glm::ivec3 c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")";
}

// Calls f(index) for every set bit, in increasing order.
template <class F>
void ForEachBit(const std::uint64_t* bits, int words, F&& f) {
    for (int w = 0; w < words; ++w) {
        // The walk uses a copy of the word, so f may clear bits in the array while it runs;
        // FilterByActive relies on this.
        std::uint64_t word = bits[w];
        while (word) {
            const int b = std::countr_zero(word);
            f(w * 64 + b);
            // Drops the lowest set bit: 1100 & 1011 leaves 1000.
            word &= word - 1;
        }
    }
}

int CountBits(const std::uint64_t* bits, int words) {
    int n = 0;
    for (int w = 0; w < words; ++w) n += std::popcount(bits[w]);
    return n;
}

// Both corners belong to the box: with lo.x 0 and hi.x 2, x = 2 is inside and x = 3 is outside.
bool Outside(glm::ivec3 cell, glm::ivec3 lo, glm::ivec3 hi) {
    return cell.x < lo.x || cell.y < lo.y || cell.z < lo.z || cell.x > hi.x || cell.y > hi.y || cell.z > hi.z;
}

}  // namespace

struct WfcSolver::ActiveRule {
    // Exactly AllowInColumn: inside the wave start's column `mask` is what may stay; elsewhere
    // everything may. Any other active constraint is asked variant by variant.
    bool column = false;
    // Bit t is set when the constraint allows variant t by name. It stays empty for a generic
    // rule.
    std::vector<std::uint64_t> mask;
    Constraints::ActiveConstraint* generic = nullptr;
};

// What the solver needs to know of one tile, indexed by tile id. The tile's active rules are the
// slice from activeBegin up to, but not including, activeEnd of activeRules_. For a planted null
// tile, data is null and the slice is empty.
struct WfcSolver::TileInfo {
    const VoxelTileData* data = nullptr;
    std::vector<Constraints::InitialConstraint*> initial;
    int activeBegin = 0;
    int activeEnd = 0;
};

WfcSolver::WfcSolver(glm::ivec3 size, std::vector<std::shared_ptr<VoxelTileData>> variants)
    : size_(size), variants_(std::move(variants)) {
    if (size.x < 0 || size.y < 0 || size.z < 0)
        throw engine::ArgumentOutOfRange("[WfcSolver] The grid size " + CellText(size) +
                                         " has a negative axis; locationSize must be 0 or more on every axis");
    // The product is taken in 64 bits, and x * y is tested before z is multiplied in, so the int
    // product for cellCount_ below is reached only by sizes within MaxCells.
    const long long xy = static_cast<long long>(size.x) * size.y;
    if (xy > MaxCells || xy * size.z > MaxCells)
        throw engine::ArgumentOutOfRange("[WfcSolver] The grid size " + CellText(size) + " is more than " +
                                         std::to_string(MaxCells) + " cells, the most a grid holds");
    cellCount_ = size.x * size.y * size.z;
    variantCount_ = static_cast<int>(variants_.size());
    // Rounds up to whole 64-bit words: 64 variants take 1 word and 65 take 2. At least one word is
    // kept, so a grid without variants still has a row for each cell.
    words_ = std::max(1, (variantCount_ + 63) / 64);
    cellWords_ = std::max(1, (cellCount_ + 63) / 64);
    for (int i = 0; i < variantCount_; ++i) {
        const VoxelTileData* v = variants_[static_cast<std::size_t>(i)].get();
        if (!v) throw engine::InvalidOperation("[WfcSolver] Variant " + std::to_string(i) + " is null; every variant needs tile data");
        // A variant lacking a face is refused here, before the face tables are built from the
        // variants.
        for (int s = 0; s < 6; ++s) v->RequireSide(static_cast<Side>(s));
    }

    bits_.assign(static_cast<std::size_t>(cellCount_) * words_, 0);
    plantedId_.assign(static_cast<std::size_t>(cellCount_), -1);
    count_.assign(static_cast<std::size_t>(cellCount_), 0);
    assigned_.assign(static_cast<std::size_t>(cellCount_), 0);
    onStack_.assign(static_cast<std::size_t>(cellCount_), 0);
    // One bit set of cells for each candidate count from 0 to variantCount_. A cell with k
    // candidates has its bit in row k, but SetCount fills only the rows from 2 up.
    buckets_.assign(static_cast<std::size_t>(variantCount_ + 1) * cellWords_, 0);
    bucketSize_.assign(static_cast<std::size_t>(variantCount_ + 1), 0);
    allowed_.assign(static_cast<std::size_t>(words_), 0);
    fullMask_.assign(static_cast<std::size_t>(words_), 0);
    // The mask has exactly variantCount_ bits set, so the spare bits of the last word stay 0 and
    // never count as candidates.
    for (int t = 0; t < variantCount_; ++t) fullMask_[static_cast<std::size_t>(t / 64)] |= std::uint64_t{1} << (t % 64);

    faces_ = FaceTables::For(variants_);
    // The variants are added before anything can be planted, which makes a variant's tile id equal
    // to its index.
    for (int t = 0; t < variantCount_; ++t) AddTileInfo(variants_[static_cast<std::size_t>(t)].get());
}

WfcSolver::~WfcSolver() = default;

// ---- tiles --------------------------------------------------------------------------------------

void WfcSolver::AddTileInfo(const VoxelTileData* tile) {
    const int id = static_cast<int>(tiles_.size());
    TileInfo info;
    info.data = tile;
    // A planted tile is not among the variants, so its six rows of allowed neighbours are worked
    // out now and appended. The row of id variantCount_ + 2 therefore starts at 2 * words_. A null
    // tile keeps rows of zeros and allows no neighbour.
    if (id >= variantCount_)
        for (int s = 0; s < 6; ++s) {
            std::vector<std::uint64_t>& rows = plantedRows_[s];
            rows.resize(rows.size() + static_cast<std::size_t>(words_), 0);
            if (tile) faces_->AllowedNextTo(*tile, s, rows.data() + rows.size() - static_cast<std::size_t>(words_));
        }
    if (tile) {
        info.activeBegin = static_cast<int>(activeRules_.size());
        for (const engine::AssetRef<Constraints::Constraint>& ref : tile->constraints) {
            Constraints::Constraint* c = ref.Get();
            if (!c) continue;
            // The two casts are independent: a constraint that is both initial and active is
            // recorded in both places.
            if (auto* initial = dynamic_cast<Constraints::InitialConstraint*>(c)) info.initial.push_back(initial);
            auto* active = dynamic_cast<Constraints::ActiveConstraint*>(c);
            if (!active) continue;
            ActiveRule rule;
            // The exact type is tested because a derived class could decide differently, and the
            // precomputed mask would then bypass it. Such a class takes the generic path.
            if (typeid(*active) == typeid(Constraints::AllowInColumn)) {
                const auto* column = static_cast<const Constraints::AllowInColumn*>(active);
                rule.column = true;
                rule.mask.assign(static_cast<std::size_t>(words_), 0);
                for (int t = 0; t < variantCount_; ++t)
                    if (column->Allows(variants_[static_cast<std::size_t>(t)]->GetName()))
                        rule.mask[static_cast<std::size_t>(t / 64)] |= std::uint64_t{1} << (t % 64);
            } else {
                rule.generic = active;
            }
            activeRules_.push_back(std::move(rule));
        }
        info.activeEnd = static_cast<int>(activeRules_.size());
    }
    tiles_.push_back(std::move(info));
    // Pushed together with tiles_, so both stay indexed by tile id.
    weights_.push_back(tile ? tile->weight : 0.0f);
}

// Compares addresses, not names. Variants are never null, so a null tile can only match a null
// planted earlier, and repeated nulls share one id.
int WfcSolver::TileIdOf(const VoxelTileData* tile) const {
    for (int i = 0; i < variantCount_; ++i)
        if (variants_[static_cast<std::size_t>(i)].get() == tile) return i;
    for (std::size_t i = 0; i < planted_.size(); ++i)
        if (planted_[i].get() == tile) return variantCount_ + static_cast<int>(i);
    return -1;
}

const VoxelTileData* WfcSolver::TileById(int id) const { return tiles_[static_cast<std::size_t>(id)].data; }

// ---- cells --------------------------------------------------------------------------------------

int WfcSolver::GetLength(int dimension) const {
    if (dimension < 0 || dimension > 2)
        throw engine::ArgumentOutOfRange("[WfcSolver] GetLength: dimension " + std::to_string(dimension) +
                                         " does not exist; use 0 (x), 1 (y) or 2 (z)");
    return size_[dimension];
}

bool WfcSolver::Contains(glm::ivec3 c) const {
    return c.x >= 0 && c.y >= 0 && c.z >= 0 && c.x < size_.x && c.y < size_.y && c.z < size_.z;
}

// The index runs along x first, then z, then y. In a grid of (4, 3, 5), index 27 gives x = 3 and
// rest = 6, so y = 1 and z = 1.
glm::ivec3 WfcSolver::CellAt(int index) const {
    const int x = index % size_.x;
    const int rest = index / size_.x;
    return {x, rest / size_.z, rest % size_.z};
}

int WfcSolver::CheckedIndex(glm::ivec3 cell, const char* operation) const {
    if (!Contains(cell))
        throw engine::ArgumentOutOfRange(std::string("[WfcSolver] ") + operation + ": cell " + CellText(cell) +
                                         " is outside the grid of " + CellText(size_));
    return IndexOf(cell);
}

int WfcSolver::CandidateCount(glm::ivec3 cell) const { return count_[static_cast<std::size_t>(CheckedIndex(cell, "CandidateCount"))]; }

// The planted tile if there is one, otherwise the lowest variant index still set, or -1 for a cell
// without candidates.
int WfcSolver::FirstCandidateId(int cell) const {
    const int planted = plantedId_[static_cast<std::size_t>(cell)];
    if (planted >= 0) return planted;
    const std::uint64_t* bits = Bits(cell);
    for (int w = 0; w < words_; ++w)
        if (bits[w]) return w * 64 + std::countr_zero(bits[w]);
    return -1;
}

// Candidates are numbered by increasing variant index. If variants 3, 7 and 9 remain, index 1
// gives variant 7.
const VoxelTileData* WfcSolver::GetCandidate(glm::ivec3 cell, int index) const {
    const int i = CheckedIndex(cell, "GetCandidate");
    if (index < 0 || index >= count_[static_cast<std::size_t>(i)])
        throw engine::ArgumentOutOfRange("[WfcSolver] GetCandidate: cell " + CellText(cell) + " has " +
                                         std::to_string(count_[static_cast<std::size_t>(i)]) + " candidates, no index " +
                                         std::to_string(index));
    if (plantedId_[static_cast<std::size_t>(i)] >= 0) return TileById(plantedId_[static_cast<std::size_t>(i)]);
    int seen = 0;
    int found = -1;
    ForEachBit(Bits(i), words_, [&](int t) {
        if (seen++ == index) found = t;
    });
    return TileById(found);
}

const VoxelTileData* WfcSolver::FirstCandidate(glm::ivec3 cell) const {
    const int id = FirstCandidateId(CheckedIndex(cell, "FirstCandidate"));
    return id < 0 ? nullptr : TileById(id);
}

// Moves the cell between buckets so that GetMinEntropyPosition needs no scan of the grid. Going
// from 5 to 3 moves its bit from row 5 to row 3 and leaves undecidedCount_ as it was; going from 3
// to 1 removes the bit and lowers undecidedCount_ by one. Counts of 0 and 1 are in no bucket.
void WfcSolver::SetCount(int cell, int count) {
    const std::size_t c = static_cast<std::size_t>(cell);
    const int old = count_[c];
    if (old == count) return;
    const std::size_t word = c / 64;
    const std::uint64_t bit = std::uint64_t{1} << (c % 64);
    if (old >= 2) {
        buckets_[static_cast<std::size_t>(old) * cellWords_ + word] &= ~bit;
        --bucketSize_[static_cast<std::size_t>(old)];
        --undecidedCount_;
    }
    if (count >= 2) {
        buckets_[static_cast<std::size_t>(count) * cellWords_ + word] |= bit;
        ++bucketSize_[static_cast<std::size_t>(count)];
        ++undecidedCount_;
    }
    count_[c] = count;
}

// A planted tile counts as one candidate beside the variant bits. Call this after changing either
// of them.
void WfcSolver::Recount(int cell) {
    const int planted = plantedId_[static_cast<std::size_t>(cell)] >= 0 ? 1 : 0;
    SetCount(cell, planted + CountBits(Bits(cell), words_));
}

// Leaves count_ and the buckets as they were, so the caller has to set the new content and then
// call Recount.
void WfcSolver::ClearCell(int cell) {
    std::fill_n(Bits(cell), words_, 0);
    plantedId_[static_cast<std::size_t>(cell)] = -1;
}

// Replaces whatever the cell held, including a planted tile, and marks it assigned so that
// FillUnassigned passes it over.
void WfcSolver::SetCellToVariant(glm::ivec3 cell, int variantIndex) {
    const int i = CheckedIndex(cell, "SetCellToVariant");
    if (variantIndex < 0 || variantIndex >= variantCount_)
        throw engine::ArgumentOutOfRange("[WfcSolver] SetCellToVariant: there is no variant " +
                                         std::to_string(variantIndex) + " among " + std::to_string(variantCount_));
    ClearCell(i);
    Bits(i)[variantIndex / 64] |= std::uint64_t{1} << (variantIndex % 64);
    assigned_[static_cast<std::size_t>(i)] = 1;
    Recount(i);
}

void WfcSolver::SetCellToTile(glm::ivec3 cell, std::shared_ptr<VoxelTileData> tile) {
    const int i = CheckedIndex(cell, "SetCellToTile");
    int id = TileIdOf(tile.get());
    // A tile that is one of the variants is stored as a variant bit, so it uses the shared face
    // tables instead of planted rows.
    if (id >= 0 && id < variantCount_) {
        SetCellToVariant(cell, id);
        return;
    }
    if (id < 0) {
        // The faces are checked before any list grows, so a throw for an absent face leaves the
        // solver unchanged. A null tile is accepted here; applying the initial constraints is what
        // reports it.
        if (tile)
            for (int s = 0; s < 6; ++s) tile->RequireSide(static_cast<Side>(s));
        id = static_cast<int>(tiles_.size());
        AddTileInfo(tile.get());
        // planted_ keeps the tile alive for the raw pointer in its TileInfo. It grows in step with
        // tiles_, so that TileIdOf can turn a position in planted_ into an id.
        planted_.push_back(std::move(tile));
    }
    ClearCell(i);
    plantedId_[static_cast<std::size_t>(i)] = id;
    assigned_[static_cast<std::size_t>(i)] = 1;
    Recount(i);
}

// Gives all variants to the cells nobody has set. It has to run after the cells with fixed tiles
// are set and before propagation, since an unfilled cell has a count of 0 and looks like a hole.
void WfcSolver::FillUnassigned() {
    for (int i = 0; i < cellCount_; ++i) {
        if (assigned_[static_cast<std::size_t>(i)]) continue;
        std::copy(fullMask_.begin(), fullMask_.end(), Bits(i));
        if (variantCount_ == 0) std::fill_n(Bits(i), words_, 0);
        assigned_[static_cast<std::size_t>(i)] = 1;
        SetCount(i, variantCount_);
    }
}

std::vector<glm::ivec3> WfcSolver::DecidedCells() const {
    std::vector<glm::ivec3> cells;
    for (int i = 0; i < cellCount_; ++i)
        if (count_[static_cast<std::size_t>(i)] == 1) cells.push_back(CellAt(i));
    return cells;
}

// ---- initial constraints ------------------------------------------------------------------------

void WfcSolver::ApplyInitialConstraints() {
    // Boxes that are valid have no side effect, so a cell's fate is the same whatever order they
    // are tested in; anything else (a bad box warns on every test, an unknown kind may do
    // anything) runs exactly in list order.
    std::vector<Constraints::AllowInRange*> boxes;
    // The resolved corners, at the same index as their box in boxes.
    std::vector<std::pair<glm::ivec3, glm::ivec3>> bounds;
    bool literal = false;
    for (const TileInfo& info : tiles_) {
        for (Constraints::InitialConstraint* c : info.initial) {
            if (typeid(*c) != typeid(Constraints::AllowInRange)) {
                literal = true;
                break;
            }
            auto* box = static_cast<Constraints::AllowInRange*>(c);
            // Tiles can share a constraint object; each one is kept once, and boxIndex finds it
            // again by address.
            if (std::find(boxes.begin(), boxes.end(), box) != boxes.end()) continue;
            auto resolved = box->ResolvedBox(size_);
            if (!resolved) {
                literal = true;
                break;
            }
            boxes.push_back(box);
            bounds.push_back(*resolved);
        }
        if (literal) break;
    }
    if (literal) {
        ApplyInitialConstraintsLiterally();
        return;
    }

    const std::size_t k = boxes.size();
    // carriers[j]: the variants listing box j.
    std::vector<std::uint64_t> carriers(k * static_cast<std::size_t>(words_), 0);
    // Every constraint looked up here was collected by the loop above, so the search always
    // succeeds.
    auto boxIndex = [&boxes](const Constraints::InitialConstraint* c) {
        return static_cast<std::size_t>(std::find(boxes.begin(), boxes.end(), c) - boxes.begin());
    };
    for (int t = 0; t < variantCount_; ++t)
        for (Constraints::InitialConstraint* c : tiles_[static_cast<std::size_t>(t)].initial)
            carriers[boxIndex(c) * words_ + static_cast<std::size_t>(t / 64)] |= std::uint64_t{1} << (t % 64);
    std::vector<char> rejects(k);
    std::vector<std::uint64_t> removed(static_cast<std::size_t>(words_));
    for (int i = 0; i < cellCount_; ++i) {
        const glm::ivec3 cell = CellAt(i);
        gizmo1_ = cell;
        const int planted = plantedId_[static_cast<std::size_t>(i)];
        if (planted >= 0) {
            const TileInfo& info = tiles_[static_cast<std::size_t>(planted)];
            // A planted null tile stops the run here, even when no box was listed.
            if (!info.data) ThrowMissingPlanted(cell);
            for (Constraints::InitialConstraint* c : info.initial) {
                const auto& [lo, hi] = bounds[boxIndex(c)];
                if (Outside(cell, lo, hi)) {
                    ClearCell(i);
                    Recount(i);
                    // The planted tile was the cell's only candidate, so further boxes have
                    // nothing left to remove.
                    break;
                }
            }
            continue;
        }
        if (k == 0 || count_[static_cast<std::size_t>(i)] == 0) continue;
        bool any = false;
        for (std::size_t j = 0; j < k; ++j) {
            const auto& [lo, hi] = bounds[j];
            // Whether a box rejects a cell depends on the position alone, so one test per box
            // serves all variants that list it.
            rejects[j] = Outside(cell, lo, hi);
            any = any || rejects[j];
        }
        if (!any) continue;
        std::uint64_t* bits = Bits(i);
        for (std::size_t j = 0; j < k; ++j) {
            if (!rejects[j]) continue;
            const std::uint64_t* carrier = carriers.data() + j * words_;
            // Strikes out at once every variant that lists a rejecting box. If variants 0 and 2
            // carry it, candidates 0, 1, 2 become just 1.
            for (int w = 0; w < words_; ++w) bits[w] &= ~carrier[w];
        }
        Recount(i);
    }
}

// Asks each constraint of each candidate in list order, cell by cell. The candidates are copied
// first, because the loop removes them from the cell while it goes through them.
void WfcSolver::ApplyInitialConstraintsLiterally() {
    std::vector<int> candidates;
    for (int i = 0; i < cellCount_; ++i) {
        const glm::ivec3 cell = CellAt(i);
        gizmo1_ = cell;
        candidates.clear();
        if (plantedId_[static_cast<std::size_t>(i)] >= 0) {
            candidates.push_back(plantedId_[static_cast<std::size_t>(i)]);
        } else {
            ForEachBit(Bits(i), words_, [&candidates](int t) { candidates.push_back(t); });
        }
        for (int id : candidates) {
            const TileInfo& info = tiles_[static_cast<std::size_t>(id)];
            if (!info.data) ThrowMissingPlanted(cell);
            for (Constraints::InitialConstraint* c : info.initial) {
                // A failed check does not end the loop: the tile's remaining constraints are still
                // called, with whatever effects they have.
                if (c->Check(*this, cell)) continue;
                if (id >= variantCount_) {
                    if (plantedId_[static_cast<std::size_t>(i)] == id) plantedId_[static_cast<std::size_t>(i)] = -1;
                } else {
                    Bits(i)[id / 64] &= ~(std::uint64_t{1} << (id % 64));
                }
                // Done after each removal, so that the next Check, which receives this solver,
                // sees current counts.
                Recount(i);
            }
        }
    }
}

void WfcSolver::ThrowMissingPlanted(glm::ivec3 cell) const {
    throw engine::InvalidOperation("[WfcSolver] The tile planted in cell " + CellText(cell) +
                                   " is not set: give the generator its start and exit tiles");
}

// ---- propagation --------------------------------------------------------------------------------

void WfcSolver::BeginPropagation(glm::ivec3 start) {
    const int i = CheckedIndex(start, "BeginPropagation");
    // Cells left over from an unfinished wave lose their flag; otherwise PropagateStep would take
    // them as already waiting and never push them again.
    for (int c : stack_) onStack_[static_cast<std::size_t>(c)] = 0;
    stack_.clear();
    waveStart_ = start;
    // The start cell is remembered because the active constraints of its tile apply to the whole
    // wave, not just to its direct neighbours.
    waveStartIndex_ = i;
    gizmo1_ = start;
    stack_.push_back(i);
    onStack_[static_cast<std::size_t>(i)] = 1;
}

// Writes to out the variants that may stand across the given side of the cell: the union of what
// each of its remaining candidates allows there.
void WfcSolver::ComputeAllowed(int cell, int side, std::uint64_t* out) {
    const FaceTables& faces = *faces_;
    const int planted = plantedId_[static_cast<std::size_t>(cell)];
    if (planted >= 0) {
        const std::size_t at = static_cast<std::size_t>(planted - variantCount_) * words_;
        std::copy_n(plantedRows_[side].data() + at, words_, out);
        return;
    }
    std::fill_n(out, words_, 0);
    const int count = count_[static_cast<std::size_t>(cell)];
    // A cell without candidates allows nothing, so its undecided neighbours lose all their
    // candidates too.
    if (count == 0) return;
    const std::uint64_t* bits = Bits(cell);
    const int rowCount = faces.RowCount(side);
    // Variants with the same face share a row, so the shorter of the two lists is walked. With 3
    // candidates and 40 distinct faces the candidates are visited; with 200 candidates, the 40
    // faces.
    if (count <= rowCount) {
        // Few candidates: visit them, each distinct face once.
        if (++rowStamp_ == 0) {
            std::fill(rowSeen_.begin(), rowSeen_.end(), 0);
            rowStamp_ = 1;
        }
        if (rowSeen_.size() < static_cast<std::size_t>(rowCount)) rowSeen_.resize(static_cast<std::size_t>(rowCount), 0);
        ForEachBit(bits, words_, [&](int t) {
            const int r = faces.RowOf(side, t);
            if (rowSeen_[static_cast<std::size_t>(r)] == rowStamp_) return;
            rowSeen_[static_cast<std::size_t>(r)] = rowStamp_;
            const std::uint64_t* row = faces.Row(side, r);
            for (int w = 0; w < words_; ++w) out[w] |= row[w];
        });
        return;
    }
    // Many candidates: visit the distinct faces and keep those some candidate has.
    for (int r = 0; r < rowCount; ++r) {
        const std::uint64_t* m = faces.Members(side, r);
        bool present = false;
        // One shared bit is enough: a face counts as soon as any remaining candidate has it.
        for (int w = 0; w < words_ && !present; ++w) present = (m[w] & bits[w]) != 0;
        if (!present) continue;
        const std::uint64_t* row = faces.Row(side, r);
        for (int w = 0; w < words_; ++w) out[w] |= row[w];
    }
}

// Narrows allowed by every active rule of the start tile; a variant must pass them all.
void WfcSolver::FilterByActive(int startTile, glm::ivec3 neighbor, glm::ivec3 start, std::uint64_t* allowed) const {
    const TileInfo& info = tiles_[static_cast<std::size_t>(startTile)];
    for (int r = info.activeBegin; r < info.activeEnd; ++r) {
        const ActiveRule& rule = activeRules_[static_cast<std::size_t>(r)];
        if (rule.column) {
            // The column is the start's x and z at any height. For a start at (2, 0, 3), the mask
            // applies at (2, 5, 3) but not at (3, 0, 3).
            if (neighbor.x != start.x || neighbor.z != start.z) continue;
            for (int w = 0; w < words_; ++w) allowed[w] &= rule.mask[static_cast<std::size_t>(w)];
            continue;
        }
        ForEachBit(allowed, words_, [&](int t) {
            if (!rule.generic->Apply(*variants_[static_cast<std::size_t>(t)], neighbor, start))
                allowed[t / 64] &= ~(std::uint64_t{1} << (t % 64));
        });
    }
}

// Takes the cell pushed last and narrows its neighbours. Candidates are only ever removed, and a
// neighbour is pushed only after losing one, so a wave must come to an end.
void WfcSolver::PropagateStep() {
    if (stack_.empty()) return;
    const int cell = stack_.back();
    stack_.pop_back();
    // Cleared on leaving the stack, so the cell can be pushed again if a later step narrows it.
    onStack_[static_cast<std::size_t>(cell)] = 0;
    ++popCount_;
    const glm::ivec3 p = CellAt(cell);
    std::uint64_t* allowed = allowed_.data();
    for (int side = 0; side < 6; ++side) {
        const glm::ivec3 n(p.x + Offset[side][0], p.y + Offset[side][1], p.z + Offset[side][2]);
        const int axis = side == 1 || side == 3 ? 0 : (side >= 4 ? 1 : 2);
        // A step changes one coordinate only, so testing that axis is enough to stay in the grid.
        if (n[axis] < 0 || n[axis] >= size_[axis]) continue;
        const int ni = IndexOf(n);
        // Decided cells and holes are left alone: propagation never empties a cell that is down to
        // one candidate, even if its faces do not match.
        if (count_[static_cast<std::size_t>(ni)] < 2) continue;
        ComputeAllowed(cell, side, allowed);
        // Read anew for each neighbour, because the wave can come back and narrow the start cell
        // itself. The start cell is exempt from its own active rules.
        const int startTile = FirstCandidateId(waveStartIndex_);
        if (startTile >= 0 && ni != waveStartIndex_) FilterByActive(startTile, n, waveStart_, allowed);
        std::uint64_t* bits = Bits(ni);
        bool changed = false;
        for (int w = 0; w < words_; ++w) {
            const std::uint64_t kept = bits[w] & allowed[w];
            changed = changed || kept != bits[w];
            bits[w] = kept;
        }
        if (!changed) continue;
        Recount(ni);
        // A waiting cell is not pushed twice; its one visit will use the bits it has by then.
        if (!onStack_[static_cast<std::size_t>(ni)]) {
            onStack_[static_cast<std::size_t>(ni)] = 1;
            stack_.push_back(ni);
        }
    }
}

void WfcSolver::Propagate(glm::ivec3 start) {
    BeginPropagation(start);
    while (IsPropagating()) PropagateStep();
}

// ---- collapse -----------------------------------------------------------------------------------

glm::ivec3 WfcSolver::GetMinEntropyPosition() {
    if (undecidedCount_ == 0)
        throw engine::InvalidOperation("[WfcSolver] GetMinEntropyPosition: no cell is undecided; test IsCollapsed() first");
    // The smallest count wins, and ties go to the lowest cell index without a random draw. Rows
    // from 2 up to, but not including, variantCount_ hold the cells that have already lost
    // candidates.
    for (int k = 2; k < variantCount_; ++k) {
        if (bucketSize_[static_cast<std::size_t>(k)] == 0) continue;
        const std::uint64_t* bucket = buckets_.data() + static_cast<std::size_t>(k) * cellWords_;
        for (int w = 0; w < cellWords_; ++w)
            if (bucket[w]) return CellAt(w * 64 + std::countr_zero(bucket[w]));
    }
    // Every undecided cell still holds all variants: they are the "other cells", in walk order.
    int pick = engine::Random::Range(0, undecidedCount_);
    const std::uint64_t* bucket = buckets_.data() + static_cast<std::size_t>(variantCount_) * cellWords_;
    for (int w = 0; w < cellWords_; ++w) {
        const int n = std::popcount(bucket[w]);
        // Skips whole words by their bit count. With 3 cells in the first word and a pick of 4,
        // the pick becomes 1 and the second set bit of the next word is taken.
        if (pick >= n) {
            pick -= n;
            continue;
        }
        std::uint64_t word = bucket[w];
        for (int skip = 0; skip < pick; ++skip) word &= word - 1;
        return CellAt(w * 64 + std::countr_zero(word));
    }
    throw engine::InvalidOperation("[WfcSolver] GetMinEntropyPosition: the undecided cells are out of step");
}

// Draws one of the cell's candidates by weight and drops the rest. Neighbours are not updated
// here; RunToEnd calls Propagate right after.
void WfcSolver::Collapse(glm::ivec3 cellPos) {
    const int cell = CheckedIndex(cellPos, "Collapse");
    if (count_[static_cast<std::size_t>(cell)] == 0) return;
    scratch_.clear();
    const int planted = plantedId_[static_cast<std::size_t>(cell)];
    if (planted >= 0) {
        scratch_.push_back(planted);
    } else {
        ForEachBit(Bits(cell), words_, [this](int t) { scratch_.push_back(t); });
    }
    float sum = 0.0f;
    for (int id : scratch_) sum += weights_[static_cast<std::size_t>(id)];
    // A draw is made even when a single candidate is left, so each call on a cell that is not a
    // hole advances the random sequence.
    const float r = engine::Random::Range(0.0f, sum);
    int chosen = -1;
    float running = 0.0f;
    for (int id : scratch_) {
        running += weights_[static_cast<std::size_t>(id)];
        // With weights 0.5, 0.25 and 0.25 and a draw of 0.6, the running total 0.5 is passed over
        // and 0.75 selects the second candidate. If no total exceeds the draw, as when all weights
        // are 0, nothing is chosen and the cell becomes a hole.
        if (r < running) {
            chosen = id;
            break;
        }
    }
    ClearCell(cell);
    if (chosen >= variantCount_) {
        plantedId_[static_cast<std::size_t>(cell)] = chosen;
    } else if (chosen >= 0) {
        Bits(cell)[chosen / 64] |= std::uint64_t{1} << (chosen % 64);
    }
    Recount(cell);
}

// The given cells spread first, in their order, so their limits are in place before the first
// random choice. Each turn of the loop leaves the picked cell with at most one candidate, so the
// number of undecided cells keeps falling.
void WfcSolver::RunToEnd(std::span<const glm::ivec3> first) {
    for (glm::ivec3 cell : first) Propagate(cell);
    while (!IsCollapsed()) {
        const glm::ivec3 cell = GetMinEntropyPosition();
        Collapse(cell);
        Propagate(cell);
    }
}

// ---- results ------------------------------------------------------------------------------------

std::vector<glm::ivec3> WfcSolver::Gizmo2() const {
    std::vector<glm::ivec3> cells;
    cells.reserve(stack_.size());
    for (int c : stack_) cells.push_back(CellAt(c));
    return cells;
}

// Also counts cells that were never assigned, as their count is still 0.
int WfcSolver::HoleCount() const {
    return static_cast<int>(std::count(count_.begin(), count_.end(), 0));
}

// Names are stored in index order: x fastest, then z, then y. A hole gives an empty name, and a
// cell still undecided gives the name of its lowest candidate.
LocationSnapshot WfcSolver::TakeSnapshot() const {
    LocationSnapshot snapshot;
    snapshot.size = size_;
    snapshot.cells.reserve(static_cast<std::size_t>(cellCount_));
    for (int i = 0; i < cellCount_; ++i) {
        const int id = FirstCandidateId(i);
        snapshot.cells.push_back(id < 0 ? std::string() : TileById(id)->GetName());
    }
    snapshot.popCount = popCount_;
    snapshot.holeCount = HoleCount();
    return snapshot;
}

}  // namespace Voltrik::Locations
