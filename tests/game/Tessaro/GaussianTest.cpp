// The blur kernel quadrant: values, layout, normalisation and the radius limit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "Tessaro/Gaussian.h"

namespace TessaroTest {
namespace {

using Tessaro::Gaussian;

// Works in two stages: the weight function is checked against exp(-(x² + y²) / (2σ²)) / (2πσ²)
// worked out by hand, then the generated quadrants are checked against that function, so a failure
// in the first test explains failures in the later ones. A quadrant is a flat array of (radius +
// 1)² weights for the offsets 0 to radius on both axes. The parameterised test compares a raw and
// a normalised array of the same radius, and the last two tests pin the smallest radius and both
// sides of the limit.
constexpr float Pi = 3.1415927f;

TEST(GaussianTest, FunctionIsTheNormalisedTwoDimensionalGaussian) {
    EXPECT_FLOAT_EQ(Gaussian::Function(0, 0, 5.0f), 1.0f / (50.0f * Pi));
    // The squared distance is 9 + 16 = 25 and 2σ² is 50, so the exponent is -0.5; the negative
    // offset shows that the sign drops out.
    EXPECT_FLOAT_EQ(Gaussian::Function(3, -4, 5.0f), std::exp(-25.0f / 50.0f) / (50.0f * Pi));
    EXPECT_FLOAT_EQ(Gaussian::Function(-1, 0, 1.0f), std::exp(-0.5f) / (2.0f * Pi));
}

TEST(GaussianTest, RadiusOneQuadrantHoldsTheFourOffsetsRowByRow) {
    const std::vector<float> k = Gaussian::GenerateKernelFlatQuad(1, 5.0f, false);
    ASSERT_EQ(k.size(), 4u);
    EXPECT_FLOAT_EQ(k[0], 1.0f / (50.0f * Pi));
    EXPECT_FLOAT_EQ(k[1], std::exp(-1.0f / 50.0f) / (50.0f * Pi));
    EXPECT_FLOAT_EQ(k[2], std::exp(-1.0f / 50.0f) / (50.0f * Pi));
    EXPECT_FLOAT_EQ(k[3], std::exp(-2.0f / 50.0f) / (50.0f * Pi));
}

struct KernelCase {
    int radius;
    float sigma;
};

class KernelQuadrantTest : public ::testing::TestWithParam<KernelCase> {};

TEST_P(KernelQuadrantTest, EntryIJIsTheWeightOfOffsetIJAndNormalisedCountsAxesTwice) {
    const KernelCase& c = GetParam();
    const auto radius = static_cast<std::uint8_t>(c.radius);
    const std::vector<float> raw = Gaussian::GenerateKernelFlatQuad(radius, c.sigma, false);
    const std::vector<float> norm = Gaussian::GenerateKernelFlatQuad(radius, c.sigma, true);
    const int n = c.radius + 1;
    ASSERT_EQ(raw.size(), static_cast<std::size_t>(n * n));
    ASSERT_EQ(norm.size(), raw.size());
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const float v = raw[static_cast<std::size_t>(i * n + j)];
            EXPECT_FLOAT_EQ(v, Gaussian::Function(i, j, c.sigma)) << "(" << i << ", " << j << ")";
            EXPECT_FLOAT_EQ(v, raw[static_cast<std::size_t>(j * n + i)]) << "the quadrant is symmetric";
            // An offset off both axes has four mirror images and counts 4, one on an axis counts
            // 2. The centre falls under the axis case too, so radius 1 sums to 2·k[0] + 2·k[1] +
            // 2·k[2] + 4·k[3].
            sum += norm[static_cast<std::size_t>(i * n + j)] * (i == 0 || j == 0 ? 2.0 : 4.0);
        }
    }
    EXPECT_NEAR(sum, 1.0, 1e-5);
    // Normalising must scale each entry by one common factor; the tolerance is relative to that
    // factor.
    for (std::size_t i = 0; i < raw.size(); ++i) EXPECT_NEAR(norm[i] / raw[i], norm[0] / raw[0], 1e-4 * norm[0] / raw[0]);
}

// The test names use the radius alone and gtest needs them unique, so a repeated radius would need
// its sigma in the name.
INSTANTIATE_TEST_SUITE_P(Radii, KernelQuadrantTest,
                         ::testing::Values(KernelCase{0, 5.0f}, KernelCase{1, 5.0f}, KernelCase{3, 5.0f},
                                           KernelCase{7, 2.0f}, KernelCase{18, 5.0f}),
                         [](const auto& info) { return "Radius" + std::to_string(info.param.radius); });

TEST(GaussianTest, RadiusZeroNormalisedIsOneHalf) {
    const std::vector<float> k = Gaussian::GenerateKernelFlatQuad(0, 5.0f, true);
    ASSERT_EQ(k.size(), 1u);
    // The single weight w counts twice in the sum, so w / 2w gives 0.5 whatever sigma is.
    EXPECT_FLOAT_EQ(k[0], 0.5f);
}

TEST(GaussianTest, TheLargestRadiusFillsTheBlocksArrayAndOneMoreFails) {
    EXPECT_EQ(Gaussian::GenerateKernelFlatQuad(Gaussian::MaxKernelRadius, 5.0f, true).size(), 361u);
    // 19 is the first radius past the limit, 255 the largest a uint8_t can carry.
    for (int radius : {19, 255}) {
        try {
            Gaussian::GenerateKernelFlatQuad(static_cast<std::uint8_t>(radius), 5.0f, true);
            FAIL() << "radius " << radius << " must fail";
        } catch (const engine::ArgumentOutOfRange& e) {
            EXPECT_EQ(std::string(e.what()), "Kernel radius must be lower or equal 18. (Parameter 'radius')\n"
                                             "Actual value was " + std::to_string(radius) + ".");
        }
    }
}

}  // namespace
}  // namespace TessaroTest
