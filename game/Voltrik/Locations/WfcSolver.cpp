#include "Voltrik/Locations/WfcSolver.h"

#include "engine/core/Exceptions.h"
#include "Voltrik/Locations/VoxelTileData.h"

namespace Voltrik::Locations {

struct WfcSolver::ActiveRule {};
struct WfcSolver::TileInfo {};

WfcSolver::WfcSolver(glm::ivec3 size, std::vector<std::shared_ptr<VoxelTileData>> variants)
    : size_(size), variants_(std::move(variants)) {}
WfcSolver::~WfcSolver() = default;
int WfcSolver::GetLength(int dimension) const { return size_[dimension]; }
int WfcSolver::CandidateCount(glm::ivec3) const { return 0; }
const VoxelTileData* WfcSolver::GetCandidate(glm::ivec3, int) const { return nullptr; }
bool WfcSolver::Contains(glm::ivec3) const { return false; }
glm::ivec3 WfcSolver::CellAt(int) const { return {}; }
const VoxelTileData* WfcSolver::FirstCandidate(glm::ivec3) const { return nullptr; }
void WfcSolver::SetCellToVariant(glm::ivec3, int) {}
void WfcSolver::SetCellToTile(glm::ivec3, std::shared_ptr<VoxelTileData>) {}
void WfcSolver::FillUnassigned() {}
std::vector<glm::ivec3> WfcSolver::DecidedCells() const { return {}; }
void WfcSolver::ApplyInitialConstraints() {}
void WfcSolver::BeginPropagation(glm::ivec3) {}
void WfcSolver::PropagateStep() {}
void WfcSolver::Propagate(glm::ivec3) {}
glm::ivec3 WfcSolver::GetMinEntropyPosition() { return {}; }
void WfcSolver::Collapse(glm::ivec3) {}
void WfcSolver::RunToEnd(std::span<const glm::ivec3>) {}
std::vector<glm::ivec3> WfcSolver::Gizmo2() const { return {}; }
int WfcSolver::HoleCount() const { return 0; }
LocationSnapshot WfcSolver::TakeSnapshot() const { return {}; }

}  // namespace Voltrik::Locations
