#pragma once
// InputScriptPlayer: a backend that wraps another one and plays an InputScript through it. In
// every input phase it lets the wrapped backend pump its own events first, then builds the SDL
// events a keyboard, mouse, touch screen or the OS would send for the script's events of this
// frame and injects them into the wrapped backend's translator, the path a person's input takes.
// Drawing, pacing and the display are the wrapped backend's, which must outlive the player.
#include <cstddef>
#include <map>

#include <glm/vec2.hpp>

#include "engine/platform/InputScript.h"
#include "engine/platform/PlatformBackend.h"

namespace engine {

class InputScriptPlayer final : public PlatformBackend {
public:
    InputScriptPlayer(PlatformBackend& inner, InputScript script);

    const char* Name() const override { return inner_.Name(); }
    // Pumps the wrapped backend, then delivers every scripted event of a frame up to this one
    // (Time::frameCount + 1, the frame being begun).
    void PumpEvents() override;
    glm::ivec2 RenderSize() const override { return inner_.RenderSize(); }
    void Present() override { inner_.Present(); }
    bool PacesFrames() const override { return inner_.PacesFrames(); }
    double VsyncSeconds() const override { return inner_.VsyncSeconds(); }
    void InjectEvent(const SDL_Event& event) override { inner_.InjectEvent(event); }
    const SdlEventTranslator& events() const override { return inner_.events(); }

    // Every event has been delivered.
    bool finished() const { return next_ >= script_.events().size(); }

private:
    void Play(const ScriptedInputEvent& e);

    PlatformBackend& inner_;
    InputScript script_;
    std::size_t next_ = 0;
    glm::ivec2 mouse_{0};
    unsigned buttonMask_ = 0;
    std::map<int, glm::vec2> fingers_;  // normalised positions of the fingers down
};

}  // namespace engine
