#pragma once
// Shadow: a Gaussian-blurred copy of the rounded shape, moved by `position`, grown by `spread`,
// falling outside the block or, inset, darkening its inside from the edge. Packed as
// (5, inset, r, g, b, a, position x, position y, blur, spread). An outer shadow reaches
// |position| + blur / 2 + spread beyond the block per axis, drawn or not. Its fields are public;
// writing them directly raises nothing, the properties do.
#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "Tessaro/Block3/Layer.h"

namespace Tessaro::Tessaro3 {

class Shadow : public Layer {
public:
    static constexpr const char* ClassName = "Tessaro.Tessaro3.Shadow";

    bool inset = false;
    engine::Color color = engine::Color::Black();
    glm::vec2 position{0.0f, 0.0f};
    float blur = 0.0f;  // at least 0
    float spread = 0.0f;

    bool Inset() const { return inset; }
    void SetInset(bool value) { Set(inset, value); }
    const engine::Color& Color() const { return color; }
    void SetColor(const engine::Color& value) { Set(color, value); }
    glm::vec2 Position() const { return position; }
    void SetPosition(glm::vec2 value) { Set(position, value); }
    float Blur() const { return blur; }
    void SetBlur(float value) { Set(blur, value); }
    float Spread() const { return spread; }
    void SetSpread(float value) { Set(spread, value); }

    std::vector<float> GetValues() override;
    glm::vec2 GetExpansion() override;
    // Also visible, and not hidden exactly under the block.
    bool GetEnabling() override;
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace Tessaro::Tessaro3
