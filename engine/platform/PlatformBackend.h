#pragma once
// PlatformBackend: what the main loop needs from a platform: events in, frames out. The main loop
// renders into the backend's current GL context at RenderSize; the backend then shows the frame.
// The null backend (no window, no GL) runs everything headless; SdlBackend gives a window or an
// offscreen GL context.
//
// Every backend translates device events through one SdlEventTranslator, so events pumped from
// the platform and events injected by scripted input take the same path.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/SdlEventTranslator.h"

union SDL_Event;

namespace engine {

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;
    virtual const char* Name() const = 0;
    // Applies the display changes the game asked for, then feeds pending window and input events
    // into Input / Screen / Application. Called first in every frame.
    virtual void PumpEvents() = 0;
    // The pixels the render phase draws into this frame; 0 x 0 when the backend draws nothing.
    virtual glm::ivec2 RenderSize() const { return {0, 0}; }
    // Shows the frame the render phase drew (taking the screenshots that are due first).
    virtual void Present() = 0;
    // Whether frames should be paced to the target frame rate in real time.
    virtual bool PacesFrames() const = 0;
    // The display's refresh period when a buffer swap already waits for it (vsync), else 0.
    virtual double VsyncSeconds() const { return 0.0; }

    // Delivers one device event as if the platform had sent it, through the same translation
    // PumpEvents uses. Call from the frame's input phase.
    virtual void InjectEvent(const SDL_Event& event) { translator_.Translate(event); }
    // The translation state: window geometry and pause state.
    virtual const SdlEventTranslator& events() const { return translator_; }

protected:
    SdlEventTranslator translator_;
};

class NullBackend final : public PlatformBackend {
public:
    const char* Name() const override { return "null"; }
    void PumpEvents() override;
    void Present() override {}
    bool PacesFrames() const override { return false; }
};

}  // namespace engine
