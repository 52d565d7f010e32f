#pragma once
// GlContext: an SDL window with an OpenGL 3.3 core context (OpenGL ES 3.0 in VOLTRIK_GLES builds:
// WebGL 2 in a browser) and the GL functions loaded. One per process at a time; the renderer
// draws into whichever context is current.
//
// Offscreen contexts use SDL's offscreen video driver (EGL on Mesa, no display server needed):
// the window is never shown and rendering goes to its back buffer, which can be read back.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"

struct SDL_Window;

namespace engine {

struct GlContextOptions {
    bool offscreen = false;
    int width = 1280;
    int height = 720;
    std::string title = "Voltrik";
    bool resizable = true;
    bool highDpi = true;
    // Wait for the display's refresh on swap where the driver allows it.
    bool vsync = true;
};

class GlContext {
public:
    // Creates the window and context and makes it current. Returns null, after one warning in
    // the log naming SDL's reason, when the platform can't give a GL 3.3 core context.
    static std::unique_ptr<GlContext> Create(const GlContextOptions& options);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // The context that is current, or null.
    static GlContext* Current();
    // Raised when a context is about to be destroyed, while it still exists and is current: the
    // renderer deletes its GL objects here.
    static Event<> closing;

    SDL_Window* window() const { return window_; }
    bool offscreen() const { return offscreen_; }
    bool vsync() const { return vsync_; }
    // Size of the framebuffer in pixels (differs from the window size on high-DPI displays).
    glm::ivec2 DrawableSize() const;
    // Size of the window in the platform's window coordinates (mouse events use these).
    glm::ivec2 WindowSize() const;
    // Shows the frame drawn since the last swap. Returns once the frame before it is drawn, so at
    // most one frame is ever queued in the driver: an offscreen swap shows nothing and never
    // waits for the display, and without this the driver would queue frames (and the memory
    // they hold) without limit.
    void SwapBuffers();
    // "4.5 (Core Profile) Mesa 22.3.6"-style version text and the renderer's name.
    std::string Description() const;

private:
    GlContext() = default;
    void WaitForLastFrame();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    // The fence after the last swapped frame (a GLsync), or null.
    void* frameFence_ = nullptr;
    bool offscreen_ = false;
    bool vsync_ = false;
};

}  // namespace engine
