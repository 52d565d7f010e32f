#pragma once
// LayerPacking: how a layer of each kind is packed into the ten floats of a "UI/Block2" slot, and
// what the kinds decide from their values (size, expansion, whether they show). Shared by the
// layer-list block and the layered component block, which pack alike.
//
//   solid colour     0, r, g, b, a
//   gradient colour  1, form, position x, y, size x, y, angle / 360
//   image            2, width, height (canvas units), position x, y, blur radius, quality, directions
//   border           3, width, r, g, b, a
//   gradient border  4, width, form, position x, y, size x, y, angle / 360
//   shadow           5, inset (1 or 0), r, g, b, a, position x, y, blur, spread
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "Tessaro/GradientColorType.h"
#include "Tessaro/ImageSizingType.h"

namespace engine {
class Texture;
}

namespace Tessaro::Tessaro2 {

class LayerPacking {
public:
    // Floats per packed layer.
    static constexpr int LayerParamsN = 10;

    static std::vector<float> PackSolidColor(const engine::Color& color);
    static std::vector<float> PackGradientColor(GradientColorType type, glm::vec2 position, glm::vec2 size, float angle);
    static std::vector<float> PackImage(glm::vec2 shown, glm::vec2 position, float blurRadius, float blurQuality,
                                        int blurDirections);
    static std::vector<float> PackBorder(float width, const engine::Color& color);
    static std::vector<float> PackGradientBorder(float width, GradientColorType type, glm::vec2 position, glm::vec2 size,
                                                 float angle);
    static std::vector<float> PackShadow(bool inset, const engine::Color& color, glm::vec2 position, float blur,
                                         float spread);

    // The image's width and height in canvas units over a block of `block` units: Manual
    // `manual`, Stretch the block, Cover and Contain the texture scaled to cover or fit the
    // block; (0, 0) without a texture. Another sizing throws ArgumentOutOfRange.
    static glm::vec2 ImageSize(const engine::Texture* texture, ImageSizingType sizing, glm::vec2 manual, glm::vec2 block);
    // How far an outer shadow reaches beyond the block per axis: |position| + blur / 2 + spread;
    // an inset one reaches nowhere.
    static glm::vec2 ShadowExpansion(bool inset, glm::vec2 position, float blur, float spread);
    // Visible and not hidden exactly under the block.
    static bool ShadowShows(const engine::Color& color, glm::vec2 position, float blur, float spread);
};

}  // namespace Tessaro::Tessaro2
