#pragma once
// ActiveConstraint: acts for the tile that lists it during the one propagation wave that starts
// from that tile's cell (when the tile is chosen there by a collapse, or planted there), filtering
// every cell the wave reaches. Apply must not change anything: the generator may call it in any
// order and fewer times than once per variant.
#include <glm/vec3.hpp>

#include "Voltrik/Locations/Constraints/Constraint.h"

namespace Voltrik::Locations {
class VoxelTileData;
}

namespace Voltrik::Locations::Constraints {

class ActiveConstraint : public Constraint {
public:
    static constexpr const char* ClassName = "Voltrik.Locations.Constraints.ActiveConstraint";

    // True keeps `sample` among the variants allowed in `current`, the cell being filtered;
    // `start` is the cell where the wave started, whose tile owns this constraint.
    virtual bool Apply(const VoxelTileData& sample, glm::ivec3 current, glm::ivec3 start) = 0;

protected:
    ActiveConstraint() = default;
};

}  // namespace Voltrik::Locations::Constraints
