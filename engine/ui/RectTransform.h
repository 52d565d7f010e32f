#pragma once
// RectTransform: the transform of a UI object, a rectangle placed relative to its parent's
// rectangle by anchors (fractions of the parent), a pivot (fraction of itself), an anchored
// position (pivot offset from the point the anchors give the pivot) and a size delta (size beyond
// the anchors' span). Measured in layout units: the canvas scaler turns them into pixels.
//
// The topmost Canvas on the way up (a screen-space overlay) spans the whole screen: its rectangle
// is Screen::width x Screen::height pixels divided by its scale factor, with its origin at the
// bottom-left of the screen, whatever its own anchors say. A RectTransform under no canvas is laid
// out against the screen at scale 1. Local rotation and scale do not move UI rectangles.
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Transform.h"

namespace engine {

class Canvas;

class RectTransform : public Transform {
public:
    static constexpr const char* ClassName = "Engine.UI.RectTransform";

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};

    // Where the rectangle sits.
    struct Layout {
        // (x, y, width, height) in layout units of the canvas, from its bottom-left corner.
        glm::vec4 rect{0.0f};
        // Pixels per layout unit (the canvas scaler's factor).
        float scale = 1.0f;
        // The topmost canvas above (or on) this object; null outside any canvas.
        Canvas* canvas = nullptr;
    };
    Layout ComputeLayout() const;

    // The rectangle in layout units relative to the pivot: (x, y, width, height).
    glm::vec4 Rect() const;
    glm::vec2 Size() const;
    // (x, y, width, height) in screen pixels from the bottom-left of the screen.
    glm::vec4 ScreenRect() const;
    // The four corners in screen pixels (z = 0): bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // The point `screen` (pixels from the bottom-left) relative to the pivot in layout units.
    glm::vec2 ScreenPointToLocalPoint(glm::vec2 screen) const;
    // True when `screen` lies inside the rectangle (edges included).
    bool ContainsScreenPoint(glm::vec2 screen) const;

    // Sets sizeDelta so that the size along `axis` (0 x, 1 y) becomes `size`.
    void SetSizeWithCurrentAnchors(int axis, float size);

    void Reflect(FieldVisitor& visitor) override;
    bool IsRectTransform() const override { return true; }

    // Places a child rectangle in its parent rectangle (both in the same units): the layout rule.
    static glm::vec4 PlaceInParent(const glm::vec4& parentRect, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                   glm::vec2 anchoredPosition, glm::vec2 sizeDelta, glm::vec2 pivot);
};

}  // namespace engine
