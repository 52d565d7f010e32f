#pragma once
// VertexLayout: the attribute locations every shader's vertex stage is compiled with, and the
// vertex format of geometry the renderer builds on the CPU each frame (sprites, lines,
// particles). Renderer internal.
//
// Shaders read `inPosition` (vec3), `inNormal` (vec3), `inUV` (vec2), `inUV2` (vec4) and
// `inColor` (vec4). A mesh without one of these arrays draws with a constant in its place:
// normal (0, 0, -1), uv (0, 0), uv2 (0, 0, 0, 0), colour white.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace engine {

class VertexLayout {
public:
    static constexpr unsigned Position = 0;
    static constexpr unsigned Normal = 1;
    static constexpr unsigned UV = 2;
    static constexpr unsigned UV2 = 3;
    static constexpr unsigned Colour = 4;

    // The declarations injected into every vertex stage.
    static const char* VertexInputs();
    // Sets the constant attribute values used where a mesh has no array (current context).
    static void SetMissingAttributeDefaults();
    // Colour as four normalised bytes, red first in memory.
    static std::uint32_t PackColor(const Color& c);
};

// One vertex of CPU-built geometry.
struct DynamicVertex {
    glm::vec3 position;
    glm::vec2 uv;
    std::uint32_t color;  // VertexLayout::PackColor
};

}  // namespace engine
