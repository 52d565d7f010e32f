#pragma once
// SdlBackend: the platform on SDL2 with an OpenGL 3.3 core context, in one of two modes:
//   Window     a resizable, high-DPI-aware window with vsync where the driver offers it. The
//              Screen reports the window's drawable, the display's density, modes and current
//              mode; the game's display changes are applied to the window.
//   Offscreen  SDL's offscreen driver (EGL, no display server): real rendering into a hidden
//              surface of the start size, nothing shown. The Screen is a virtual display; a
//              resolution change resizes the virtual display, and frames are drawn into the part
//              of the start-size surface it covers (clipped when larger).
// One SdlBackend at a time (one GL context per process). Destroying it closes the context, which
// frees the renderer's GPU resources first (GlContext::closing).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/GlContext.h"
#include "engine/platform/PlatformBackend.h"

namespace engine {

enum class SdlBackendMode { Window, Offscreen };

struct SdlBackendOptions {
    SdlBackendMode mode = SdlBackendMode::Window;
    // Size of the drawable in pixels; offscreen also the virtual display's size.
    int width = 1280;
    int height = 720;
    // Density to report instead of the display's; 0 reports the display's (DefaultDpi offscreen).
    float dpi = 0.0f;
    bool vsync = true;
    std::string title = "Voltrik";
};

class SdlBackend final : public PlatformBackend {
public:
    // Opens the window or the offscreen context. Returns null, after a warning in the log that
    // says why, when there is no display (Window) or no GL 3.3 core context.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    const char* Name() const override { return mode_ == SdlBackendMode::Window ? "sdl" : "offscreen"; }
    void PumpEvents() override;
    // Takes the screenshots due, swaps.
    void Present() override;
    bool PacesFrames() const override { return mode_ == SdlBackendMode::Window; }
    double VsyncSeconds() const override;

    // Saves the drawable as a PNG at `path` after frame `frame` (Time::frameCount) is drawn, or
    // after the first frame drawn past it.
    void RequestScreenshot(std::int64_t frame, std::string path);
    // Screenshots requested and not yet taken; screenshots that could not be written.
    int pendingScreenshots() const { return static_cast<int>(screenshots_.size()); }
    int failedScreenshots() const { return failedScreenshots_; }

    SdlBackendMode mode() const { return mode_; }
    GlContext& context() { return *context_; }
    // The drawable's size; offscreen the part of the surface the virtual display covers.
    glm::ivec2 RenderSize() const override;

private:
    struct ScreenshotRequest {
        std::int64_t frame;
        std::string path;
    };

    SdlBackend() = default;
    void RefreshGeometry();
    void RefreshDisplayInfo();
    void ReadWindowMode();
    void ApplyDisplayChange();
    void TakeDueScreenshots(glm::ivec2 size);

    SdlBackendMode mode_ = SdlBackendMode::Window;
    std::unique_ptr<GlContext> context_;
    glm::ivec2 surfaceSize_{0};
    // The window's size (window units) the last time it was a plain window.
    glm::ivec2 windowedSize_{0};
    float dpiOverride_ = 0.0f;
    std::vector<ScreenshotRequest> screenshots_;
    int failedScreenshots_ = 0;
};

}  // namespace engine
