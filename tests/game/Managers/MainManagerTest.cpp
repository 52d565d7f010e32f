// The root object: start-up sequence, manager registry, ready signal, pause and quit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/GameWorld.h"
#include "engine/app/MainLoop.h"
#include "engine/core/Content.h"

using namespace Voltrik;
using Managers::MainManager;
using VoltrikTest::GameWorld;
using VoltrikTest::LogRecorder;

namespace {

// Build(false) stops short of the start-up, so the not-ready state and the main scene can be
// checked before the next frame runs it. MainScene() already answers Boot while IsReady() is still
// false.
TEST(MainManager, StartUpFillsTheRegistryShowsTheOverlayAndBecomesReady) {
    GameWorld world;
    world.Begin();
    world.Build(false);
    EXPECT_FALSE(MainManager::IsReady());
    EXPECT_EQ(MainManager::MainScene(), engine::SceneManager::GetSceneByName("Boot"));
    world.Frame();
    EXPECT_TRUE(MainManager::IsReady());
    EXPECT_EQ(MainManager::GetManager<Managers::UIManager>(), world.uiManager);
    EXPECT_NE(MainManager::GetManager<Managers::DebugManager>(), nullptr);
    EXPECT_EQ(engine::Time::targetFrameRate, 60);
    ASSERT_NE(MainManager::MainCts(), nullptr);
    EXPECT_FALSE(MainManager::MainCts()->IsCancellationRequested());
    // The overlay covers the start; the debug screen follows "console" (false by default).
    EXPECT_TRUE(world.overlay->gameObject()->activeSelf());
    EXPECT_FALSE(world.uiManager->GetScreen<Screens::DebugScreen>()->gameObject()->activeSelf());
    // The overlay is never part of the history.
    EXPECT_TRUE(world.uiManager->path.empty());
}

TEST(MainManager, GetManagerAnswersNullWithoutRootAndNamesTheMissingClass) {
    // The root is reached through static members that outlive a single test, so a reset comes
    // first to make sure there is no root to find.
    GameWorld::Reset();
    EXPECT_EQ(MainManager::GetManager<Managers::UIManager>(), nullptr);
    GameWorld world;
    world.Begin();
    world.Build();
    try {
        // With a root present, a class that is not registered raises InvalidOperation instead of
        // giving null. Null from GetManager therefore stands for the missing root, as checked
        // above.
        MainManager::GetManager<Managers::Manager>();
        FAIL() << "expected InvalidOperation";
    } catch (const engine::InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "No child manager of type Voltrik.Managers.Manager.");
    }
}

TEST(MainManager, OnReadyReachesEarlySubscribersOnceAndLateOnesSeeIsReady) {
    GameWorld world;
    int early = 0;
    // The handler removes itself while the event is being raised, so the event has to cope with
    // its subscriber list changing during the call. Unsubscribe finds the entry by the same object
    // and method pair that was passed to Subscribe.
    struct Early {
        int* count;
        void Handle() {
            MainManager::OnReady.Unsubscribe(this, &Early::Handle);
            ++*count;
        }
    } handler{&early};
    // Subscribed before Begin(), so the event must keep its subscribers through the whole
    // start-up.
    MainManager::OnReady.Subscribe(&handler, &Early::Handle);
    world.Begin();
    world.Build();
    world.Frame(3);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(MainManager::OnReady.Count(), 0u);
    EXPECT_TRUE(MainManager::IsReady());
}

TEST(MainManager, SecondRootObjectIsRefusedAndStaysInert) {
    GameWorld world;
    LogRecorder log;
    world.Begin();
    world.Build();
    int ready = 0;
    // The first root is ready by now and its signal has passed. The counter could rise only if the
    // second root raised the event again, so it has to stay at 0.
    MainManager::OnReady.Subscribe([&ready] { ++ready; });
    engine::GameObject* second = engine::GameObject::Create("Second");
    second->AddComponent<MainManager>();
    world.Frame(2);
    // The refusal surfaces as a logged exception and does not reach the test as a throw. A count
    // of 1 after two frames shows that the refused component does not retry.
    EXPECT_EQ(log.Count("System.InvalidOperationException: [MainManager] Should be only one instance of MainManager."), 1);
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(MainManager::GetManager<Managers::UIManager>(), world.uiManager);
}

// Counts the back actions that reach it.
class BackCountingScreen : public Screens::UIScreen {
public:
    // The base version is not called, so the count is the sole effect of a back action here and
    // the history stays as the test set it.
    void Back() override { ++backs; }
    int backs = 0;
};

TEST(MainManager, SecondRootObjectLeavesEscapeToTheFirst) {
    GameWorld world;
    world.Begin();
    auto* top = world.AddScreen<BackCountingScreen>("Top");
    world.Build();
    engine::GameObject::Create("Second")->AddComponent<MainManager>();
    world.Frame();
    // The screen is put straight into the history, which makes it the target of the back action
    // without going through an opening step.
    world.uiManager->path.emplace_back(top);
    // The key counts as pressed for the next frame. If both roots passed it on, backs would be 2;
    // exactly 1 means the second root does not handle input.
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    world.Frame();
    EXPECT_EQ(top->backs, 1);
}

TEST(MainManager, BootSceneWithoutOverlayIsAContentErrorNamingTheScene) {
    GameWorld world;
    LogRecorder log;
    world.Begin();
    // The overlay is taken away between Begin() and Build(), before the start-up looks for it. The
    // failure is logged and leaves IsReady() false, and its text names both the scene and the
    // object to correct.
    world.uiManager->overlay = nullptr;
    world.Build();
    world.Frame();
    EXPECT_FALSE(MainManager::IsReady());
    EXPECT_TRUE(log.Contains("scene \"Boot\": the UIManager on \"Main\" has no overlay")) << log.entries.size();
}

TEST(MainManager, NullConfigurationDefaultsStillReachReady) {
    GameWorld world;
    LogRecorder log;
    // The content root has to change before the start-up reads its configuration. It is static
    // state, so it is set back straight afterwards; otherwise later tests would read the fixture
    // folder.
    engine::Content::SetRoot(std::string(VOLTRIK_TEST_FIXTURES) + "/Managers/LocalConfig/nulls");
    world.Begin();
    world.Build();
    engine::Content::SetRoot(VOLTRIK_DATA_DIR);
    EXPECT_TRUE(MainManager::IsReady());
    EXPECT_FALSE(world.uiManager->GetScreen<Screens::DebugScreen>()->gameObject()->activeSelf());
    // Reaching ready is not enough: an exception could be logged along the way without stopping
    // the start-up, so the entries are checked one by one and a failing one prints its text.
    for (const auto& e : log.entries) EXPECT_NE(e.type, engine::LogType::Exception) << e.text;
}

// One row: the platform to pretend, the touch_control value expected after the start-up, and how
// many change events for that key should have been raised on the way.
struct PlatformCase {
    engine::RuntimePlatform platform;
    bool touch;
    int events;
};

class MainManagerPlatform : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(MainManagerPlatform, PhonesSwitchTouchControlOn) {
    const PlatformCase c = GetParam();
    GameWorld world;
    // The platform must be set before the start-up frame, which is where touch control is decided.
    engine::Application::platform = c.platform;
    world.Begin();
    world.Build(false);
    int events = 0;
    auto* config = world.mainObject->GetComponent<Managers::LocalConfig>();
    // Build(false) leaves a gap to subscribe before the value can change. The comparison binds
    // tighter than +=, so touch_control adds 1 and any other key adds 0. On Android the value
    // turns true with 1 event; on Linux it stays false with 0, so an unchanged value is not
    // announced.
    config->OnLocalValueChanged.Subscribe([&events](const std::string& key) { events += key == "touch_control"; });
    world.Frame();
    EXPECT_EQ(config->Get<bool>("touch_control"), c.touch);
    EXPECT_EQ(events, c.events);
}

INSTANTIATE_TEST_SUITE_P(Platforms, MainManagerPlatform,
                         ::testing::Values(PlatformCase{engine::RuntimePlatform::Android, true, 1},
                                           PlatformCase{engine::RuntimePlatform::IPhone, true, 1},
                                           PlatformCase{engine::RuntimePlatform::Linux, false, 0},
                                           PlatformCase{engine::RuntimePlatform::Windows, false, 0},
                                           PlatformCase{engine::RuntimePlatform::WebGL, false, 0}));

TEST(MainManager, SetPauseDrivesTimeScaleAndLogsOnlyChanges) {
    GameWorld world;
    LogRecorder log;
    world.Begin();
    world.Build();
    MainManager::SetPause(true);
    // The repeated call asks for the state already in force, so it must add no second log line:
    // the count stays at 1.
    MainManager::SetPause(true);
    EXPECT_EQ(log.Count("[MainManager] Game Paused"), 1);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(MainManager::GamePaused());
    MainManager::SetPause(false);
    EXPECT_EQ(log.Count("[MainManager] Game Resumed"), 1);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST(MainManager, PlatformPauseIsLoggedAndKeptApartFromTheGamePause) {
    GameWorld world;
    LogRecorder log;
    world.Begin();
    world.Build();
    // This is the pause reported by the platform. It sets AppPaused() alone: GamePaused() stays
    // false and the time scale stays 1, so resuming the application cannot undo a pause made
    // through SetPause.
    engine::Application::NotifyPause(true);
    EXPECT_EQ(log.Count("[MainManager] Pause: True"), 1);
    EXPECT_TRUE(MainManager::AppPaused());
    EXPECT_FALSE(MainManager::GamePaused());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    engine::Application::NotifyPause(false);
    EXPECT_EQ(log.Count("[MainManager] Pause: False"), 1);
    EXPECT_FALSE(MainManager::AppPaused());
}

TEST(MainManager, QuitLogsAndCancelsTheMainSource) {
    GameWorld world;
    LogRecorder log;
    world.Begin();
    world.Build();
    // The token is taken before the quit, as a running task would hold it, so the check covers
    // work that started earlier and does not ask MainCts() again.
    engine::CancellationToken token = MainManager::MainCts()->Token();
    engine::MainLoop::NotifyQuit();
    EXPECT_EQ(log.Count("[MainManager] Quit"), 1);
    EXPECT_TRUE(MainManager::AppQuitting());
    EXPECT_TRUE(token.IsCancellationRequested());
}

TEST(MainManager, DestroyingTheRootCancelsWithoutLogging) {
    GameWorld world;
    LogRecorder log;
    world.Begin();
    world.Build();
    engine::CancellationToken token = MainManager::MainCts()->Token();
    // Destruction is carried out by the frame that follows, not by this call. The token taken
    // above must still be usable once the root is gone, and AppQuitting() turns true although no
    // quit was announced, hence no quit line.
    engine::Object::Destroy(world.mainObject);
    world.Frame();
    EXPECT_TRUE(MainManager::AppQuitting());
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(log.Count("[MainManager] Quit"), 0);
}

TEST(MainManager, DuplicateManagerClassStopsTheStartUpBeforeReady) {
    GameWorld world;
    LogRecorder log;
    world.Begin();
    world.Build(false);
    // A second LocalConfig on the root object.
    engine::GameObject* main = engine::SceneManager::GetSceneByName("Boot")->FindRootObject("Main");
    // The root object already has a LocalConfig. The second one must arrive before the first
    // frame, because that frame fills the registry and meets the duplicate there.
    main->AddComponent<Managers::LocalConfig>();
    world.Frame(2);
    EXPECT_FALSE(MainManager::IsReady());
    EXPECT_TRUE(log.Contains("Voltrik.Managers.LocalConfig is already registered"));
}

TEST(MainManager, BootSceneFromContentReachesReady) {
    // This test uses the Boot scene from the content folder and builds no GameWorld, so it clears
    // the shared state itself, here and at the end.
    GameWorld::Reset();
    LogRecorder log;
    engine::SceneManager::LoadScene("Boot");
    engine::NullBackend backend;
    engine::MainLoop loop(backend);
    // Five frames of a sixtieth of a second leave room for a start-up that spans several frames.
    // The single Ready line checked below shows that it completed once.
    for (int i = 0; i < 5; ++i) loop.Frame(1.0f / 60.0f);
    EXPECT_TRUE(MainManager::IsReady());
    EXPECT_EQ(log.Count("[MainManager] Ready"), 1);
    ASSERT_NE(MainManager::Camera(), nullptr);
    EXPECT_EQ(MainManager::Camera()->gameObject()->GetName(), "Main Camera");
    auto* ui = MainManager::GetManager<Managers::UIManager>();
    EXPECT_TRUE(ui->overlay->gameObject()->activeSelf());
    for (const auto& e : log.entries) EXPECT_NE(e.type, engine::LogType::Exception) << e.text;
    GameWorld::Reset();
}

}  // namespace
