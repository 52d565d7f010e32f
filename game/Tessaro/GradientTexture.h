#pragma once
// GradientTexture: a colour gradient baked into a lookup texture 1 texel wide and N texels high,
// for the block shaders. Texel i (row i from the bottom) holds the gradient at i / N, so the last
// texel holds (N - 1) / N. 8 bits per channel, no mipmaps, no sRGB conversion, clamped, bilinear
// without anisotropic filtering; the texels stay readable.
//
// Each gradient owner holds one GradientTexture: Get bakes on the first call and returns the same
// texture from then on, whatever the gradient or resolution of later calls; the texture lives as
// long as its holder. A copy of a holder starts empty and bakes its own.
#include <memory>

#include "engine/core/Gradient.h"
#include "engine/render/Texture2D.h"

namespace Tessaro {

class GradientTexture {
public:
    GradientTexture() = default;
    GradientTexture(const GradientTexture&) {}
    GradientTexture& operator=(const GradientTexture&) { return *this; }
    GradientTexture(GradientTexture&&) noexcept = default;
    GradientTexture& operator=(GradientTexture&&) noexcept = default;

    // `resolution` is N: 16, 32, 64, 128, 256 or 512; another value throws ArgumentOutOfRange
    // and bakes nothing.
    engine::Texture2D* Get(const engine::Gradient& gradient, int resolution);
    // The baked texture, or null before the first Get.
    engine::Texture2D* texture() const { return texture_.get(); }

    static std::unique_ptr<engine::Texture2D> Bake(const engine::Gradient& gradient, int resolution);

private:
    std::unique_ptr<engine::Texture2D> texture_;
};

}  // namespace Tessaro
