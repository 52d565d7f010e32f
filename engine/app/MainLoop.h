#pragma once
// MainLoop: the frame, in this order of phases:
//   input -> fixed steps (FixedUpdate, physics, contacts) -> pending Starts -> UI events -> Update ->
//   task resumptions -> render -> UI -> present -> destroy flush -> scene operations
// and the run loop around it: frame pacing and the quit path. The backend only brings events in
// and shows what the render phase drew.
#include <cstdint>

#include "engine/app/FrameStats.h"
#include "engine/platform/PlatformBackend.h"

namespace engine {

struct MainLoopOptions {
    // Stop after this many frames (quitting through the normal quit path); -1 runs until quit.
    std::int64_t maxFrames = -1;
    // Headless runs advance a fixed simulated frame time, so a run is reproducible.
    bool fixedFrameTime = true;
    float frameSeconds = 1.0f / 60.0f;
    // With real frame time: a frame that took longer (a stall, a dragged window) counts as this long.
    float maxFrameSeconds = 0.25f;
    // Sleep to hold Time::targetFrameRate in real time even when the backend does not pace. Frames
    // are paced only while the target is above 0, and never below what vsync already waits.
    bool pace = false;
    // From this frame on, time each frame's work (input to scene operations, the wait for the
    // GPU included, pacing sleeps not) and log a summary when the run ends; -1 times nothing. The
    // figures are for reading only: nothing in the game sees them.
    std::int64_t statsFromFrame = -1;
};

class MainLoop {
public:
    explicit MainLoop(PlatformBackend& backend) : backend_(backend) {}

    // Runs one frame that lasted `seconds` of real time.
    void Frame(float seconds);
    // Runs frames until Application::Quit or `maxFrames`; then the quit notifications. Returns
    // the process exit code.
    int Run(const MainLoopOptions& options);
    // Raises the quit notification once: Application::quitting, then OnApplicationQuit.
    static void NotifyQuit();
    // Forgets that the quit notification was raised (part of ResetAll).
    static void Reset();

private:
    PlatformBackend& backend_;
};

}  // namespace engine
