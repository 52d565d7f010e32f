/*
 * Runs one whole wave-function-collapse generation over plain candidate lists, so its result can
 * be compared with the real generator's. Variants are cloned from the tile set, some cells are
 * planted, the rest get every variant, and the candidates' own constraints thin the lists. The
 * planted cells are then propagated, and cells are collapsed and propagated in turn until none has
 * two candidates left. The lists hold raw pointers into workSamples_ (or to the input's start and
 * exit tiles), so those must outlive the run. The order of cells, neighbours and random draws is
 * part of the result.
 */
#include "game/Locations/ReferenceWfc.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "Voltrik/Locations/Constraints/ActiveConstraint.h"
#include "Voltrik/Locations/Constraints/InitialConstraint.h"

namespace VoltrikTest {

using Voltrik::Locations::VoxelTile;
using Voltrik::Locations::VoxelTileData;
using Voltrik::Locations::VoxelTileRotations;
namespace Constraints = Voltrik::Locations::Constraints;

ReferenceResult ReferenceWfc::Run() {
    ReferenceResult result;
    size_ = input_.size;
    ProcessSamples();
    data_.assign(static_cast<std::size_t>(size_.x * size_.y * size_.z), std::nullopt);
    // Taken after filling but before the initial constraints: a cell which those constraints
    // narrow to one candidate is not propagated on its own.
    std::vector<glm::ivec3> singles;
    if (!input_.level1) {
        result.failedHandPlaced = GetInitialTiles();
        FillEmpty();
        for (glm::ivec3 cell : IterateData())
            if (At(cell)->size() == 1) singles.push_back(cell);
    } else {
        // Four draws in a fixed order: start x, start z, exit x, exit z. Changing the order
        // changes every later draw too. Both tiles go in layer y = 0, and if the two cells
        // coincide the exit tile replaces the start tile.
        const int sx = engine::Random::Range(1, size_.x - 1);
        const int sz = engine::Random::Range(1, size_.z - 1);
        result.startCell = {sx, 0, sz};
        At(result.startCell) = List{input_.startTile};
        const int ex = engine::Random::Range(1, size_.x - 1);
        const int ez = engine::Random::Range(1, size_.z - 1);
        result.exitCell = {ex, 0, ez};
        At(result.exitCell) = List{input_.exitTile};
        FillEmpty();
    }
    // Has to follow the filling, since it reads the list of every cell, and comes before
    // propagation so that neighbours are matched against the thinned lists.
    InitialConstraints();
    if (!input_.level1) {
        for (glm::ivec3 cell : singles) Propagate(cell);
    } else {
        Propagate(result.startCell);
        Propagate(result.exitCell);
    }
    // Ends because each pass takes a cell with two or more candidates down to one or none, and
    // propagation only removes candidates.
    while (!IsCollapsed()) {
        const glm::ivec3 cell = GetMinEntropyPosition();
        Collapse(cell);
        Propagate(cell);
    }
    for (glm::ivec3 cell : IterateData()) {
        const List& list = *At(cell);
        result.cells.push_back(list.empty() ? std::string() : list[0]->GetName());
        result.holeCount += list.empty() ? 1 : 0;
    }
    result.popCount = pops_;
    result.gizmo1 = gizmo1_;
    return result;
}

// Cells planted earlier keep their single tile; cells that are unset or hold an empty list become
// fully open.
void ReferenceWfc::FillEmpty() {
    for (glm::ivec3 cell : IterateData()) {
        if (At(cell) && !At(cell)->empty()) continue;
        List all;
        for (const auto& s : workSamples_) all.push_back(s.get());
        At(cell) = all;
    }
}

// A cell that has not been filled yet counts as having no candidates. Constraints see the grid
// through this method and GetCandidate.
int ReferenceWfc::CandidateCount(glm::ivec3 cell) const { return At(cell) ? static_cast<int>(At(cell)->size()) : 0; }

const VoxelTileData* ReferenceWfc::GetCandidate(glm::ivec3 cell, int index) const {
    return (*At(cell))[static_cast<std::size_t>(index)];
}

// Walks x fastest, then z, then y: a 2 x 1 x 2 grid gives (0,0,0), (1,0,0), (0,0,1), (1,0,1). This
// order also decides ties in GetMinEntropyPosition and the order of the result's names, and it
// differs from the storage order in At.
std::vector<glm::ivec3> ReferenceWfc::IterateData() const {
    std::vector<glm::ivec3> cells;
    for (int y = 0; y < size_.y; ++y)
        for (int z = 0; z < size_.z; ++z)
            for (int x = 0; x < size_.x; ++x) cells.emplace_back(x, y, z);
    return cells;
}

// Turns split the weight, so a tile keeps its total share: weight 0.8 with four turns gives four
// variants of 0.2. Per-turn constraints are appended to the clone's common list, so later steps
// read only that list.
void ReferenceWfc::ProcessSamples() {
    workSamples_.clear();
    for (const auto& ref : input_.tileSet->samples) {
        VoxelTileData* t = ref.Get();
        switch (t->rotations) {
            case VoxelTileRotations::None: {
                auto copy = t->Clone();
                copy->SetName(t->GetName());
                workSamples_.push_back(copy);
                break;
            }
            case VoxelTileRotations::Two: {
                auto a = t->Clone();
                a->SetName(t->GetName());
                a->weight = t->weight * 0.5f;
                a->constraints.insert(a->constraints.end(), t->constraints0.begin(), t->constraints0.end());
                auto b = t->Clone();
                b->Rotate90();
                b->SetName(t->GetName() + "-90");
                b->weight = t->weight * 0.5f;
                b->constraints.insert(b->constraints.end(), t->constraints90.begin(), t->constraints90.end());
                workSamples_.push_back(a);
                workSamples_.push_back(b);
                break;
            }
            case VoxelTileRotations::Four: {
                const VoxelTileData::ConstraintList* extra[] = {&t->constraints0, &t->constraints90, &t->constraints180,
                                                                &t->constraints270};
                const char* suffix[] = {"", "-90", "-180", "-270"};
                for (int k = 0; k < 4; ++k) {
                    // Each turn starts from a fresh clone, so the turns do not add up.
                    auto c = t->Clone();
                    if (k == 1) c->Rotate90();
                    if (k == 2) c->Rotate180();
                    if (k == 3) c->Rotate270();
                    c->SetName(t->GetName() + suffix[k]);
                    c->weight = t->weight * 0.25f;
                    c->constraints.insert(c->constraints.end(), extra[k]->begin(), extra[k]->end());
                    workSamples_.push_back(c);
                }
                break;
            }
            default:
                throw engine::ArgumentOutOfRange("rotations");
        }
    }
}

// Needs the variants from ProcessSamples and must run before FillEmpty, which leaves planted cells
// alone. Two tiles in one cell: the later one wins. A tile outside the grid, or with no matching
// variant, is only counted.
int ReferenceWfc::GetInitialTiles() {
    int failed = 0;
    const float d = input_.tileSet->tileSize * input_.tileSet->tileScale;
    const glm::vec3 n(size_);
    for (const VoxelTile* tile : input_.handPlaced) {
        const glm::vec3 p = tile->transform()->Position();
        // Centre of cell (0,0,0). With 10 cells, d = 1 and origin 0 it is -5 + 0.5 = -4.5, so a
        // tile at 4.5 gives q = 9, the last cell, and one at -4.6 floors to -1 and fails.
        const glm::vec3 first = input_.origin - d * n / 2.0f + d / 2.0f;
        const glm::vec3 q = (p - first) / d;
        const glm::ivec3 cell(static_cast<int>(std::floor(q.x)), static_cast<int>(std::floor(q.y)),
                              static_cast<int>(std::floor(q.z)));
        const glm::vec3 euler = tile->transform()->EulerAngles();
        VoxelTileData* variant = nullptr;
        for (const auto& s : workSamples_) {
            const glm::vec3 diff = s->rotation - euler;
            // Name and turn must both agree: a tile standing at y = 90 matches only a variant
            // turned by 90, so a template without rotations has none for it.
            if (s->tile.Root()->GetName() == tile->gameObject()->GetName() && glm::dot(diff, diff) < 1e-10f) {
                variant = s.get();
                break;
            }
        }
        const bool inside = cell.x >= 0 && cell.x < size_.x && cell.y >= 0 && cell.y < size_.y && cell.z >= 0 &&
                            cell.z < size_.z;
        if (inside && variant) {
            At(cell) = List{variant};
        } else {
            ++failed;
        }
    }
    return failed;
}

void ReferenceWfc::InitialConstraints() {
    for (glm::ivec3 cell : IterateData()) {
        gizmo1_ = cell;
        // Walks a copy because failing candidates are erased from the live list. Check sees the
        // grid as already thinned by earlier cells.
        const List copy = *At(cell);
        for (VoxelTileData* candidate : copy) {
            if (!candidate) throw engine::InvalidOperation("reference: planted tile missing");
            for (const auto& ref : candidate->constraints) {
                auto* initial = dynamic_cast<Constraints::InitialConstraint*>(ref.Get());
                if (!initial || initial->Check(*this, cell)) continue;
                List& list = *At(cell);
                // A candidate may fail several constraints; after the first failure it is gone and
                // the search finds nothing to erase.
                auto it = std::find(list.begin(), list.end(), candidate);
                if (it != list.end()) list.erase(it);
            }
        }
    }
}

// An empty cell counts as settled, so a contradiction ends as a hole instead of keeping the loop
// running.
bool ReferenceWfc::IsCollapsed() const {
    for (glm::ivec3 cell : IterateData())
        if (At(cell)->size() >= 2) return false;
    return true;
}

glm::ivec3 ReferenceWfc::GetMinEntropyPosition() {
    glm::ivec3 best(-1, -1, -1);
    // Starting from the full variant count, only a cell that has lost a candidate can become best;
    // the first of the smallest wins without a random draw. With 5 variants and counts 5, 3, 3 it
    // is the first 3. If every open cell still has all 5, one of them is drawn at random.
    std::size_t min = workSamples_.size();
    std::vector<glm::ivec3> others;
    for (glm::ivec3 cell : IterateData()) {
        const std::size_t count = At(cell)->size();
        if (count < 2) continue;
        if (count < min) {
            best = cell;
            min = count;
        } else {
            others.push_back(cell);
        }
    }
    if (best == glm::ivec3(-1, -1, -1)) return others.at(static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(others.size()))));
    return best;
}

void ReferenceWfc::Collapse(glm::ivec3 pos) {
    if (At(pos)->empty()) return;
    const List old = *At(pos);
    At(pos) = List{};
    float sum = 0.0f;
    for (VoxelTileData* c : old) sum += c->weight;
    // Weights 0.2, 0.5, 0.3 and r = 0.6: the running sum goes 0.2, 0.7, so the second is taken. A
    // zero weight never raises the sum and is never picked; if all are zero the cell stays empty.
    const float r = engine::Random::Range(0.0f, sum);
    float running = 0.0f;
    for (VoxelTileData* c : old) {
        running += c->weight;
        if (r < running) {
            At(pos)->push_back(c);
            return;
        }
    }
}

// Depth first from a settled cell. A current cell without candidates allows nothing, so its open
// neighbours are emptied as well and pass that on.
void ReferenceWfc::Propagate(glm::ivec3 startPosition) {
    gizmo1_ = startPosition;
    std::vector<glm::ivec3> stack;
    stack.push_back(startPosition);
    while (!stack.empty()) {
        const glm::ivec3 current = stack.back();
        stack.pop_back();
        ++pops_;
        for (const auto& [neighbor, side] : ValidPositions(current)) {
            // Settled cells are left as they are, even when they do not fit.
            if (At(neighbor)->size() < 2) continue;
            const List allowed = PossibleSamples(startPosition, current, neighbor, side);
            const List copy = *At(neighbor);
            for (VoxelTileData* c : copy) {
                if (std::find(allowed.begin(), allowed.end(), c) != allowed.end()) continue;
                List& list = *At(neighbor);
                list.erase(std::find(list.begin(), list.end(), c));
                // A neighbour waits on the stack at most once, however many candidates it loses;
                // pushing it again would raise the pop count.
                if (std::find(stack.begin(), stack.end(), neighbor) == stack.end()) stack.push_back(neighbor);
            }
        }
    }
}

// The order matters: neighbours are pushed in it and popped in reverse, so a changed bottom
// neighbour is visited before a changed back one.
std::vector<std::pair<glm::ivec3, VoxelTile::Side>> ReferenceWfc::ValidPositions(glm::ivec3 p) const {
    std::vector<std::pair<glm::ivec3, VoxelTile::Side>> out;
    if (p.z - 1 >= 0) out.push_back({{p.x, p.y, p.z - 1}, VoxelTile::Side::Back});
    if (p.x + 1 < size_.x) out.push_back({{p.x + 1, p.y, p.z}, VoxelTile::Side::Right});
    if (p.z + 1 < size_.z) out.push_back({{p.x, p.y, p.z + 1}, VoxelTile::Side::Front});
    if (p.x - 1 >= 0) out.push_back({{p.x - 1, p.y, p.z}, VoxelTile::Side::Left});
    if (p.y + 1 < size_.y) out.push_back({{p.x, p.y + 1, p.z}, VoxelTile::Side::Top});
    if (p.y - 1 >= 0) out.push_back({{p.x, p.y - 1, p.z}, VoxelTile::Side::Bottom});
    return out;
}

// Gathers the variants that fit at least one candidate of the current cell, then lets the active
// constraints of the tile at the start of the propagation filter them. Those constraints reach
// every cell the propagation touches, not just direct neighbours.
ReferenceWfc::List ReferenceWfc::PossibleSamples(glm::ivec3 startPosition, glm::ivec3 currentPosition,
                                                 glm::ivec3 neighborPosition, VoxelTile::Side side) {
    const List& startList = *At(startPosition);
    VoxelTileData* startSample = startList.empty() ? nullptr : startList[0];
    List allowed;
    for (VoxelTileData* c : *At(currentPosition))
        for (const auto& t : workSamples_)
            if (c->CompareSide(side, *t) && std::find(allowed.begin(), allowed.end(), t.get()) == allowed.end())
                allowed.push_back(t.get());
    if (!startSample || neighborPosition == startPosition) return allowed;
    for (const auto& ref : startSample->constraints) {
        auto* active = dynamic_cast<Constraints::ActiveConstraint*>(ref.Get());
        if (!active) continue;
        allowed.erase(std::remove_if(allowed.begin(), allowed.end(),
                                     [&](VoxelTileData* t) { return !active->Apply(*t, neighborPosition, startPosition); }),
                      allowed.end());
    }
    return allowed;
}

}  // namespace VoltrikTest
