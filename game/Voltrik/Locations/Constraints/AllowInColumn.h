#pragma once
// AllowInColumn: limits what may stand in the vertical column of the tile that owns it (an
// active constraint). A data asset (data/constraints/<Name>.json):
//   { "type": "Voltrik.Locations.Constraints.AllowInColumn", "allowed": ["tiles/Pillar.json"] }
// Entries match variants by name, so an entry matches the unturned variant of that tile only.
// Without entries nothing may stand above or below the owner.
#include <vector>

#include "engine/core/DataAsset.h"
#include "Voltrik/Locations/Constraints/ActiveConstraint.h"

namespace Voltrik::Locations::Constraints {

class AllowInColumn : public ActiveConstraint {
public:
    static constexpr const char* ClassName = "Voltrik.Locations.Constraints.AllowInColumn";

    void Reflect(engine::FieldVisitor& visitor) override;
    // True outside the start cell's column; inside it, whether some entry of `allowed` has the
    // sample's name.
    bool Apply(const VoxelTileData& sample, glm::ivec3 current, glm::ivec3 start) override;

    const std::vector<engine::AssetRef<VoxelTileData>>& GetAllowed() const { return allowed; }
    void SetAllowed(std::vector<engine::AssetRef<VoxelTileData>> list) { allowed = std::move(list); }
    // Whether `name` is the name of some entry of `allowed`.
    bool Allows(const std::string& name) const;

protected:
    std::vector<engine::AssetRef<VoxelTileData>> allowed;
};

}  // namespace Voltrik::Locations::Constraints
