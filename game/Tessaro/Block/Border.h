#pragma once
// Border: the ring a block draws inside its rounded edge: a plain colour, or its gradient when
// the gradient's type is not None; `width` inward from the edge and one radius per corner (x
// top-right, y bottom-right, z top-left, w bottom-left; the block clamps them to half its shorter
// side). Every setter raises the block's `changed`.
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "Tessaro/Block/GradientColor.h"

namespace engine {
class FieldVisitor;
}

namespace Tessaro::Tessaro1 {

class Block;

class Border {
public:
    engine::Color color{0.0f, 0.0f, 0.0f, 0.0f};
    GradientColor gradient;
    float width = 0.0f;
    glm::vec4 radius{0.0f};
    Block* parent = nullptr;

    const engine::Color& Color() const { return color; }
    void SetColor(const engine::Color& value);
    GradientColor& Gradient() { return gradient; }
    // Copies the gradient's settings; the border's own lookup texture and back reference stay.
    void SetGradient(const GradientColor& value);
    float Width() const { return width; }
    void SetWidth(float value);
    glm::vec4 Radius() const { return radius; }
    void SetRadius(glm::vec4 value);

    void Reflect(engine::FieldVisitor& visitor);

private:
    void MarkChanged();
};

}  // namespace Tessaro::Tessaro1
