#pragma once
// GradientBorder: a ring `width` canvas units wide inside the rounded edge, coloured by a
// gradient looked up as GradientColor does. Packed as (4, width, form, position x, position y,
// size x, size y, angle / 360); drawn when it has width.
#include <glm/vec2.hpp>

#include "engine/core/Gradient.h"
#include "Tessaro/Block3/Layer.h"
#include "Tessaro/GradientColorType.h"
#include "Tessaro/GradientResolution.h"
#include "Tessaro/GradientTexture.h"

namespace Tessaro::Tessaro3 {

class GradientBorder : public Layer {
public:
    static constexpr const char* ClassName = "Tessaro.Tessaro3.GradientBorder";

    float Width() const { return width_; }
    void SetWidth(float value) { Set(width_, value); }
    GradientColorType Type() const { return type_; }
    void SetType(GradientColorType value) { Set(type_, value); }
    GradientResolution Resolution() const { return resolution_; }
    void SetResolution(GradientResolution value) { Set(resolution_, value); }
    const engine::Gradient& Gradient() const { return gradient_; }
    void SetGradient(const engine::Gradient& value) { Set(gradient_, value); }
    glm::vec2 Position() const { return position_; }
    void SetPosition(glm::vec2 value) { Set(position_, value); }
    glm::vec2 Size() const { return size_; }
    void SetSize(glm::vec2 value) { Set(size_, value); }
    float Angle() const { return angle_; }
    void SetAngle(float value) { Set(angle_, value); }

    std::vector<float> GetValues() override;
    engine::Texture* GetTexture() override;
    bool GetEnabling() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    float width_ = 0.0f;  // at least 0
    GradientColorType type_ = GradientColorType::Linear;
    GradientResolution resolution_ = GradientResolution::K256;
    engine::Gradient gradient_;
    glm::vec2 position_{0.5f, 0.5f};
    glm::vec2 size_{0.5f, 0.5f};  // at least 0
    float angle_ = 0.0f;          // 0 .. 360
    GradientTexture texture_;
};

}  // namespace Tessaro::Tessaro3
