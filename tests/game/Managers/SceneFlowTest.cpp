// The scene steps and the flows' failures, in a world built in code over small fixture scenes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "game/GameWorld.h"
#include "Voltrik/Screens/GameScreen/GameScreen.h"
#include "Voltrik/Screens/RootScreen/RootScreen.h"
#include "Voltrik/UI/ProgressBar.h"

using namespace Voltrik;
using Managers::MainManager;
using VoltrikTest::GameWorld;
using VoltrikTest::LogRecorder;

namespace {

// The code-built world with what the flows need (an overlay bar, the root and in-game screens),
// reading scenes from the fixture folder once started.
class SceneFlowTest : public ::testing::Test {
protected:
    // The screens and the bar go in between Begin() and Build(), so the start-up finds them in
    // place. The content root changes last, because the start-up itself has to read the regular
    // data folder.
    void SetUp() override {
        world.Begin();
        world.AddScreen<Screens::RootScreen>("RootScreen");
        world.AddScreen<Screens::GameScreen>("GameScreen");
        bar = world.overlay->gameObject()->AddComponent<UI::ProgressBar>();
        world.overlay->progressBar = bar;
        world.Build();
        ASSERT_TRUE(MainManager::IsReady());
        engine::Content::SetRoot(std::string(VOLTRIK_TEST_FIXTURES) + "/Managers/SceneFlow");
    }
    // The content root is static, so leaving it on the fixture folder would break the tests that
    // run next.
    void TearDown() override { engine::Content::SetRoot(VOLTRIK_DATA_DIR); }

    // Runs the given number of frames, then turns the outcome of the task into text: "still
    // running" if it has not finished, the message if it failed, and an empty string if it
    // succeeded. Taking the result consumes the task, so call this once per task.
    template <class T>
    std::string FailureOf(engine::Task<T>& task, int frames = 5) {
        world.Frame(frames);
        if (!task.IsDone()) return "still running";
        try {
            std::move(task).GetResult();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    // The bar is a component of the overlay's object, which owns it; this pointer just lets the
    // tests read its progress.
    GameWorld world;
    UI::ProgressBar* bar = nullptr;
};

TEST_F(SceneFlowTest, LoadSceneMakesItActiveAndAnswersItsSceneData) {
    engine::Task<engine::Ref<Components::SceneData>> load = MainManager::LoadScene("Plain");
    world.Frame(2);
    ASSERT_TRUE(load.IsDone());
    engine::Ref<Components::SceneData> data = std::move(load).GetResult();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->heroSpawnPosition, glm::vec3(1, 2, 3));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->GetName(), "Plain");

    // No scene name is passed: the active scene, Plain at this point, is the one to go, and Boot
    // becomes active again.
    engine::Task<> unload = MainManager::UnloadScene();
    world.Frame(2);
    ASSERT_TRUE(unload.IsDone());
    // A task keeps its failure until the result is taken, so without this call an exception from
    // the unload would pass unnoticed.
    std::move(unload).GetResult();
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Plain"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), MainManager::MainScene());
}

// With Boot itself active there is nothing to unload. The call must still finish without an error,
// so callers need not check first.
TEST_F(SceneFlowTest, UnloadSceneLeavesTheBootSceneAlone) {
    engine::Task<> unload = MainManager::UnloadScene();
    EXPECT_EQ(FailureOf(unload), "");
    EXPECT_NE(engine::SceneManager::GetSceneByName("Boot"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), MainManager::MainScene());
}

struct SceneFlowBadScene {
    const char* scene;
    const char* message;
};

// SceneFlowTest already derives from the test base class, so the parameter comes in through the
// interface; TestWithParam would bring in that base a second time.
class SceneFlowBadScenes : public SceneFlowTest, public ::testing::WithParamInterface<SceneFlowBadScene> {};

TEST_P(SceneFlowBadScenes, LoadSceneFailsNamingTheFile) {
    engine::Task<engine::Ref<Components::SceneData>> load = MainManager::LoadScene(GetParam().scene);
    EXPECT_NE(FailureOf(load).find(GetParam().message), std::string::npos) << GetParam().scene;
}

// Each message is searched for as a part of the error text, so a row can give just the start of
// it. The rows cover a missing root object, a missing component, an inactive object and an absent
// file.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneFlowBadScenes,
    ::testing::Values(
        SceneFlowBadScene{"NoSceneData",
                          "scenes/NoSceneData.json: no active root object \"SceneData\" with a Voltrik.Components.SceneData component"},
        SceneFlowBadScene{"NoComponent", "scenes/NoComponent.json: no active root object \"SceneData\""},
        SceneFlowBadScene{"Inactive", "scenes/Inactive.json: no active root object \"SceneData\""},
        SceneFlowBadScene{"Missing", "Missing"}));

TEST_F(SceneFlowTest, MenuWithoutCameraSpawnStopsTheFlowWithTheOverlayOn) {
    LogRecorder log;
    engine::Task<> flow = MainManager::LoadMainMenu();
    // Checked before any frame has run: the flow shows the overlay within the call itself, ahead
    // of its first wait.
    EXPECT_TRUE(world.overlay->gameObject()->activeSelf());
    EXPECT_NE(FailureOf(flow).find("scenes/Level-0.json: SceneData > Voltrik.Components.SceneData, field \"cameraSpawn\""),
              std::string::npos);
    // Many more frames pass after the failure to show that no later step hides the overlay or
    // fills the bar, so the half-loaded state stays covered.
    world.Frame(200);
    EXPECT_TRUE(world.overlay->gameObject()->activeSelf());
    EXPECT_LT(bar->Progress(), 1.0f);
}

TEST_F(SceneFlowTest, LevelThatCannotLoadStopsTheFlowWithTheOverlayOn) {
    // The fixture folder has no Level-1.
    engine::Task<> flow = MainManager::LoadLevel();
    EXPECT_NE(FailureOf(flow), "");
    world.Frame(200);
    EXPECT_TRUE(world.overlay->gameObject()->activeSelf());
    EXPECT_TRUE(world.uiManager->path.empty()) << "the in-game screen never opened";
}

TEST_F(SceneFlowTest, OverlayWithoutBarIsAContentError) {
    // The bar is removed after the start-up, so the flow has to check for it. Zero frames are
    // enough for the error to be there, which means the check comes before the flow waits for
    // anything.
    world.overlay->progressBar = nullptr;
    engine::Task<> flow = MainManager::LoadMainMenu();
    EXPECT_NE(FailureOf(flow, 0).find("overlay has no progressBar"), std::string::npos);
}

}  // namespace
