/*
 * Supplies the fixed attribute interface that shaders and CPU-built vertices share: input
 * declarations, fallback values and colour packing.
 */
#include "engine/render/VertexLayout.h"

#include <algorithm>

#include <glad/gl.h>

namespace engine {

const char* VertexLayout::VertexInputs() {
    return "layout(location = 0) in vec3 inPosition;\n"
           "layout(location = 1) in vec3 inNormal;\n"
           "layout(location = 2) in vec2 inUV;\n"
           "layout(location = 3) in vec4 inUV2;\n"
           "layout(location = 4) in vec4 inColor;\n";
}

// These values are state of the current context, read while an attribute's array is disabled, so a
// new context needs this call again. Position gets no fallback.
void VertexLayout::SetMissingAttributeDefaults() {
    glVertexAttrib4f(Normal, 0.0f, 0.0f, -1.0f, 0.0f);
    glVertexAttrib4f(UV, 0.0f, 0.0f, 0.0f, 1.0f);
    glVertexAttrib4f(UV2, 0.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(Colour, 1.0f, 1.0f, 1.0f, 1.0f);
}

std::uint32_t VertexLayout::PackColor(const Color& c) {
    auto byte = [](float v) {
        // Clamping first keeps the result within 0 to 255; adding 0.5 makes the truncating cast
        // round to nearest, so 0.5 becomes 128.
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    // Bytes in memory r, g, b, a whatever the host's byte order.
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(byte(c.r)), static_cast<std::uint8_t>(byte(c.g)),
                                   static_cast<std::uint8_t>(byte(c.b)), static_cast<std::uint8_t>(byte(c.a))};
    std::uint32_t packed;
    std::copy(bytes, bytes + 4, reinterpret_cast<std::uint8_t*>(&packed));
    return packed;
}

}  // namespace engine
