#pragma once
// Application: process-wide services of the platform: its identity, quitting, and the pause and
// quit notifications. Quit() only requests; the main loop ends the frame, raises `quitting` (and
// sends OnApplicationQuit to the components), then stops.
#include "engine/core/Event.h"
#include "engine/platform/RuntimePlatform.h"

namespace engine {

class Application {
public:
    static RuntimePlatform platform;
    static bool IsMobilePlatform() {
        return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhone;
    }
    static bool IsDesktopPlatform() {
        return platform == RuntimePlatform::Linux || platform == RuntimePlatform::Windows ||
               platform == RuntimePlatform::MacOS;
    }

    // Asks the main loop to stop after this frame.
    static void Quit();
    static bool IsQuitRequested();

    // The platform sent the application to the background (true) or brought it back (false).
    static Event<bool> pauseChanged;
    // Sends the pause notification to the game: pauseChanged, then OnApplicationPause to the
    // components. The backend calls it when the pause state changes.
    static void NotifyPause(bool paused);
    static Event<> quitting;

    static void Reset();
};

}  // namespace engine
