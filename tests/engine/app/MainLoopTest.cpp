// MainLoop: the phases of one frame in their documented order, the run loop's frame limit and
// quit path (run whole or stepped), and the pause notification.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/app/MainLoop.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/task/Awaiters.h"
#include "engine/task/Task.h"

namespace engine_test {
namespace {

using engine::GameObject;
using engine::Object;
using engine::Ref;
using Log = std::vector<std::string>;

engine::Task<> EveryTaskPhase(std::function<bool()> step) { co_await engine::EveryFrame(std::move(step)); }

class MainLoopTest : public EngineTest {};

TEST_F(MainLoopTest, FramePhasesRunInOrder) {
    Recorder* body = Spawn("Body");
    Recorder* doomed = Spawn("Doomed");
    Ref<GameObject> doomedRef(doomed->gameObject());
    Frame(1, 0.0f);  // both started; no time has passed

    engine::AsyncOperationPtr load;
    bool doomedAliveInTaskPhase = false;
    bool loadDoneInTaskPhase = true;
    int calls = 0;
    std::function<bool()> step = [&] {
        if (calls++ == 0) return true;  // the call made as the wait begins
        CallLog().push_back("Task");
        doomedAliveInTaskPhase = static_cast<bool>(doomedRef);
        loadDoneInTaskPhase = load && load->IsDone();
        return false;  // once is enough
    };
    EveryTaskPhase(std::move(step)).Forget();

    body->onFixedUpdate = [](Recorder&) { Spawn("Newcomer"); };
    body->onUpdate = [&](Recorder&) {
        Object::Destroy(doomedRef.Get());
        load = engine::SceneManager::LoadSceneAsync("core/Lobby");
    };
    CallLog().clear();
    Frame(1, 0.02f);  // exactly one fixed step

    EXPECT_EQ(CallLog(), (Log{// fixed steps; an object made there wakes at once
                              "Body.FixedUpdate", "Newcomer.Awake", "Newcomer.OnEnable", "Doomed.FixedUpdate",
                              // pending starts: the newcomer starts in the same frame
                              "Newcomer.Start",
                              // update
                              "Body.Update", "Newcomer.Update",
                              // task resumptions
                              "Task",
                              // destroy flush
                              "Doomed.OnDisable", "Doomed.OnDestroy",
                              // scene operations
                              "Host.Awake", "Host.OnEnable"}));
    EXPECT_TRUE(doomedAliveInTaskPhase) << "tasks run before the destroy flush";
    EXPECT_FALSE(loadDoneInTaskPhase) << "scene operations run last";
    EXPECT_TRUE(load->IsDone());
}

TEST_F(MainLoopTest, RunStopsAfterTheFrameLimitThroughTheQuitPath) {
    Recorder* rec = Spawn("Game");
    int quitting = 0;
    const engine::EventToken token = engine::Application::quitting.Subscribe([&] {
        ++quitting;
        EXPECT_EQ(CountOf("Game.OnApplicationQuit"), 0) << "the event comes before the components hear of it";
    });

    engine::MainLoopOptions options;
    options.maxFrames = 3;
    EXPECT_EQ(loop.Run(options), 0);
    EXPECT_EQ(engine::Time::frameCount, 3);
    EXPECT_EQ(rec->updates, 3);
    EXPECT_FLOAT_EQ(rec->updateDelta, options.frameSeconds);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_EQ(quitting, 1);
    EXPECT_EQ(CountOf("Game.OnApplicationQuit"), 1);

    engine::MainLoop::NotifyQuit();
    EXPECT_EQ(quitting, 1) << "the quit notification is sent once";
    engine::Application::quitting.Unsubscribe(token);
}

TEST_F(MainLoopTest, QuitRequestedDuringUpdateEndsTheRunAfterThatFrame) {
    Recorder* rec = Spawn("Game");
    rec->onUpdate = [](Recorder& r) {
        if (r.updates == 5) engine::Application::Quit();
    };
    engine::MainLoopOptions options;
    options.maxFrames = 100;
    loop.Run(options);
    EXPECT_EQ(rec->updates, 5);
    EXPECT_EQ(engine::Time::frameCount, 5);
}

// A host that owns the loop (a browser) steps it one frame per callback: the same frames and the
// same quit path as Run.
TEST_F(MainLoopTest, SteppedRunEndsWhereRunEndsAndQuitsOnce) {
    Recorder* rec = Spawn("Game");
    engine::MainLoopOptions options;
    options.maxFrames = 3;
    loop.Start(options);
    int steps = 0;
    while (loop.Step()) ++steps;
    EXPECT_EQ(steps, 2) << "the third frame runs, and the step that ran it answers false";
    EXPECT_EQ(rec->updates, 3);
    EXPECT_EQ(CountOf("Game.OnApplicationQuit"), 0) << "quitting waits for Finish";
    EXPECT_FALSE(loop.Step()) << "no frame runs once the run has ended";
    EXPECT_EQ(rec->updates, 3);
    EXPECT_EQ(loop.Finish(), 0);
    EXPECT_EQ(CountOf("Game.OnApplicationQuit"), 1);
}

TEST_F(MainLoopTest, PauseReachesTheEventAndTheEnabledComponents) {
    Spawn("Awake");
    Recorder* off = Spawn("Off");
    off->SetEnabled(false);
    std::vector<bool> events;
    const engine::EventToken token = engine::Application::pauseChanged.Subscribe([&](bool p) { events.push_back(p); });

    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_EQ(EntriesOf("Awake.OnApplication"), (Log{"Awake.OnApplicationPause(true)", "Awake.OnApplicationPause(false)"}));
    EXPECT_EQ(EntriesOf("Off.OnApplication"), Log{});
    engine::Application::pauseChanged.Unsubscribe(token);
}

}  // namespace
}  // namespace engine_test
