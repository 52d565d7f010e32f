#pragma once
// GradientColor: a gradient part of a block (its background, or its border): the form, the
// height of its lookup texture, the colours, and where it lies in block fractions (0.5 is the
// middle) with its angle in degrees. Every setter raises the block's `changed`; the block picks
// the change up at its next refresh.
#include <glm/vec2.hpp>

#include "engine/core/Gradient.h"
#include "Tessaro/Block/GradientRes.h"
#include "Tessaro/Block/GradientType.h"
#include "Tessaro/GradientTexture.h"

namespace engine {
class FieldVisitor;
class Texture2D;
}  // namespace engine

namespace Tessaro::Tessaro1 {

class Block;

class GradientColor {
public:
    GradientType type = GradientType::None;
    GradientRes resolution = GradientRes::k256;
    engine::Gradient gradient;
    glm::vec2 position{0.5f, 0.5f};
    glm::vec2 size{0.5f, 0.5f};
    float angle = 0.0f;  // 0 .. 360
    // Set by the block every time it is enabled.
    Block* parent = nullptr;

    GradientType Type() const { return type; }
    void SetType(GradientType value);
    GradientRes Resolution() const { return resolution; }
    void SetResolution(GradientRes value);
    const engine::Gradient& Gradient() const { return gradient; }
    void SetGradient(const engine::Gradient& value);
    glm::vec2 Position() const { return position; }
    void SetPosition(glm::vec2 value);
    glm::vec2 Size() const { return size; }
    void SetSize(glm::vec2 value);
    float Angle() const { return angle; }
    void SetAngle(float value);

    // The lookup texture, baked on the first call from the gradient and resolution of then and
    // kept from then on.
    engine::Texture2D* GetTexture();

    void Reflect(engine::FieldVisitor& visitor);

private:
    void MarkChanged();

    Tessaro::GradientTexture texture_;
};

}  // namespace Tessaro::Tessaro1
