#pragma once
// AllowInRange: keeps a tile inside a box of cells (an initial constraint). A data asset
// (data/constraints/<Name>.json):
//   { "type": "Voltrik.Locations.Constraints.AllowInRange", "min": [0, 0, 0], "max": [-1, 0, -1] }
// Both corners are inclusive; a negative component counts from the end of its axis (-1 is the last
// cell). A box whose resolved lower corner exceeds the upper one on some axis logs a warning on
// every Check and restricts nothing.
#include <optional>

#include <glm/vec3.hpp>

#include "Voltrik/Locations/Constraints/InitialConstraint.h"

namespace Voltrik::Locations::Constraints {

class AllowInRange : public InitialConstraint {
public:
    static constexpr const char* ClassName = "Voltrik.Locations.Constraints.AllowInRange";

    glm::ivec3 min{0, 0, 0};
    glm::ivec3 max{-1, -1, -1};

    // Content holds components from -MaxComponent to MaxComponent: no grid has more cells on an axis.
    static constexpr int MaxComponent = 1'000'000;

    void Reflect(engine::FieldVisitor& visitor) override;
    bool Check(const LocationGrid& data, glm::ivec3 position) override;

    // The resolved box for a grid of `size` when it is a valid one, without logging; empty when
    // Check would warn. Lets a caller test many cells without calling Check for each.
    std::optional<std::pair<glm::ivec3, glm::ivec3>> ResolvedBox(glm::ivec3 size) const;

    // The first axis (0 x, 1 y, 2 z) on which the box is bad on every grid, because both corners
    // count from the same end and the lower one exceeds the upper one; -1 when there is none.
    int AlwaysBadAxis() const;

private:
    static glm::ivec3 Convert(glm::ivec3 size, glm::ivec3 value);
    bool Validate(glm::ivec3 min, glm::ivec3 max) const;
};

}  // namespace Voltrik::Locations::Constraints
