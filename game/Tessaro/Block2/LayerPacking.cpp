/*
 * Writes the values of each layer kind into a zero-filled array of fixed length, with the kind's
 * code first, and works out image size, shadow reach and shadow visibility. The functions are
 * static and keep no state, so a result depends on the arguments alone. The leading codes must
 * stay equal to the BlockLayerType values, and the order of the rest is what the shader reads.
 */
#include "Tessaro/Block2/LayerPacking.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

#include <glm/common.hpp>

#include "engine/core/Exceptions.h"
#include "engine/render/Texture.h"

namespace Tessaro::Tessaro2 {

namespace {

// The copy is unchecked, so `head` may hold at most LayerParamsN values; PackShadow uses all ten.
// Slots beyond a shorter head stay 0.
std::vector<float> Packed(std::initializer_list<float> head) {
    std::vector<float> values(LayerPacking::LayerParamsN, 0.0f);
    std::copy(head.begin(), head.end(), values.begin());
    return values;
}

float Code(GradientColorType type) { return static_cast<float>(static_cast<std::int32_t>(type)); }

}  // namespace

std::vector<float> LayerPacking::PackSolidColor(const engine::Color& c) { return Packed({0, c.r, c.g, c.b, c.a}); }

std::vector<float> LayerPacking::PackGradientColor(GradientColorType type, glm::vec2 position, glm::vec2 size, float angle) {
    // The angle goes out as a fraction of a turn: 90 degrees becomes 0.25 and 360 becomes 1.
    return Packed({1, Code(type), position.x, position.y, size.x, size.y, angle / 360.0f});
}

std::vector<float> LayerPacking::PackImage(glm::vec2 shown, glm::vec2 position, float blurRadius, float blurQuality,
                                           int blurDirections) {
    return Packed({2, shown.x, shown.y, position.x, position.y, blurRadius, blurQuality, static_cast<float>(blurDirections)});
}

std::vector<float> LayerPacking::PackBorder(float width, const engine::Color& c) { return Packed({3, width, c.r, c.g, c.b, c.a}); }

std::vector<float> LayerPacking::PackGradientBorder(float width, GradientColorType type, glm::vec2 position,
                                                    glm::vec2 size, float angle) {
    return Packed({4, width, Code(type), position.x, position.y, size.x, size.y, angle / 360.0f});
}

std::vector<float> LayerPacking::PackShadow(bool inset, const engine::Color& c, glm::vec2 position, float blur,
                                            float spread) {
    return Packed({5, inset ? 1.0f : 0.0f, c.r, c.g, c.b, c.a, position.x, position.y, blur, spread});
}

glm::vec2 LayerPacking::ImageSize(const engine::Texture* texture, ImageSizingType sizing, glm::vec2 manual, glm::vec2 block) {
    // Tested before the sizing, so a layer without a texture gives (0, 0) even when its sizing is
    // unknown.
    if (texture == nullptr) return {0.0f, 0.0f};
    const glm::vec2 texels{static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    switch (sizing) {
        case ImageSizingType::Manual: return manual;
        case ImageSizingType::Stretch: return block;
        // A 200 x 100 texture over a 100 x 100 block has ratios 0.5 and 1. Cover takes the larger
        // and gives 200 x 100; Contain takes the smaller and gives 100 x 50. One factor for both
        // axes keeps the proportions.
        case ImageSizingType::Cover: return texels * std::max(block.x / texels.x, block.y / texels.y);
        case ImageSizingType::Contain: return texels * std::min(block.x / texels.x, block.y / texels.y);
    }
    throw engine::ArgumentOutOfRange("image sizing " + std::to_string(static_cast<std::int32_t>(sizing)) +
                                     " is not an ImageSizingType");
}

glm::vec2 LayerPacking::ShadowExpansion(bool inset, glm::vec2 position, float blur, float spread) {
    if (inset) return {0.0f, 0.0f};
    // Position (-3, 4), blur 10 and spread 2 give (10, 11). A negative spread can bring the result
    // below 0, which is not clamped here.
    return glm::abs(position) + blur * 0.5f + spread;
}

bool LayerPacking::ShadowShows(const engine::Color& color, glm::vec2 position, float blur, float spread) {
    // Compares squared lengths, which spares a square root; an offset shorter than 1e-5 counts as
    // no move.
    const bool moved = position.x * position.x + position.y * position.y >= 1e-5f * 1e-5f;
    return color.a != 0.0f && (moved || blur != 0.0f || spread != 0.0f);
}

}  // namespace Tessaro::Tessaro2
