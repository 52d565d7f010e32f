#pragma once
// SdlEventTranslator: turns SDL events into Input, Screen-relative positions, the quit request
// and the pause notifications. The SDL backend feeds it what SDL_PollEvent returns; scripted input
// feeds it events built the way a device would send them, so both take the same path. It calls no
// SDL function, so it also works where SDL was never initialised (the null backend).
//
// Coordinates: SDL gives the mouse in window coordinates (origin top-left) and fingers
// normalised to the window; the game gets pixels of the drawable with the origin bottom-left. A
// window point is taken as the index of a window-coordinate cell: it is flipped within the
// window, then scaled by the drawable / window ratio, so (0, 0) is the top-left cell and lands on
// (0, drawable height - ratio).
//
// Pause: the application counts as paused while its window has no focus, is minimised, or the app
// is in the background. Application::NotifyPause is called only when that state changes.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/platform/KeyCode.h"

union SDL_Event;

namespace engine {

class SdlEventTranslator {
public:
    // The window's size in window coordinates and in drawable pixels. Until set (headless), both
    // read as the Screen's current size.
    void SetWindowGeometry(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    glm::ivec2 windowSize() const;
    glm::ivec2 drawableSize() const;

    void Translate(const SDL_Event& event);
    bool paused() const { return paused_; }

    // Drawable pixel (origin bottom-left) of a window point, and back (rounded to the nearest
    // window point).
    glm::vec2 PixelFromWindow(int x, int y) const;
    glm::ivec2 WindowFromPixel(glm::vec2 pixel) const;
    // Drawable pixel of a finger's normalised window position, and back.
    glm::vec2 PixelFromNormalized(float x, float y) const;
    glm::vec2 NormalizedFromPixel(glm::vec2 pixel) const;

    // The key at this SDL scancode (KeyCode::None if the game reads no key there), and back (0,
    // SDL_SCANCODE_UNKNOWN, for None).
    static KeyCode KeyFromScancode(int scancode);
    static int ScancodeFromKey(KeyCode key);
    // Our button index (0 left, 1 right, 2 middle, 3 X1, 4 X2) of an SDL button, -1 if none; and back.
    static int MouseButtonFromSdl(std::uint8_t sdlButton);
    static std::uint8_t SdlFromMouseButton(int button);

private:
    void SetPauseCause(bool& cause, bool on);

    glm::ivec2 window_{0};
    glm::ivec2 drawable_{0};
    bool unfocused_ = false;
    bool minimized_ = false;
    bool background_ = false;
    bool paused_ = false;
};

}  // namespace engine
