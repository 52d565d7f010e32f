/*
 * Tests whether a cell lies inside a box whose corners may count from either end of an axis. The
 * corners are resolved against the grid size at each use, so one asset serves grids of different
 * sizes. Check and ResolvedBox resolve and judge the box alike; only Check logs.
 */
#include "Voltrik/Locations/Constraints/AllowInRange.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Locations/LocationGrid.h"

namespace Voltrik::Locations::Constraints {

namespace {

std::string Vector(glm::ivec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

void AllowInRange::Reflect(engine::FieldVisitor& visitor) {
    InitialConstraint::Reflect(visitor);
    visitor.Field("min", min, engine::FieldRule::Range(-MaxComponent, MaxComponent));
    visitor.Field("max", max, engine::FieldRule::Range(-MaxComponent, MaxComponent));
}

// Corners with different signs are left out because their order depends on the grid: min 5 with
// max -1 is bad at size 4 (5 > 3) but good at size 10 (5 to 9).
int AllowInRange::AlwaysBadAxis() const {
    for (int axis = 0; axis < 3; ++axis)
        if ((min[axis] < 0) == (max[axis] < 0) && min[axis] > max[axis]) return axis;
    return -1;
}

// With size 10, -1 becomes 9 and -10 becomes 0. Nothing is clamped: -12 becomes -2, which still
// works as a bound outside the grid.
glm::ivec3 AllowInRange::Convert(glm::ivec3 size, glm::ivec3 value) {
    for (int axis = 0; axis < 3; ++axis)
        if (value[axis] < 0) value[axis] += size[axis];
    return value;
}

// Stops at the first bad axis, so a call logs at most one warning.
bool AllowInRange::Validate(glm::ivec3 lower, glm::ivec3 upper) const {
    static const char* const axes[] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis) {
        if (lower[axis] > upper[axis]) {
            engine::Log::Warning(GetName() + " Constraint Error: Min " + axes[axis] + " cannot be greater than Max " +
                                 axes[axis] + ". Min: " + Vector(lower) + "; Max: " + Vector(upper) + ".");
            return false;
        }
    }
    return true;
}

bool AllowInRange::Check(const LocationGrid& data, glm::ivec3 position) {
    const glm::ivec3 size = data.Size();
    const glm::ivec3 lower = Convert(size, min);
    const glm::ivec3 upper = Convert(size, max);
    if (!Validate(lower, upper)) return true;
    for (int axis = 0; axis < 3; ++axis)
        if (position[axis] < lower[axis] || position[axis] > upper[axis]) return false;
    return true;
}

std::optional<std::pair<glm::ivec3, glm::ivec3>> AllowInRange::ResolvedBox(glm::ivec3 size) const {
    const glm::ivec3 lower = Convert(size, min);
    const glm::ivec3 upper = Convert(size, max);
    for (int axis = 0; axis < 3; ++axis)
        if (lower[axis] > upper[axis]) return std::nullopt;
    return std::make_pair(lower, upper);
}

}  // namespace Voltrik::Locations::Constraints
