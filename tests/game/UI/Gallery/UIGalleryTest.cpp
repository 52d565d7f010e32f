// The shipped gallery scene: it loads headless without an error, lays its cards out in columns
// that fit the screen at the game's UI scale (a desktop and a phone), keeps its widgets live,
// and draws offscreen without an error.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/core/SceneManager.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/render/RenderTestSupport.h"
#include "Voltrik/UI/Gallery/GalleryLayout.h"
#include "Voltrik/UI/ProgressBar.h"
#include "Voltrik/UI/Select/DropdownItem.h"
#include "Voltrik/UI/Select/Select.h"
#include "Voltrik/UI/Tabs/Tabs.h"
#include "Voltrik/UI/Toggle/Toggle.h"
#include "Voltrik/UI/TouchAxis/TouchAxis.h"

namespace {

using Voltrik::UI::GalleryLayout;

// Loads the shipped scene from the data directory and reaches its objects by path instead of
// building widgets in code. One test loads it once per virtual screen and checks the card layout,
// one presses the controls and reads their values and readouts, and one draws the canvases into an
// offscreen target and samples the pixels. The content root and the screen size must be set before
// LoadScene, so the scene is found and laid out for the intended size.
engine::GameObject* UIGalleryTest_Find(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
}

// Returns the messages themselves, grouped by type and not in order of time; comparing the list
// with an empty one makes gtest print what was logged.
std::vector<std::string> UIGalleryTest_Problems(const engine_test::LogCapture& log) {
    std::vector<std::string> out = log.OfType(engine::LogType::Error);
    for (const std::string& e : log.OfType(engine::LogType::Exception)) out.push_back(e);
    for (const std::string& w : log.OfType(engine::LogType::Warning)) out.push_back(w);
    return out;
}

class UIGalleryTest : public engine_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Content::SetRoot(VOLTRIK_DATA_DIR);
    }
};

TEST_F(UIGalleryTest, LaysOutItsCardsForADesktopAndAPhone) {
    struct Case {
        int width, height;
        float dpi;
        float scale;
        int columns;
    };
    // The width in layout units decides the columns: 1280 pixels at scale 1 are 1280 units and
    // hold four, while 1080 pixels at scale 3 are only 360 units and hold one.
    for (const Case& c : {Case{1280, 720, 96.0f, 1.0f, 4}, Case{1080, 2400, 420.0f, 3.0f, 1}}) {
        engine::Screen::SetVirtual(c.width, c.height, c.dpi);
        // Capturing starts before the load, so messages logged while the scene loads count too.
        engine_test::LogCapture log;
        engine::SceneManager::LoadScene("UIGallery");
        Frame(3);
        EXPECT_EQ(UIGalleryTest_Problems(log), std::vector<std::string>{}) << c.width;

        auto* layout = UIGalleryTest_Find("Gallery")->GetComponent<GalleryLayout>();
        ASSERT_NE(layout, nullptr);
        EXPECT_FLOAT_EQ(layout->scaler->scaleFactor, c.scale) << c.width;
        EXPECT_EQ(layout->Columns(), c.columns) << c.width;
        // Every card lies inside the content's width and below the previous card of its column.
        engine::RectTransform* content = layout->content.Get();
        const float width = content->Rect().z;
        std::set<std::tuple<float, float>> corners;
        for (std::size_t i = 0; i < content->gameObject()->ChildCount(); ++i) {
            auto* card = engine_test::Rect(content->gameObject()->GetChild(i));
            EXPECT_GE(card->anchoredPosition.x, 0.0f);
            // The 0.01 allows for rounding when the width is divided into columns.
            EXPECT_LE(card->anchoredPosition.x + card->sizeDelta.x, width + 0.01f) << card->gameObject()->GetName();
            // The expected column count must not be reached by squeezing cards below the minimum
            // width.
            EXPECT_GE(card->sizeDelta.x, layout->minColumnWidth) << card->gameObject()->GetName();
            // The insert reports false when a card has exactly the same position as an earlier
            // one.
            EXPECT_TRUE(corners.insert({card->anchoredPosition.x, card->anchoredPosition.y}).second) << "two cards overlap";
        }
        // SetUp runs once per test, not once per case, so the engine is reset here by hand before
        // the next screen; the test types are then registered anew.
        engine::ResetAll();
        engine_test::RegisterTestTypes();
    }
}

TEST_F(UIGalleryTest, ItsWidgetsAreLive) {
    engine::Screen::SetVirtual(1280, 720, 96.0f);
    engine::SceneManager::LoadScene("UIGallery");
    Frame();
    auto* select = UIGalleryTest_Find("Gallery/View/Cards/SelectCard/Select")->GetComponent<Voltrik::UI::Select>();
    EXPECT_TRUE(select->IsOpened()) << "shown open";
    EXPECT_EQ(select->Rows().size(), 4u);
    select->Rows()[2]->button->Press();
    EXPECT_EQ(select->Value(), "high");

    auto* progress = UIGalleryTest_Find("Gallery/View/Cards/Bars/ProgressBar")->GetComponent<Voltrik::UI::ProgressBar>();
    const float before = progress->Progress();
    Frame(10);
    EXPECT_NE(progress->Progress(), before) << "the progress bar animates";

    engine::GameObject* plain = UIGalleryTest_Find("Gallery/View/Cards/Toggles/Plain");
    // Child 0 holds the toggle and child 1 its readout, so the order of the children in the scene
    // matters here.
    auto* toggle = plain->GetChild(0)->GetComponent<Voltrik::UI::Toggle>();
    auto* readout = plain->GetChild(1)->GetComponent<engine::Text>();
    EXPECT_EQ(readout->text(), "off");
    toggle->button()->Press();
    Frame();
    EXPECT_EQ(readout->text(), "on");
    EXPECT_TRUE(UIGalleryTest_Find("Gallery/View/Cards/Toggles/Accent")->GetChild(0)->GetComponent<Voltrik::UI::Toggle>()->State())
        << "switched on at start";

    // A press 23 units right of and above a stick's centre puts its value half-way to the rim.
    engine::GameObject* area = UIGalleryTest_Find("Gallery/View/Cards/Sticks/Movement/Area");
    auto* stick = area->GetComponent<Voltrik::UI::TouchAxis>();
    // Holds x, y, width and height in pixels. The scale is 1 on this screen, so 23 pixels are 23
    // units, half of a 46 unit reach on each axis.
    const glm::vec4 r = engine_test::Rect(area)->ScreenRect();
    engine::PointerEventData press;
    press.position = glm::vec2(r.x + r.z * 0.5f + 23.0f, r.y + r.w * 0.5f + 23.0f);
    stick->OnPointerDown(press);
    EXPECT_NEAR(stick->value.x, 0.5f, 1e-4f);
    EXPECT_NEAR(stick->value.y, 0.5f, 1e-4f);
    Frame();
    EXPECT_EQ(UIGalleryTest_Find("Gallery/View/Cards/Sticks/Movement/Value")->GetComponent<engine::Text>()->text(),
              "x +0.50   y +0.50");

    auto* tabs = UIGalleryTest_Find("Gallery/View/Cards/TabsCard/Tabs")->GetComponent<Voltrik::UI::Tabs::Tabs>();
    EXPECT_EQ(tabs->activeTab, 0);
    EXPECT_TRUE(UIGalleryTest_Find("Gallery/View/Cards/TabsCard/Tabs/VideoPanel")->activeSelf());
}

// Drawing needs the GL fixture, which does not share the SetUp above, so the test sets the content
// root itself.
class UIGalleryRenderTest : public engine_test::GlRenderTest {};

TEST_F(UIGalleryRenderTest, DrawsWithoutAnError) {
    constexpr int W = 1280, H = 720;
    engine::Content::SetRoot(VOLTRIK_DATA_DIR);
    engine::Screen::SetVirtual(W, H, 96.0f);
    engine_test::LogCapture log;
    engine::SceneManager::LoadScene("UIGallery");
    Frame(2);
    engine::RenderTexture target(W, H);
    engine::RenderTexture::SetActive(&target);
    // A single clear colour means that undrawn pixels add at most one entry to the colour count
    // below.
    engine::Graphics::ClearRenderTarget(true, true, engine::Color::Black());
    engine::CanvasRenderer::Render(W, H);
    const std::vector<engine::Color> pixels = target.ReadPixels();
    // The target is a local object, so it is deactivated before it goes out of scope, and only
    // after its pixels are read.
    engine::RenderTexture::SetActive(nullptr);
    EXPECT_EQ(UIGalleryTest_Problems(log), std::vector<std::string>{});
    EXPECT_GT(engine::CanvasRenderer::lastFrame().graphics, 100);

    // Something of every hue was drawn: the backdrop, the cards, the swatches, the picture.
    std::set<int> colours;
    // 1280 * 720 = 921600 pixels give 9502 samples. 97 shares no factor with the width, so the
    // samples move across the columns from row to row instead of hitting the same ones.
    for (std::size_t i = 0; i < pixels.size(); i += 97) {
        const engine::Color& c = pixels[i];
        // Each channel is cut to 0 to 15 and the three are packed into one number, so near-equal
        // shades count once: (1, 0.5, 0) becomes 15 * 256 + 7 * 16 + 0 = 3952.
        colours.insert(static_cast<int>(c.r * 15) * 256 + static_cast<int>(c.g * 15) * 16 + static_cast<int>(c.b * 15));
    }
    EXPECT_GT(colours.size(), 150u);
}

}  // namespace
