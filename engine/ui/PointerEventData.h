#pragma once
// PointerEventData: one pointer (the mouse, or one finger) as the event system hands it to the
// handlers. Positions in screen pixels from the bottom-left.
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;

struct PointerEventData {
    // EventSystem::MousePointerId for the mouse, the touch's fingerId for a finger.
    int pointerId = -1;
    glm::vec2 position{0.0f};
    // Movement since the last event of this pointer.
    glm::vec2 delta{0.0f};
    // Where the current press began.
    glm::vec2 pressPosition{0.0f};
    // Wheel movement in notches (scroll events).
    glm::vec2 scrollDelta{0.0f};
    // The object the pointer is over (the topmost raycast target's), and the one that took the
    // current press (its pointer-down handler, else its click handler).
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    bool dragging = false;
    // Cleared when a drag begins elsewhere than the press: the release is then no click.
    bool eligibleForClick = false;
};

}  // namespace engine
