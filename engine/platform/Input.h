#pragma once
// Input: this frame's keyboard and mouse state. Backends (and scripted input) feed events between
// frames; BeginFrame, called first in every frame, turns them into the "went down / went up this
// frame" edges. Positions have their origin at the bottom-left of the screen, in pixels.
#include <array>

#include <glm/vec2.hpp>

#include "engine/platform/KeyCode.h"

namespace engine {

class Input {
public:
    static constexpr int MouseButtonCount = 5;

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Button 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();

    // ---- fed by backends and scripts ----
    static void BeginFrame();
    static void SetKey(KeyCode key, bool down);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(glm::vec2 position);
    static void Reset();
};

}  // namespace engine
