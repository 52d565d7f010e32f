#pragma once
// GradientBorder: a ring `width` canvas units wide inside the rounded edge, coloured by a
// gradient looked up as GradientColor does. Packed as (4, width, form, position x, position y,
// size x, size y, angle / 360); drawn when it has width.
#include <glm/vec2.hpp>

#include "engine/core/Gradient.h"
#include "engine/reflect/FieldVisitor.h"
#include "Tessaro/Block2/LayerData.h"
#include "Tessaro/GradientColorType.h"
#include "Tessaro/GradientResolution.h"
#include "Tessaro/GradientTexture.h"

namespace Tessaro::Tessaro2 {

class GradientBorder : public LayerData {
public:
    float width = 0.0f;  // at least 0
    GradientColorType type = GradientColorType::Linear;
    GradientResolution resolution = GradientResolution::K256;
    engine::Gradient gradient;
    glm::vec2 position{0.5f, 0.5f};
    glm::vec2 size{0.5f, 0.5f};  // at least 0
    float angle = 0.0f;          // degrees, 0..360

    std::vector<float> GetValues(const Block2& parent) override;
    engine::Texture* GetTexture() override;
    bool GetEnabling() override { return width != 0.0f; }
    void Reflect(engine::FieldVisitor& v);

private:
    GradientTexture texture_;
};

}  // namespace Tessaro::Tessaro2
