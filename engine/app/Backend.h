#pragma once
// Backend: the platform backend a run asked for, opened. The choice:
//   Window     a window; headless (offscreen, else null) after a warning when none opens
//   Headless   offscreen rendering where a GL context can be made, else the null backend
//   Sdl        a window, or fail
//   Offscreen  an offscreen GL context, or fail
//   Null       no GL at all
// Opening a backend without a window also picks SDL's dummy sound driver: nobody listens, and
// probing the sound card only logs noise. Keep the Backend alive for as long as the main loop
// runs on it.
#include <memory>

#include "engine/platform/PlatformBackend.h"
#include "engine/platform/SdlBackend.h"

namespace engine {

enum class BackendChoice { Window, Headless, Sdl, Offscreen, Null };

class Backend {
public:
    // Opens the backend `choice` names, with `options` for a window or an offscreen context (its
    // mode is chosen here). Returns null when a forced backend (Sdl, Offscreen) cannot be opened;
    // SdlBackend::Create has logged why.
    static std::unique_ptr<Backend> Open(BackendChoice choice, SdlBackendOptions options);

    PlatformBackend& device() { return sdl_ ? static_cast<PlatformBackend&>(*sdl_) : null_; }
    // The SDL backend (window or offscreen), or null on the null backend.
    SdlBackend* sdl() { return sdl_.get(); }
    bool windowed() const { return sdl_ && sdl_->mode() == SdlBackendMode::Window; }

private:
    Backend() = default;
    std::unique_ptr<SdlBackend> sdl_;
    NullBackend null_;
};

}  // namespace engine
