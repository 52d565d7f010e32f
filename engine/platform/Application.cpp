/*
 * Holds the process-wide quit flag and passes pause changes on, to pauseChanged listeners first
 * and the components second; Reset restores the flag and the platform but leaves event listeners
 * subscribed.
 */
#include "engine/platform/Application.h"

#include "engine/core/Lifecycle.h"

namespace engine {

RuntimePlatform Application::platform = NativeRuntimePlatform();
Event<bool> Application::pauseChanged;
Event<> Application::quitting;

namespace {
bool quitRequested = false;
}

void Application::Quit() { quitRequested = true; }
bool Application::IsQuitRequested() { return quitRequested; }

void Application::NotifyPause(bool paused) {
    pauseChanged.Invoke(paused);
    Lifecycle::BroadcastApplicationPause(paused);
}
void Application::Reset() {
    quitRequested = false;
    platform = NativeRuntimePlatform();
}

}  // namespace engine
