#pragma once
// The GL context a rendering benchmark draws into: offscreen, no vsync, one pixel per point, with
// the virtual screen set to its size. Null when no offscreen context can be made here. And the
// backend whole-frame benchmarks run the main loop on: each frame drawn into that context and
// waited for, as a window would present it.
#include <memory>

#include <glad/gl.h>
#include <glm/vec2.hpp>

#include "engine/platform/GlContext.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/platform/Screen.h"

namespace voltrik_bench {

inline std::unique_ptr<engine::GlContext> OpenOffscreenContext(int width, int height) {
    engine::GlContextOptions options;
    options.offscreen = true;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.highDpi = false;
    std::unique_ptr<engine::GlContext> context = engine::GlContext::Create(options);
    engine::Screen::SetVirtual(width, height, engine::Screen::DefaultDpi);
    return context;
}

class OffscreenFrameBackend final : public engine::PlatformBackend {
public:
    OffscreenFrameBackend(int width, int height) : size_(width, height) {}
    const char* Name() const override { return "bench"; }
    void PumpEvents() override { events_.PumpEvents(); }
    glm::ivec2 RenderSize() const override { return size_; }
    void Present() override { glFinish(); }
    bool PacesFrames() const override { return false; }

private:
    glm::ivec2 size_;
    engine::NullBackend events_;
};

}  // namespace voltrik_bench
