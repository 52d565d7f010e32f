#pragma once
// Shadow: a Gaussian-blurred copy of the rounded shape, moved by `position`, grown by `spread`,
// falling outside the block or, inset, darkening its inside from the edge. Packed as
// (5, inset, r, g, b, a, position x, position y, blur, spread). An outer shadow reaches
// |position| + blur / 2 + spread beyond the block per axis.
#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/reflect/FieldRule.h"
#include "engine/reflect/FieldVisitor.h"
#include "Tessaro/Block2/LayerData.h"

namespace Tessaro::Tessaro2 {

class Shadow : public LayerData {
public:
    bool inset = false;
    engine::Color color = engine::Color::Black();
    glm::vec2 position{0.0f, 0.0f};
    float blur = 0.0f;  // at least 0
    float spread = 0.0f;

    std::vector<float> GetValues(const Block2& parent) override;
    glm::vec2 GetExpansion() override;
    // Drawn when visible and not hidden exactly under the block.
    bool GetEnabling() override;
    void Reflect(engine::FieldVisitor& v) {
        v.Field("inset", inset);
        v.Field("color", color);
        v.Field("position", position);
        v.Field("blur", blur, engine::FieldRule::NonNegative());
        v.Field("spread", spread);
    }
};

}  // namespace Tessaro::Tessaro2
