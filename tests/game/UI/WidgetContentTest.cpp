// The widgets authored in content: a scene with a progress bar, a drop-down with its row
// template and a full-screen button loads and works; a negative animation time and a gallery
// column narrower than a layout unit are refused by name.
#include <gtest/gtest.h>

#include "engine/core/ContentLoader.h"
#include "engine/core/Exceptions.h"
#include "engine/core/SceneManager.h"
#include "engine/EngineTestSupport.h"
#include "engine/ui/UiTestSupport.h"
#include "Voltrik/UI/FullScreenButton.h"
#include "Voltrik/UI/ProgressBar.h"
#include "Voltrik/UI/Select/DropdownItem.h"
#include "Voltrik/UI/Select/Select.h"

namespace {

class WidgetContentTest : public engine_test::UiTest {
protected:
    // The content root is switched before any scene loads, so the scene names below resolve among
    // the test fixtures.
    void SetUp() override {
        UiTest::SetUp();
        engine::Content::SetRoot(VOLTRIK_TEST_FIXTURES);
    }
};

TEST_F(WidgetContentTest, AuthoredWidgetsLoadAndWork) {
    // Declared before the load so that errors logged while loading are caught too.
    engine_test::LogCapture log;
    engine::SceneManager::LoadScene("ui/Widgets");
    Frame();
    EXPECT_TRUE(log.OfType(engine::LogType::Error).empty());

    auto* bar = engine::GameObject::Find("Canvas/Progress")->GetComponent<Voltrik::UI::ProgressBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->Progress(), 0.25f);
    // `z` is the width of the fill: 50 is a quarter of the 200 it reaches when full.
    EXPECT_FLOAT_EQ(bar->bar->Rect().z, 50.0f) << "enabling drew the authored fraction";
    engine::Task<> fill = bar->Animate(1.0f, engine::CancellationToken::None);
    // Enough frames for the authored duration to run out; the task finishes only as frames pass.
    Frame(31);
    EXPECT_TRUE(fill.IsDone()) << "the authored half second";
    EXPECT_FLOAT_EQ(bar->bar->Rect().z, 200.0f);

    auto* select = engine::GameObject::Find("Canvas/Select")->GetComponent<Voltrik::UI::Select>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->Value(), "low");
    // Opening the list makes the rows. The count is asserted because the lines below index row 1.
    select->button->Press();
    ASSERT_EQ(select->Rows().size(), 2u);
    EXPECT_EQ(select->Rows()[1]->Label()->text(), "High");
    // Picking a row sets the value, shows the row's text and closes the list. Value and text
    // differ: "high" against "High".
    select->Rows()[1]->button->Press();
    EXPECT_EQ(select->Value(), "high");
    EXPECT_EQ(select->label->text(), "High");
    EXPECT_FALSE(select->IsOpened());

    engine::GameObject::Find("Canvas/FullScreen")->GetComponent<engine::Button>()->Press();
    // The note must be the last thing logged, so nothing else may log after the press.
    EXPECT_EQ(log.records.back().text, Voltrik::UI::FullScreenButton::Note);
}

TEST_F(WidgetContentTest, NegativeAnimationDurationIsRefusedByName) {
    try {
        engine::SceneManager::LoadScene("ui/BadProgressBar");
        // FAIL returns from the test and throws nothing, so it cannot end up in the catch below.
        FAIL() << "the scene loaded";
    } catch (const engine::ContentError& e) {
        // The whole message is compared, so rewording it or changing how the object path is
        // written fails here. The bound is inclusive: a duration of 0 is allowed.
        EXPECT_STREQ(e.what(), "data/scenes/ui/BadProgressBar.json: Canvas/Progress > Voltrik.UI.ProgressBar, field "
                               "\"animationDuration\": expected a number of at least 0, found -2");
    }
}

TEST_F(WidgetContentTest, AGalleryColumnNarrowerThanALayoutUnitIsRefusedByName) {
    try {
        engine::SceneManager::LoadScene("ui/BadGalleryLayout");
        FAIL() << "the scene loaded";
    } catch (const engine::ContentError& e) {
        // 0.001 is positive and still refused, so the check is on the minimum of 1, not on the
        // sign. The component sits on the root object, hence the path "Canvas" alone.
        EXPECT_STREQ(e.what(), "data/scenes/ui/BadGalleryLayout.json: Canvas > Voltrik.UI.GalleryLayout, field "
                               "\"minColumnWidth\": expected a number of at least 1, found 0.001");
    }
}

}  // namespace
