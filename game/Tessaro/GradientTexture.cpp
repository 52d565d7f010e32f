/*
 * Samples a gradient into a one-texel-wide texture on first use and keeps it for later calls.
 */
#include "Tessaro/GradientTexture.h"

#include <string>
#include <vector>

#include "engine/core/Exceptions.h"

namespace Tessaro {

engine::Texture2D* GradientTexture::Get(const engine::Gradient& gradient, int resolution) {
    // The resolution is checked only inside Bake, so it no longer matters once a texture is held.
    // When Bake throws, texture_ stays null and the next call tries again.
    if (!texture_) texture_ = Bake(gradient, resolution);
    return texture_.get();
}

std::unique_ptr<engine::Texture2D> GradientTexture::Bake(const engine::Gradient& gradient, int resolution) {
    if (resolution != 16 && resolution != 32 && resolution != 64 && resolution != 128 && resolution != 256 &&
        resolution != 512)
        throw engine::ArgumentOutOfRange(
            "Gradient resolution must be 16, 32, 64, 128, 256 or 512. (Parameter 'resolution')\nActual value was " +
            std::to_string(resolution) + ".");
    auto texture = std::make_unique<engine::Texture2D>(1, resolution, engine::TextureFormat::RGBA32, false);
    texture->SetName("GradientTexture");
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->SetFilterMode(engine::FilterMode::Bilinear);
    std::vector<engine::Color> colors(static_cast<std::size_t>(resolution));
    // Dividing by the count, not the count less one, spaces samples evenly from 0: with 16 texels,
    // texel 4 takes 0.25 and texel 15 takes 0.9375.
    for (int i = 0; i < resolution; ++i)
        colors[static_cast<std::size_t>(i)] = gradient.Evaluate(static_cast<float>(i) / static_cast<float>(resolution));
    texture->SetPixels(colors);
    texture->Apply();
    return texture;
}

}  // namespace Tessaro
