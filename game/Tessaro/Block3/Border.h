#pragma once
// Border: a plain ring `width` canvas units wide inside the rounded edge. Packed as
// (3, width, r, g, b, a); drawn when it has both width and colour.
#include "engine/core/Color.h"
#include "Tessaro/Block3/Layer.h"

namespace Tessaro::Tessaro3 {

class Border : public Layer {
public:
    static constexpr const char* ClassName = "Tessaro.Tessaro3.Border";

    float Width() const { return width_; }
    void SetWidth(float value) { Set(width_, value); }
    const engine::Color& Color() const { return color_; }
    void SetColor(const engine::Color& value) { Set(color_, value); }

    std::vector<float> GetValues() override;
    bool GetEnabling() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    float width_ = 0.0f;  // at least 0
    engine::Color color_ = engine::Color::Black();
};

}  // namespace Tessaro::Tessaro3
