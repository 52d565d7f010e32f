#pragma once
// EventSystem: turns this frame's mouse, touches and keys into UI events. The main loop runs it
// right after the frame's input is read, before any Update, so gameplay sees which presses the UI
// took (Input::IsMouseButtonClaimed / IsTouchClaimed) in the same frame.
//
// Pointers are hit-tested against the raycast-target graphics of the enabled canvases, topmost
// (last drawn) first; a graphic clipped by a mask is hit only inside its clip. The mouse's left
// button and every finger send, in this order within a frame: exit / enter as the pointer moves
// between objects (to every object of the hierarchy it leaves or reaches), down, the drag events
// (begin once it moved DragThreshold pixels from the press, then drag on every move, end on
// release), up to the object that took the down, click when released over the object that took
// the press, and scroll for the wheel. A press that began over any raycast target is claimed in
// Input for its whole length, whichever button or finger it is.
//
// Keyboard: Tab and Shift+Tab move the focus through the interactable selectables in drawing
// order, the arrow keys to the nearest one in that direction, Enter and Space submit to the
// focused one. A pointer press takes the focus away.
#include <glm/vec2.hpp>

namespace engine {

class GameObject;

class EventSystem {
public:
    static constexpr int MousePointerId = -1;
    static constexpr float DragThreshold = 10.0f;

    // The main loop's UI event phase.
    static void Process();

    // The object of the topmost raycast-target graphic at `screen` pixels, or null.
    static GameObject* RaycastTop(glm::vec2 screen);
    // Whether the pointer (the mouse, or the finger with this id) is over a raycast target now.
    static bool IsPointerOverUI(int pointerId = MousePointerId);

    // The keyboard focus, or null.
    static GameObject* currentSelected();
    // Moves the focus (null clears it), sending deselect and select.
    static void SetSelected(GameObject* selected);

    // Forgets every pointer and the focus (part of ResetAll).
    static void Reset();
};

}  // namespace engine
