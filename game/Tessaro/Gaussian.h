#pragma once
// Gaussian: the blur kernel of the blocks' background images.
//
// A kernel of radius r is sent as one quadrant of the symmetric (2r + 1) x (2r + 1) kernel: a flat
// array of (r + 1)^2 weights where index i * (r + 1) + j (i, j = 0..r) is the weight of the four
// offsets (+-i, +-j).
#include <cstdint>
#include <vector>

namespace Tessaro {

class Gaussian {
public:
    static constexpr std::uint16_t MaxKernelRadius = 18;

    // exp(-(x^2 + y^2) / (2 sigma^2)) / (2 pi sigma^2).
    static float Function(std::int32_t x, std::int32_t y, float sigma);

    // The kernel quadrant of `radius` for `sigma`. With `normalize`, every weight is divided by
    // the sum of the quadrant's weights counted twice on the axes (the centre included) and four
    // times elsewhere. Throws ArgumentOutOfRange for a radius above MaxKernelRadius.
    static std::vector<float> GenerateKernelFlatQuad(std::uint8_t radius, float sigma, bool normalize);
};

}  // namespace Tessaro
