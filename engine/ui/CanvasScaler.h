#pragma once
// CanvasScaler: how many pixels one layout unit of its canvas covers.
#include "engine/core/Component.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    static constexpr const char* ClassName = "Engine.UI.CanvasScaler";

    float scaleFactor = 1.0f;

    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace engine
