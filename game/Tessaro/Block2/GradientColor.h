#pragma once
// GradientColor: the block filled with a gradient of one of the four forms. Packed as
// (1, form, position x, position y, size x, size y, angle / 360); position and size are fractions
// of the block, 0.5 the middle. Its lookup texture is baked on first use and kept.
#include <glm/vec2.hpp>

#include "engine/core/Gradient.h"
#include "engine/reflect/FieldVisitor.h"
#include "Tessaro/Block2/LayerData.h"
#include "Tessaro/GradientColorType.h"
#include "Tessaro/GradientResolution.h"
#include "Tessaro/GradientTexture.h"

namespace Tessaro::Tessaro2 {

class GradientColor : public LayerData {
public:
    GradientColorType type = GradientColorType::Linear;
    GradientResolution resolution = GradientResolution::K256;
    engine::Gradient gradient;
    glm::vec2 position{0.5f, 0.5f};
    glm::vec2 size{0.5f, 0.5f};  // at least 0
    float angle = 0.0f;          // degrees, 0..360

    std::vector<float> GetValues(const Block2& parent) override;
    engine::Texture* GetTexture() override;
    void Reflect(engine::FieldVisitor& v);

private:
    GradientTexture texture_;
};

}  // namespace Tessaro::Tessaro2
