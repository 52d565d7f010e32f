#include "engine/platform/Application.h"

#include "engine/core/Lifecycle.h"

namespace engine {

namespace {
// The platform this build runs on, until --platform (or a test) says otherwise.
constexpr RuntimePlatform BuiltFor() {
#ifdef __EMSCRIPTEN__
    return RuntimePlatform::WebGL;
#else
    return RuntimePlatform::Linux;
#endif
}
}  // namespace

RuntimePlatform Application::platform = BuiltFor();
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
    platform = BuiltFor();
}

}  // namespace engine
