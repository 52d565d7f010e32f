#pragma once
// RectTransform: the transform of a UI object, a rectangle placed relative to its parent's
// rectangle by anchors (fractions of the parent), a pivot (fraction of itself), an anchored
// position (pivot offset from the anchor point) and a size delta (size beyond the anchors' span).
// Layout units: a canvas scaler turns them into pixels.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    static constexpr const char* ClassName = "Engine.UI.RectTransform";

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};

    // The rectangle in local layout units relative to the pivot: (x, y, width, height). The
    // parent's rectangle (or, for a root, none: the anchors then span nothing) decides the size.
    glm::vec4 Rect() const;
    glm::vec2 Size() const;

    void Reflect(FieldVisitor& visitor) override;
    bool IsRectTransform() const override { return true; }
};

}  // namespace engine
