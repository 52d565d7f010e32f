#pragma once
// A display mode: size in pixels and refresh rate as an exact ratio (59.94 Hz is 60000 / 1001).
#include <cstdint>

namespace engine {

struct RefreshRate {
    std::uint32_t numerator = 0;
    std::uint32_t denominator = 1;

    // Hertz; 0 for an unknown rate (numerator 0) or a zero denominator.
    double value() const { return denominator == 0 ? 0.0 : static_cast<double>(numerator) / denominator; }
    bool operator==(const RefreshRate&) const = default;
};

struct Resolution {
    int width = 0;
    int height = 0;
    RefreshRate refreshRateRatio;

    bool operator==(const Resolution&) const = default;
};

}  // namespace engine
