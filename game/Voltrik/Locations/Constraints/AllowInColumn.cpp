/*
 * Rejects variants in the start cell's column unless their name is on the list, and leaves the
 * other cells unrestricted.
 */
#include "Voltrik/Locations/Constraints/AllowInColumn.h"

#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Locations/VoxelTileData.h"

namespace Voltrik::Locations::Constraints {

void AllowInColumn::Reflect(engine::FieldVisitor& visitor) {
    ActiveConstraint::Reflect(visitor);
    visitor.Field("allowed", allowed);
}

bool AllowInColumn::Allows(const std::string& name) const {
    // Empty references are skipped, so they match nothing.
    for (const engine::AssetRef<VoxelTileData>& entry : allowed)
        if (entry && entry->GetName() == name) return true;
    return false;
}

bool AllowInColumn::Apply(const VoxelTileData& sample, glm::ivec3 current, glm::ivec3 start) {
    // Height is not compared, so the start cell itself is tested as well.
    if (current.x != start.x || current.z != start.z) return true;
    return Allows(sample.GetName());
}

}  // namespace Voltrik::Locations::Constraints
