#pragma once
// Screen: the display the game draws on, as the platform backend reports it.
//
// Windowed backends report the real window and display; headless backends keep a virtual display
// (default 1280 x 720 at 96 dpi; `--screen 1080x2400@420` for a phone) that lists one resolution,
// its own size at 60 Hz.
//
// Changing the display: write `fullScreen` or `fullScreenMode`, or call SetResolution. Changes
// take effect at the start of the next frame, when the backend applies them (the virtual display
// takes any size; a window gets as close as the platform allows and then reports what it got).
// Setting fullScreen to true chooses FullScreenWindow, to false Windowed; fullScreen reads true in
// every mode but Windowed.
#include <optional>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/platform/Resolution.h"
#include "engine/platform/SafeAreaInsets.h"

namespace engine {

enum class FullScreenMode { ExclusiveFullScreen = 0, FullScreenWindow = 1, MaximizedWindow = 2, Windowed = 3 };

// What the game asked of the display since the backend last looked.
struct DisplayChange {
    FullScreenMode mode = FullScreenMode::Windowed;
    // Set by SetResolution; a zero refresh rate means "keep the current one".
    std::optional<Resolution> resolution;
};

class Screen {
public:
    // Density assumed where the platform reports none (desktop X11 and Xvfb, headless).
    static constexpr float DefaultDpi = 96.0f;
    // Refresh rate assumed where the platform reports none.
    static constexpr RefreshRate DefaultRefreshRate{60, 1};

    // Size of the drawable area in pixels (on high-DPI displays larger than the window's size in
    // the platform's window coordinates).
    static int width;
    static int height;
    // Dots per inch; DefaultDpi where the platform does not know it.
    static float dpi;
    // The area not covered by notches or rounded corners, in pixels: (x, y, width, height) from
    // the bottom-left. The screen less safeAreaInsets: the whole window on desktops.
    static glm::vec4 safeArea;
    // What notches and system bars cover at each edge (none unless set); kept across size changes.
    static SafeAreaInsets safeAreaInsets;
    static bool fullScreen;
    static FullScreenMode fullScreenMode;
    // The display's supported modes, without duplicates, ascending by width, height and refresh.
    static std::vector<Resolution> resolutions;
    // The display's current mode (in a window: the desktop's mode, not the window's size).
    static Resolution currentResolution;

    // Switches to `width` x `height` pixels in `mode` at `refreshRate` (zero: keep the current
    // rate) at the start of the next frame.
    static void SetResolution(int width, int height, FullScreenMode mode, RefreshRate refreshRate = {});

    // ---- written by backends ----
    // Defines a virtual display of one mode, w x h at DefaultRefreshRate, and sizes the screen to it.
    // A density that is not a finite number above 0 counts as unknown (DefaultDpi).
    static void SetVirtual(int w, int h, float densityDpi);
    // `reported` when it is a density (finite, above 0), else DefaultDpi.
    static float KnownDpiOrDefault(float reported);
    // The drawable's size changed; the safe area becomes it less the insets (each inset shrunk as
    // far as needed to leave a pixel when the screen has become too small for it).
    static void SetSize(int w, int h);
    // Sets safeAreaInsets and recomputes the safe area.
    static void SetSafeAreaInsets(const SafeAreaInsets& insets);
    // The mode the window is in now (also after the user changed it outside the game).
    static void SetMode(FullScreenMode mode);
    // The changes requested since the last call, or nothing. The fields read as requested from
    // here on; the backend reports what it really got through SetSize / SetMode.
    static std::optional<DisplayChange> TakeChange();
    // Applies the requested changes to the virtual display (headless backends, every frame).
    static void ApplyChangeToVirtual();
    static void Reset();
};

}  // namespace engine
