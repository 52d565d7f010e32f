// UI components authored in content: the shipped demo scene loads and draws every kind, and
// authored values out of range are reported by object and field, then drawn sanely.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "UiTestSupport.h"

namespace engine_test {
namespace {

// Loads whole scenes from content and checks the UI they produce through the log, the component
// values and the renderer's frame counts. One test uses the shipped demo scene, which must load
// without errors and settle into frames that cost no rebuilding; the other uses a fixture scene
// with bad values, which must be reported and replaced by usable ones. In both, the log capture
// has to exist before the scene loads, or messages from loading would be missed.
class UiContentTest : public UiTest {};

TEST_F(UiContentTest, TheDemoSceneLoadsEveryUiComponentAndDrawsInFewBatches) {
    LogCapture log;
    engine::SceneManager::LoadScene("UIDemo");
    Frame(2);
    EXPECT_TRUE(log.OfType(engine::LogType::Error).empty());
    engine::GameObject* view = engine::GameObject::Find("Canvas/Panel/Log");
    ASSERT_NE(view, nullptr);
    auto* scroll = view->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(scroll->content.Get(), nullptr);
    EXPECT_GT(scroll->content->Size().y, 380.0f);  // the rows overflow the view
    EXPECT_FALSE(engine::GameObject::Find("Canvas/Panel/Buttons/Quit")->GetComponent<engine::Button>()->interactable());
    const auto& stats = engine::CanvasRenderer::lastFrame();
    EXPECT_GT(stats.graphics, 30);
    // Fewer batches than graphics means that at least some graphics were merged into a shared
    // batch.
    EXPECT_LT(stats.batches, stats.graphics);
    // Nothing changes before this extra frame, so any rebuild or upload counted in it would be
    // wasted work on an unchanged scene.
    Frame();
    EXPECT_EQ(engine::CanvasRenderer::lastFrame().meshRebuilds, 0);
    EXPECT_EQ(engine::CanvasRenderer::lastFrame().batchUploads, 0);
}

TEST_F(UiContentTest, OutOfRangeAuthoredValuesAreNamedAndClamped) {
    // Replaces the shipped data folder that the fixture's set-up chose, so it must come before the
    // scene is loaded.
    engine::Content::SetRoot(VOLTRIK_TEST_FIXTURES);
    LogCapture log;
    engine::SceneManager::LoadScene("ui/BadUiValues");
    Frame();
    const std::vector<std::string> errors = log.OfType(engine::LogType::Error);
    // Matches part of a message, so surrounding text and additional errors do not fail the test.
    auto has = [&](const std::string& part) {
        for (const std::string& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("[Image] Bar: fillAmount must be from 0 to 1, not 2.5"));
    EXPECT_TRUE(has("[Image] Bar: fillOrigin must be 0 or 1, not 4"));
    EXPECT_TRUE(has("[Text] Huge: fontSize must be from 0 to 512, not 100000"));
    EXPECT_TRUE(has("[Image] Pic: sprite \"textures/NoSuchImage.png\" cannot be shown"));
    auto* bar = engine::GameObject::Find("Canvas/Bar");
    ASSERT_NE(bar, nullptr);
    // The values end at the nearest limit: 2.5 becomes 1, and the font size of 100000 below
    // becomes 512.
    EXPECT_EQ(bar->GetComponent<engine::Image>()->fillAmount(), 1.0f);
    EXPECT_EQ(engine::GameObject::Find("Canvas/Huge")->GetComponent<engine::Text>()->fontSize(), 512);
}

}  // namespace
}  // namespace engine_test
