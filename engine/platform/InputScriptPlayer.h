#pragma once
// InputScriptPlayer: a backend that wraps another one and plays an InputScript through it. In
// every input phase it lets the wrapped backend pump its own events first, then builds the SDL
// events a keyboard, mouse, touch screen or the OS would send for the script's events of this
// frame and injects them into the wrapped backend's translator, the path a person's input takes.
// Drawing, pacing and the display are the wrapped backend's, which must outlive the player.
//
// More scripts can be appended while it plays (a test driving the game step by step); their
// events join the queue and are delivered as if they had been in the first script.
#include <cstddef>
#include <map>
#include <set>
#include <vector>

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

    // Queues the events of `more` after those still to come. Its frames must not lie before the
    // frame the next PumpEvents begins (Time::frameCount + 1) nor before the last queued event's,
    // and it must not begin a finger that the queue leaves down; otherwise it throws Format
    // naming `more`'s source and line, and nothing is queued. (Within `more`, Parse has checked
    // the rest, from no finger down: a touch can't be continued across two scripts.)
    void Append(const InputScript& more);

    // Every event has been delivered.
    bool finished() const { return next_ >= events_.size(); }

private:
    void Play(const ScriptedInputEvent& e);

    PlatformBackend& inner_;
    // Still to come from next_ on; the delivered ones before it are dropped at the next Append.
    std::vector<ScriptedInputEvent> events_;
    std::size_t next_ = 0;
    // The fingers down once every queued event has been delivered.
    std::set<int> fingersQueued_;
    glm::ivec2 mouse_{0};
    unsigned buttonMask_ = 0;
    std::map<int, glm::vec2> fingers_;  // normalised positions of the fingers down
};

}  // namespace engine
