#pragma once
// Screen: the display the game draws on, as the platform backend reports it. Headless backends
// present a virtual display (default 1280 x 720 at 96 dpi; `--screen 1080x2400@420` for a phone).
#include <glm/vec4.hpp>

namespace engine {

enum class FullScreenMode { ExclusiveFullScreen = 0, FullScreenWindow = 1, MaximizedWindow = 2, Windowed = 3 };

class Screen {
public:
    // Density assumed where the platform reports none.
    static constexpr float DefaultDpi = 96.0f;

    static int width;
    static int height;
    // Dots per inch; DefaultDpi where the platform does not know it.
    static float dpi;
    // The area not covered by notches or rounded corners, in pixels: (x, y, width, height).
    static glm::vec4 safeArea;
    static bool fullScreen;
    static FullScreenMode fullScreenMode;

    // Backend: a new size (the safe area follows unless set separately).
    static void SetVirtual(int w, int h, float densityDpi);
    static void Reset();
};

}  // namespace engine
