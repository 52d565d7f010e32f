#pragma once
// A half-line in world space: origin plus distance times a unit direction.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    Ray() = default;
    // The direction is normalised; a zero direction stays zero.
    Ray(glm::vec3 origin_, glm::vec3 direction_) : origin(origin_), direction(Normalized(direction_)) {}

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

private:
    static glm::vec3 Normalized(glm::vec3 d) {
        const float len = glm::length(d);
        return len > 0.0f ? d / len : glm::vec3(0.0f);
    }
};

}  // namespace engine
