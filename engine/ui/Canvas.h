#pragma once
// Canvas: the root of a drawn UI layer. Canvases draw in increasing sortingOrder. (Drawing is
// added with the UI renderer; for now the canvas carries its authored data.)
#include "engine/core/Component.h"

namespace engine {

class Canvas : public Behaviour {
public:
    static constexpr const char* ClassName = "Engine.UI.Canvas";

    int sortingOrder = 0;

    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace engine
