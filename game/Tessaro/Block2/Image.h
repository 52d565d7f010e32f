#pragma once
// Image: a texture over the block, sized by ImageSizingType and anchored at `position` (fractions
// of the block). Packed as (2, width, height, position x, position y, blur radius, blur quality,
// blur directions), width and height in canvas units; both 0 without a texture, which also
// leaves the layer undrawn. An unknown sizing throws ArgumentOutOfRange.
#include <glm/vec2.hpp>

#include "engine/reflect/FieldRule.h"
#include "engine/reflect/FieldVisitor.h"
#include "Tessaro/Block2/LayerData.h"
#include "Tessaro/ImageSizingType.h"

namespace engine {
class Texture2D;
}

namespace Tessaro::Tessaro2 {

class Image : public LayerData {
public:
    engine::Texture2D* texture = nullptr;  // not owned
    ImageSizingType sizing = ImageSizingType::Manual;
    // The position value is also the anchor value and is measured as a percentage of the block size.
    glm::vec2 position{0.5f, 0.5f};
    // Size parameter is only works in Manual sizing mode.
    glm::vec2 size{0.0f, 0.0f};
    // It is better to use small values, 0.03 for example.
    float blurRadius = 0.0f;
    // 4 is optimal value for small blur radius.
    float blurQuality = 4.0f;
    // 32 is optimal value for small blur radius.
    int blurDirections = 32;

    std::vector<float> GetValues(const Block2& parent) override;
    engine::Texture* GetTexture() override;
    bool GetEnabling() override { return texture != nullptr; }
    void Reflect(engine::FieldVisitor& v);
};

}  // namespace Tessaro::Tessaro2
