#pragma once
// Input: this frame's keyboard, mouse and touch state. Backends (and scripted input) feed events
// between frames; BeginFrame, called first in every frame right after the events are pumped,
// turns them into this frame's state. Positions are in pixels with their origin at the
// bottom-left of the screen.
//
// Edges: GetKeyDown / GetMouseButtonDown are true in the one frame whose pumped events contain the
// press, GetKeyUp / GetMouseButtonUp in the one frame that contains the release. A press and a
// release that both arrive between two frames (a quick click) give both edges in the same frame,
// with the key or button no longer held, so a click is never lost.
//
// Touches: a finger that touches and lifts between two frames is reported as Began in one frame
// and Ended in the next, so every touch is seen down at least once. An ended or cancelled touch
// is reported for exactly one frame and then removed; the others keep their order (the order in
// which they began).
#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/platform/KeyCode.h"
#include "engine/platform/Touch.h"

namespace engine {

class Input {
public:
    static constexpr int MouseButtonCount = 5;

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Button 0 left, 1 right, 2 middle, 3 the first side button ("back"), 4 the second.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    // Wheel movement of this frame in notches: y positive away from the user, x positive right.
    static glm::vec2 mouseScrollDelta();

    // Touches of this frame, in the order they began. GetTouch throws ArgumentOutOfRange outside
    // 0 .. touchCount() - 1.
    static int touchCount();
    static Touch GetTouch(int index);
    // Whether the device has a touch screen (or scripted touches were played).
    static bool touchSupported();

    // ---- presses the UI took ----
    // A press that began on a UI element belongs to the UI (the UI's event system claims it right
    // after the frame's input is read): gameplay skips claimed presses, so clicking a button does
    // not also fire in the world behind it. A claim holds from the frame of the press up to and
    // including the frame of the release.
    static void ClaimMouseButton(int button);
    static bool IsMouseButtonClaimed(int button);
    static void ClaimTouch(int fingerId);
    static bool IsTouchClaimed(int fingerId);

    // ---- fed by backends and scripts ----
    static void BeginFrame();
    static void SetKey(KeyCode key, bool down);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(glm::vec2 position);
    static void AddMouseScroll(glm::vec2 delta);
    // `deviceFinger` is the platform's id of the finger; it only has to be unique among the fingers
    // that are down. A second TouchDown for a finger that is still down ends the old touch first.
    static void TouchDown(std::int64_t deviceFinger, glm::vec2 position);
    static void TouchMove(std::int64_t deviceFinger, glm::vec2 position);
    static void TouchUp(std::int64_t deviceFinger, glm::vec2 position);
    // Every touch still down ends as Canceled.
    static void CancelTouches();
    static void SetTouchSupported(bool supported);
    static void Reset();
};

}  // namespace engine
