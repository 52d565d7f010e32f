#pragma once
// Constraint: base of the placement rules that tile data lists in its constraint lists. One
// constraint object may be shared by many tiles. See InitialConstraint and ActiveConstraint.
#include "engine/core/DataAsset.h"

namespace Voltrik::Locations::Constraints {

class Constraint : public engine::DataAsset {
public:
    static constexpr const char* ClassName = "Voltrik.Locations.Constraints.Constraint";

protected:
    Constraint() = default;
};

}  // namespace Voltrik::Locations::Constraints
