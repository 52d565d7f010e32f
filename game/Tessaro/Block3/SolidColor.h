#pragma once
// SolidColor: the whole block in one colour. Packed as (0, r, g, b, a); drawn unless transparent.
#include "engine/core/Color.h"
#include "Tessaro/Block3/Layer.h"

namespace Tessaro::Tessaro3 {

class SolidColor : public Layer {
public:
    static constexpr const char* ClassName = "Tessaro.Tessaro3.SolidColor";

    const engine::Color& Color() const { return color_; }
    void SetColor(const engine::Color& value) { Set(color_, value); }

    std::vector<float> GetValues() override;
    bool GetEnabling() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Color color_ = engine::Color::White();
};

}  // namespace Tessaro::Tessaro3
