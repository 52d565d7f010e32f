// The full-screen button without a hosting page (every build but the browser's): a click only logs
// its note, and only while the component is enabled.
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTestSupport.h"
#include "Voltrik/UI/FullScreenButton.h"

using Voltrik::UI::FullScreenButton;

namespace {

class FullScreenButtonTest : public engine_test::UiTest {};

TEST_F(FullScreenButtonTest, ClickLogsTheNoteAndChangesNothing) {
    engine_test::LogCapture log;
    engine::GameObject* go = MakeRect(MakeCanvas(), "FullScreen");
    auto* button = go->AddComponent<engine::Button>();
    auto* full = go->AddComponent<FullScreenButton>();
    button->Press();
    Frame();
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].text, FullScreenButton::Note);
    EXPECT_EQ(engine::Screen::fullScreenMode, engine::FullScreenMode::Windowed);

    full->SetEnabled(false);
    button->Press();
    EXPECT_EQ(log.records.size(), 1u) << "unwired while disabled";
    full->SetEnabled(true);
    button->Press();
    EXPECT_EQ(log.records.size(), 2u) << "wired once again, not twice";
}

}  // namespace
