#pragma once
// The GL context a rendering benchmark draws into: offscreen, no vsync, one pixel per point, with
// the virtual screen set to its size. Null when no offscreen context can be made here.
#include <memory>

#include "engine/platform/GlContext.h"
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

}  // namespace voltrik_bench
