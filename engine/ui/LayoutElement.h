#pragma once
// LayoutElement: overrides the sizes a layout group (or a content-size fitter) reads from an
// object, in layout units. A value below 0 is unset: the object's own answer stands (a layout
// group's computed sizes, a text's size, else minimum 0 and its current size as preferred;
// flexible 0).
#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Behaviour {
public:
    static constexpr const char* ClassName = "Engine.UI.LayoutElement";

    // Left out of its parent's layout entirely (placed by hand).
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    // Shares of the space left over once every child has its preferred size.
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace engine
