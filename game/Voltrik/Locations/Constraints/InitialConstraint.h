#pragma once
// InitialConstraint: tested once per cell and candidate before the generation decides any cell;
// a candidate whose constraint rejects the cell is removed from it.
#include <glm/vec3.hpp>

#include "Voltrik/Locations/Constraints/Constraint.h"

namespace Voltrik::Locations {
class LocationGrid;
}

namespace Voltrik::Locations::Constraints {

class InitialConstraint : public Constraint {
public:
    static constexpr const char* ClassName = "Voltrik.Locations.Constraints.InitialConstraint";

    // True keeps the candidate in `position`. `data` is the generator's grid (read its lengths).
    virtual bool Check(const LocationGrid& data, glm::ivec3 position) = 0;

protected:
    InitialConstraint() = default;
};

}  // namespace Voltrik::Locations::Constraints
