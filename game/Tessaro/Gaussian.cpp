/*
 * Computes two-dimensional Gaussian weights, either one at a time or as a kernel quadrant that is
 * optionally scaled by a weighted sum.
 */
#include "Tessaro/Gaussian.h"

#include <cmath>
#include <string>

#include "engine/core/Exceptions.h"

namespace Tessaro {

namespace {
constexpr float Pi = 3.1415927f;
}

float Gaussian::Function(std::int32_t x, std::int32_t y, float sigma) {
    // Divides both the exponent and the result, so sigma must not be zero.
    const float s = 2.0f * sigma * sigma;
    return std::exp(static_cast<float>(-(x * x + y * y)) / s) / (s * Pi);
}

std::vector<float> Gaussian::GenerateKernelFlatQuad(std::uint8_t radius, float sigma, bool normalize) {
    if (radius > MaxKernelRadius)
        throw engine::ArgumentOutOfRange("Kernel radius must be lower or equal " + std::to_string(MaxKernelRadius) +
                                         ". (Parameter 'radius')\nActual value was " + std::to_string(radius) + ".");
    // The largest radius, 18, gives 19 x 19 = 361 weights.
    const int n = radius + 1;
    std::vector<float> kernel(static_cast<std::size_t>(n * n));
    const float s = 2.0f * sigma * sigma;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const float v = std::exp(static_cast<float>(-(i * i + j * j)) / s) / (s * Pi);
            kernel[static_cast<std::size_t>(i * n + j)] = v;
            // For radius 1 the sum is 2 k[0] + 2 k[1] + 2 k[2] + 4 k[3].
            sum += v * (i == 0 || j == 0 ? 2.0f : 4.0f);
        }
    }
    if (!normalize) return kernel;
    for (float& v : kernel) v /= sum;
    return kernel;
}

}  // namespace Tessaro
