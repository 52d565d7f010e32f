#pragma once
// RectMask2D: clips the maskable graphics on its object and below it to its rectangle (nested
// masks clip to the overlap of their rectangles). Clipped graphics take no pointer events where
// they are clipped away; graphics wholly outside the clip are not drawn.
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Behaviour {
public:
    static constexpr const char* ClassName = "Engine.UI.RectMask2D";

    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace engine
