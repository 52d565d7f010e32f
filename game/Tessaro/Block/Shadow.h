#pragma once
// Shadow: a block's drop shadow (or, inset, the shadow inside its edge): its colour (drawn only
// when the alpha is not 0), its offset, its blur and its spread, in canvas units. Every setter
// raises the block's `changed`.
#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace engine {
class FieldVisitor;
}

namespace Tessaro::Tessaro1 {

class Block;

class Shadow {
public:
    bool inset = false;
    engine::Color color{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 position{0.0f};
    float blur = 0.0f;
    float spread = 0.0f;
    Block* parent = nullptr;

    bool Inset() const { return inset; }
    void SetInset(bool value);
    const engine::Color& Color() const { return color; }
    void SetColor(const engine::Color& value);
    glm::vec2 Position() const { return position; }
    void SetPosition(glm::vec2 value);
    float Blur() const { return blur; }
    void SetBlur(float value);
    float Spread() const { return spread; }
    void SetSpread(float value);

    void Reflect(engine::FieldVisitor& visitor);

private:
    void MarkChanged();
};

}  // namespace Tessaro::Tessaro1
