/*
 * Turns a requested choice into an opened backend by trying a window first, then an offscreen
 * context, and leaving both out when neither is wanted or possible.
 */
#include "engine/app/Backend.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<Backend> Backend::Open(BackendChoice choice, SdlBackendOptions options) {
    std::unique_ptr<Backend> backend(new Backend());
    if (choice == BackendChoice::Window || choice == BackendChoice::Sdl) {
        options.mode = SdlBackendMode::Window;
        backend->sdl_ = SdlBackend::Create(options);
        if (!backend->sdl_ && choice == BackendChoice::Sdl) return nullptr;
        if (!backend->sdl_) Log::Warning("[Backend] No window could be opened; running headless");
    }
    // Reached by Headless, Offscreen, and Window after its window failed. If this fails too,
    // Window and Headless keep sdl_ null, so device() hands out the null backend.
    if (!backend->sdl_ && choice != BackendChoice::Null && choice != BackendChoice::Sdl) {
        options.mode = SdlBackendMode::Offscreen;
        backend->sdl_ = SdlBackend::Create(options);
        if (!backend->sdl_ && choice == BackendChoice::Offscreen) return nullptr;
    }
    if (!backend->windowed()) AudioDevice::SetPreferredDriver("dummy");
    return backend;
}

}  // namespace engine
