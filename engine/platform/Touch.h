#pragma once
// One finger on the screen as Input reports it for the current frame.
#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase {
    // The finger touched the screen since the last frame.
    Began,
    // It moved since the last frame.
    Moved,
    // It is down and did not move since the last frame.
    Stationary,
    // It was lifted; reported for exactly one frame, then the touch is gone.
    Ended,
    // The platform took the touch away (the window lost focus, the app went to the background);
    // reported for one frame like Ended.
    Canceled,
};

struct Touch {
    // Small number that identifies the finger for as long as it stays down: the lowest number no
    // other current touch uses, so the first finger is 0 and the second 1. Reused afterwards.
    int fingerId = 0;
    // In pixels, origin at the bottom-left of the screen.
    glm::vec2 position{0.0f};
    // Movement since the last frame in pixels; zero in the frame it began.
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
