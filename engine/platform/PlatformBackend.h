#pragma once
// PlatformBackend: what the main loop needs from a platform: events in, frames out. The null
// backend (no window, no GL) runs everything headless; windowed and offscreen backends come with
// the renderer.
#include <memory>
#include <string>

namespace engine {

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;
    virtual const char* Name() const = 0;
    // Feeds pending window and input events into Input / Screen / Application. Called first in
    // every frame.
    virtual void PumpEvents() = 0;
    // Shows the frame that was drawn.
    virtual void Present() = 0;
    // Whether frames should be paced to the target frame rate in real time.
    virtual bool PacesFrames() const = 0;
};

class NullBackend final : public PlatformBackend {
public:
    const char* Name() const override { return "null"; }
    void PumpEvents() override {}
    void Present() override {}
    bool PacesFrames() const override { return false; }
};

}  // namespace engine
