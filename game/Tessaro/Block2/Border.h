#pragma once
// Border: a plain ring `width` canvas units wide inside the rounded edge. Packed as
// (3, width, r, g, b, a); drawn when it has both width and colour.
#include "engine/core/Color.h"
#include "engine/reflect/FieldRule.h"
#include "engine/reflect/FieldVisitor.h"
#include "Tessaro/Block2/LayerData.h"

namespace Tessaro::Tessaro2 {

class Border : public LayerData {
public:
    float width = 0.0f;  // at least 0
    engine::Color color = engine::Color::Black();

    std::vector<float> GetValues(const Block2& parent) override;
    bool GetEnabling() override { return width != 0.0f && color.a != 0.0f; }
    void Reflect(engine::FieldVisitor& v) {
        v.Field("width", width, engine::FieldRule::NonNegative());
        v.Field("color", color);
    }
};

}  // namespace Tessaro::Tessaro2
