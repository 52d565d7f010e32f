/*
 * A plain value of four floats that starts as opaque black and is stored as given, without
 * clamping.
 */
#pragma once
// Colour with float channels, linear, alpha last.
#include <glm/vec4.hpp>

namespace engine {

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    // Compares the channels exactly, so colours that differ by a rounding error are not equal.
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    // Black with alpha 0, unlike a default Color, whose alpha is 1.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
