#pragma once
// SolidColor: the whole block in one colour. Packed as (0, r, g, b, a); drawn unless transparent.
#include "engine/core/Color.h"
#include "engine/reflect/FieldVisitor.h"
#include "Tessaro/Block2/LayerData.h"

namespace Tessaro::Tessaro2 {

class SolidColor : public LayerData {
public:
    engine::Color color = engine::Color::White();

    std::vector<float> GetValues(const Block2& parent) override;
    bool GetEnabling() override { return color.a != 0.0f; }
    void Reflect(engine::FieldVisitor& v) { v.Field("color", color); }
};

}  // namespace Tessaro::Tessaro2
