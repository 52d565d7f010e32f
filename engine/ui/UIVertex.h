#pragma once
// UIVertex: one vertex a graphic builds. Positions are in layout units relative to the graphic's
// pivot (the space of RectTransform::Rect); uv0 is the texture coordinate, uv1 four floats that
// custom graphics fill as their shaders need (inUV and inUV2 in a shader).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"

namespace engine {

struct UIVertex {
    glm::vec3 position{0.0f};
    Color color = Color::White();
    glm::vec2 uv0{0.0f};
    glm::vec4 uv1{0.0f};

    bool operator==(const UIVertex&) const = default;
};

}  // namespace engine
