/*
 * Puts the static subsystems back in a fixed order: live objects go first, then the caches, then
 * the state that their destruction could still read.
 */
#include "engine/app/Subsystems.h"

#include "engine/app/MainLoop.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/task/TaskScheduler.h"
#include "engine/text/FontLibrary.h"

namespace engine {

void ResetAll() {
    SceneManager::Shutdown();
    // Tasks whose objects just went may still wait; then what their ends destroyed goes too.
    TaskScheduler::Reset();
    ObjectLifetime::FlushDestroyed();
    ContentLoader::ClearCaches();
    AudioClip::ClearCache();
    Lifecycle::Reset();
    Physics::Reset();
    // Clears the once-only flag, so the next run in this process raises its quit notifications
    // again.
    MainLoop::Reset();
    Time::Reset();
    Input::Reset();
    Application::Reset();
    Screen::Reset();
}

// The reset comes first so that OnDestroy calls and cached clips are finished with before the
// sound and font services close.
void ShutdownAll() {
    ResetAll();
    AudioDevice::Shutdown();
    FontLibrary::Shutdown();
}

}  // namespace engine
