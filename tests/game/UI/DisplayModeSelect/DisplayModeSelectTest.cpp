// The display-mode control: the current mode active, a choice applied at once and found again.
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "game/UI/SelectFixture.h"
#include "Voltrik/UI/DisplayModeSelect/DisplayModeSelect.h"

using engine::FullScreenMode;
using engine::Screen;
using Voltrik::UI::DisplayModeSelect;

namespace {

// Checks the control in both directions: from the screen's mode to the entry shown, and from a
// clicked row to the screen's mode. The first test makes a new control for each mode, the second
// keeps one control, switches the mode by clicks and turns its object off and on to see the entry
// found again. Clicks go by row index, where 0 is fullscreen and 1 is windowed.
class DisplayModeSelectTest : public VoltrikTest::SelectFixture {};

TEST_F(DisplayModeSelectTest, ActivatesTheEntryOfTheCurrentMode) {
    struct Case {
        FullScreenMode mode;
        const char* label;
        const char* value;
    };
    // The last two modes have no entry of their own: the label falls back to the caption, the
    // value is empty and no item is active.
    const Case cases[] = {
        {FullScreenMode::Windowed, "Windowed", "windowed"},
        {FullScreenMode::FullScreenWindow, "Fullscreen", "fullscreen"},
        {FullScreenMode::ExclusiveFullScreen, "Display Mode", ""},
        {FullScreenMode::MaximizedWindow, "Display Mode", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Screen::SetMode(c.mode);
        auto* select = MakeSelect<DisplayModeSelect>();
        EXPECT_EQ(LabelOf(select), c.label);
        EXPECT_EQ(select->Value(), c.value);
        EXPECT_EQ(select->ActiveItem() != nullptr, *c.value != '\0');
        ASSERT_EQ(select->Items().size(), 2u);
        EXPECT_EQ(select->Items()[0].text, "Fullscreen");
        EXPECT_EQ(select->Items()[1].text, "Windowed");
        EXPECT_EQ(Screen::fullScreenMode, c.mode) << "enabling keeps the mode";
        // Each case ends with its control destroyed and a frame run, so the next mode is set
        // without an old control around.
        engine::Object::Destroy(select->gameObject());
        Frame();
    }
}

TEST_F(DisplayModeSelectTest, ChoosingAModeSwitchesTheDisplayAndShowsItOnReturn) {
    Screen::SetMode(FullScreenMode::FullScreenWindow);
    auto* select = MakeSelect<DisplayModeSelect>({}, true);
    select->button->Press();
    ClickRow(select, 1);
    // Checked before a frame runs and again after one, so a switch that came late or was undone by
    // the frame would show.
    EXPECT_EQ(Screen::fullScreenMode, FullScreenMode::Windowed);
    EXPECT_FALSE(Screen::fullScreen);
    Frame();
    EXPECT_EQ(Screen::fullScreenMode, FullScreenMode::Windowed) << "the display took it";

    select->gameObject()->SetActive(false);
    select->gameObject()->SetActive(true);
    EXPECT_EQ(LabelOf(select), "Windowed");
    EXPECT_EQ(select->Value(), "windowed");

    select->button->Press();
    ClickRow(select, 0);
    Frame();
    EXPECT_EQ(Screen::fullScreenMode, FullScreenMode::FullScreenWindow);
    EXPECT_TRUE(Screen::fullScreen);
}

}  // namespace
