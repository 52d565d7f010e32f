#pragma once
// Bounds: an axis-aligned box, given by its lowest and highest corner. The default box is the
// empty box at the origin.
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
};

}  // namespace engine
