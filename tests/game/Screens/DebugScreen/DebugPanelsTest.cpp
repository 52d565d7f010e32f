// The debug console's panels: display metrics, free memory, frame rate, the configuration
// switches' colours and clicks, and the touch markers.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/SystemMemory.h"
#include "Tessaro/Block/Block.h"
#include "game/Screens/DebugScreen/DebugConsoleWorld.h"
#include "Voltrik/Screens/DebugScreen/DebugInfo.h"
#include "Voltrik/Screens/DebugScreen/FpsMeter.h"
#include "Voltrik/Screens/DebugScreen/LocalConfigSwitch.h"
#include "Voltrik/Screens/DebugScreen/RamStatus.h"
#include "Voltrik/Screens/DebugScreen/TouchShower.h"

using namespace Voltrik;
using engine::Input;
using Managers::MainManager;
using VoltrikTest::DebugConsoleWorld;
using VoltrikTest::GameWorld;

namespace {

// ---- display metrics -------------------------------------------------------------------------

struct DebugPanelsTest_InfoCase {
    const char* name;
    int width, height;
    float dpi;
    const char* text;
};

// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the struct as raw bytes.
void PrintTo(const DebugPanelsTest_InfoCase& c, std::ostream* os) { *os << c.name; }

class DebugInfoLines : public ::testing::TestWithParam<DebugPanelsTest_InfoCase> {};

TEST_P(DebugInfoLines, ShowTheScreenAndTheUiScale) {
    const DebugPanelsTest_InfoCase c = GetParam();
    DebugConsoleWorld w;
    auto* info = engine_test::MakeRect(w.screen->gameObject(), "Info");
    // DebugInfo is given no label here: it has to find the Text on its own object, which the last
    // check of this test confirms.
    engine::Text* label = info->AddComponent<engine::Text>();
    info->AddComponent<UI::DebugInfo>();
    w.Show();
    // The display changes after the panel is already up, so the test also covers a panel that must
    // follow a new size, not just one that reads it at the start.
    engine::Screen::SetVirtual(c.width, c.height, c.dpi);
    w.Frame(2);
    // Describe is checked on its own and then through the label, so a failure tells a wrong text
    // from a label that was not refreshed.
    EXPECT_EQ(UI::DebugInfo::Describe(*w.ui), c.text);
    EXPECT_EQ(label->text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DebugInfoLines,
    ::testing::Values(
        DebugPanelsTest_InfoCase{"desktop_720p", 1280, 720, 96.0f,
                                 "Screen size: 1280x720;\nBase size: 360;\nMax size: 800;\nDPI: 96;\nBase DPI: 96;\n"
                                 "Scale factor: 1;\nScaled size: 1280x720;\n"},
        DebugPanelsTest_InfoCase{"desktop_1080p", 1920, 1080, 96.0f,
                                 "Screen size: 1920x1080;\nBase size: 360;\nMax size: 800;\nDPI: 96;\nBase DPI: 96;\n"
                                 "Scale factor: 1.35;\nScaled size: 1422.22x800;\n"},
        DebugPanelsTest_InfoCase{"phone", 1080, 2400, 420.0f,
                                 "Screen size: 1080x2400;\nBase size: 360;\nMax size: 800;\nDPI: 420;\nBase DPI: 96;\n"
                                 "Scale factor: 3;\nScaled size: 360x800;\n"},
        DebugPanelsTest_InfoCase{"tablet_fractional_dpi", 1536, 2048, 264.5f,
                                 "Screen size: 1536x2048;\nBase size: 360;\nMax size: 800;\nDPI: 264.5;\nBase DPI: 96;\n"
                                 "Scale factor: 2.75521;\nScaled size: 557.49x743.32;\n"}));

// ---- free memory and frame rate --------------------------------------------------------------

struct DebugPanelsTest_RamCase {
    // An empty optional means that no figure is available, which is a different case from 0 bytes:
    // one reads "n/a", the other "000 MB".
    std::optional<std::uint64_t> bytes;
    const char* text;
};

class RamStatusText : public ::testing::TestWithParam<DebugPanelsTest_RamCase> {};

TEST_P(RamStatusText, IsWholeMebibytesOfAtLeastThreeDigitsOrSaysThereIsNoFigure) {
    EXPECT_EQ(UI::RamStatus::Format(GetParam().bytes), GetParam().text);
}

constexpr std::uint64_t DebugPanelsTest_MiB = 1048576;

// Small figures are padded with zeros to three digits, larger ones keep all of theirs. The largest
// 64-bit value gives 2^44 - 1 = 17592186044415, which shows that the rounding down does not
// overflow.
INSTANTIATE_TEST_SUITE_P(
    Figures, RamStatusText,
    ::testing::Values(DebugPanelsTest_RamCase{95 * DebugPanelsTest_MiB, "💽 095 MB"},
                      DebugPanelsTest_RamCase{2048 * DebugPanelsTest_MiB, "💽 2048 MB"},
                      // Whole MiB, rounded down: a byte short of 96 MiB is still 95.
                      DebugPanelsTest_RamCase{96 * DebugPanelsTest_MiB - 1, "💽 095 MB"},
                      DebugPanelsTest_RamCase{0, "💽 000 MB"},
                      DebugPanelsTest_RamCase{std::numeric_limits<std::uint64_t>::max(), "💽 17592186044415 MB"},
                      DebugPanelsTest_RamCase{std::nullopt, "💽 n/a"}));

TEST(DebugPanelsTest, TheRamPanelShowsThisMachinesFigure) {
    DebugConsoleWorld w;
    engine::GameObject* ram = engine_test::MakeRect(w.screen->gameObject(), "Ram");
    // The object stays inactive until its label is assigned, so that RamStatus does not become
    // enabled with statusText still empty.
    ram->SetActive(false);
    engine::Text* label = ram->AddComponent<engine::Text>();
    ram->AddComponent<UI::RamStatus>()->statusText = label;
    ram->SetActive(true);
    w.Show();
    w.Frame();
    const std::string text = label->text();
#if defined(__linux__) && !defined(__ANDROID__)
    // Lengths are in bytes: the icon takes four in UTF-8 and the space one, and " MB" takes three.
    // More than 8 therefore means that there is at least one digit between them, and the substr
    // calls stay within the text.
    ASSERT_GT(text.size(), 8u);
    EXPECT_EQ(text.substr(0, 5), "💽 ");
    EXPECT_EQ(text.substr(text.size() - 3), " MB");
    EXPECT_NE(text, "💽 000 MB");
#else
    // Elsewhere the machine may have no figure to give, so the label is only compared with what
    // the same source returns, "n/a" included.
    EXPECT_EQ(text, UI::RamStatus::Format(engine::SystemMemory::AvailableBytes()));
#endif
}

TEST(DebugPanelsTest, TheFrameRateIsTheSmoothedFrameTimeInWholeFramesASecond) {
    // The rate is the inverse of the frame time, rounded to the nearest whole number: 59.6 becomes
    // 60, and 1 / 0.04 is 25.
    EXPECT_EQ(FpsMeter::Format(1.0f / 60.0f), "60");
    EXPECT_EQ(FpsMeter::Format(1.0f / 59.6f), "60");
    EXPECT_EQ(FpsMeter::Format(0.04f), "25");
    // The smallest float, about 1.4e-45, has an inverse near 7e44. That is beyond the range of
    // float and of the integer types, so the formatting has to work in a wider floating type to
    // give 45 digits.
    EXPECT_EQ(FpsMeter::Format(std::numeric_limits<float>::denorm_min()).size(), 45u) << "7e44 in digits, no overflowing cast";

    DebugConsoleWorld w;
    auto* fps = engine_test::MakeRect(w.screen->gameObject(), "Fps");
    engine::Text* label = fps->AddComponent<engine::Text>();
    FpsMeter* meter = fps->AddComponent<FpsMeter>();
    w.Show();
    w.Frame(2);
    // Starting from 0, the smoothing reads high at first.
    EXPECT_GT(std::stoi(label->text()), 60);
    // Enough frames for the smoothed time to climb from 0 to a value that rounds to 60.
    w.Frame(200);
    EXPECT_EQ(label->text(), "60");
    // A paused game still draws frames: the meter goes on.
    MainManager::SetPause(true);
    w.Frame(30);
    EXPECT_EQ(label->text(), "60");
    // A tolerance of 1e-5 s around 1/60 s keeps the rate between about 59.96 and 60.04, much
    // tighter than the rounded label can show.
    EXPECT_NEAR(meter->deltaTime, 1.0f / 60.0f, 1e-5f);
    MainManager::SetPause(false);
}

// ---- configuration switches ------------------------------------------------------------------

struct DebugPanelsTest_Switch {
    // The pointers start as null so that a test can declare the struct first and fill it later, as
    // the colour test does.
    UI::LocalConfigSwitch* control = nullptr;
    Tessaro::Tessaro1::Block* block = nullptr;
    engine::Button* button = nullptr;
};

// A switch on its own canvas, enabled now (before the start-up when the world is not yet run).
DebugPanelsTest_Switch DebugPanelsTest_MakeSwitch(const std::string& key) {
    engine::GameObject* canvas = engine_test::MakeCanvas("Switches");
    engine::GameObject* go = engine_test::MakeRect(canvas, key);
    // Kept inactive while the parts are added and wired, because enabling is the moment when the
    // switch looks at its key, block and button. Activating it earlier would let it run with empty
    // fields.
    go->SetActive(false);
    DebugPanelsTest_Switch s;
    s.block = go->AddComponent<Tessaro::Tessaro1::Block>();
    s.button = go->AddComponent<engine::Button>();
    s.control = go->AddComponent<UI::LocalConfigSwitch>();
    s.control->parameter = key;
    s.control->block = s.block;
    s.control->button = s.button;
    go->SetActive(true);
    return s;
}

struct DebugPanelsTest_ColourCase {
    const char* name;
    bool value;
    // Whether the switch is enabled before the root object is ready.
    bool beforeReady;
};

void PrintTo(const DebugPanelsTest_ColourCase& c, std::ostream* os) { *os << c.name; }

class SettingSwitchColours : public ::testing::TestWithParam<DebugPanelsTest_ColourCase> {};

TEST_P(SettingSwitchColours, AreInactiveUntilReadyThenTheValues) {
    const DebugPanelsTest_ColourCase c = GetParam();
    GameWorld world;
    world.Begin();
    // The false argument leaves the start-up to the first frame. That opens the gap in which a
    // switch can be enabled before the configuration is ready.
    world.Build(false);
    // The override has to be set before that first frame, so that the start-up already finds the
    // value this case asks for.
    MainManager::SetConfigOverrides({{"show_touches", c.value}});
    DebugPanelsTest_Switch s;
    if (c.beforeReady) {
        s = DebugPanelsTest_MakeSwitch("show_touches");
        // Until the configuration is ready the switch has no value to show, so it is grey and
        // cannot be pressed.
        EXPECT_EQ(s.block->border.Color(), s.control->inactiveColor);
        EXPECT_FALSE(s.button->interactable());
    }
    world.Frame();
    ASSERT_TRUE(MainManager::IsReady());
    // The late switch finds a ready configuration at once and needs no further frame, since the
    // checks follow directly.
    if (!c.beforeReady) s = DebugPanelsTest_MakeSwitch("show_touches");
    EXPECT_TRUE(s.button->interactable());
    EXPECT_EQ(s.block->border.Color(), c.value ? s.control->enabledColor : s.control->disabledColor);
}

// Both values are tried on both sides of the start-up, and the final colour may depend on the
// value alone, not on when the switch was enabled.
INSTANTIATE_TEST_SUITE_P(States, SettingSwitchColours,
                         ::testing::Values(DebugPanelsTest_ColourCase{"on_before_ready", true, true},
                                           DebugPanelsTest_ColourCase{"off_before_ready", false, true},
                                           DebugPanelsTest_ColourCase{"on_after_ready", true, false},
                                           DebugPanelsTest_ColourCase{"off_after_ready", false, false}));

TEST(DebugPanelsTest, ASwitchWritesTheNegatedValueAndFollowsEveryWriterWhileEnabled) {
    GameWorld world;
    world.Begin();
    world.Build();
    auto* config = world.mainObject->GetComponent<Managers::LocalConfig>();
    DebugPanelsTest_Switch s = DebugPanelsTest_MakeSwitch("touch_control");
    ASSERT_FALSE(config->Get<bool>("touch_control"));
    EXPECT_EQ(s.block->border.Color(), s.control->disabledColor);

    // No frame runs between the press and the checks: writing the value and recolouring both
    // happen within the call.
    s.button->Press();
    EXPECT_TRUE(config->Get<bool>("touch_control"));
    EXPECT_EQ(s.block->border.Color(), s.control->enabledColor);
    // Here the write comes from outside the switch, so the colour can only change because the
    // switch listens to the configuration.
    config->Set<bool>("touch_control", false);
    EXPECT_EQ(s.block->border.Color(), s.control->disabledColor);
    config->Set<bool>("console", true);
    EXPECT_EQ(s.block->border.Color(), s.control->disabledColor) << "another key changes nothing";

    // Disabling must cut both directions. The press may no longer write, and the later write of
    // true leaves the colour at its last state, although it no longer matches the stored value.
    s.control->SetEnabled(false);
    s.button->Press();
    EXPECT_FALSE(config->Get<bool>("touch_control")) << "a disabled switch is unwired";
    config->Set<bool>("touch_control", true);
    EXPECT_EQ(s.block->border.Color(), s.control->disabledColor) << "a disabled switch no longer follows";
}

TEST(DebugPanelsTest, ASwitchOnAKeyTheConfigurationLacksStaysGreyAndSaysWhich) {
    GameWorld world;
    world.Begin();
    world.Build(false);
    // Recording starts before the switch is made so that its message is caught whenever it is
    // logged. The standard error output is off only while the expected message is produced.
    VoltrikTest::LogRecorder recorder;
    engine::Log::SetStderrEnabled(false);
    DebugPanelsTest_Switch s = DebugPanelsTest_MakeSwitch("no_such_key");
    world.Frame();
    engine::Log::SetStderrEnabled(true);
    EXPECT_TRUE(MainManager::IsReady()) << "the start-up went on";
    // Exactly one record is expected: the faulty key is named, but not again with each later step
    // of the start-up.
    EXPECT_EQ(recorder.CountContaining("[LocalConfigSwitch] \"no_such_key\" cannot be read as a boolean"), 1);
    EXPECT_EQ(s.block->border.Color(), s.control->inactiveColor);
    EXPECT_FALSE(s.button->interactable());
}

// ---- touch markers ---------------------------------------------------------------------------

class TouchShowerTest : public ::testing::Test {
protected:
    TouchShowerTest() {
        auto* touches = engine_test::MakeRect(w.screen->gameObject(), "Touches");
        // The object is inactive while the marker template is assigned, so the shower does not
        // become enabled without it.
        touches->SetActive(false);
        shower = touches->AddComponent<UI::TouchShower>();
        shower->touchPrefab =
            engine::Prefab<engine::RectTransform>(engine::ContentLoader::LoadPrefab("Debug/TouchMarker"));
        touches->SetActive(true);
        w.Show();
    }
    // The index is the touch's place in the list, not the finger's id: finger 1 is at index 0.
    // Using at() turns a marker that was not created into an exception instead of an invalid read.
    bool Shown(std::size_t index) const { return shower->touchInstances().at(index)->gameObject()->activeSelf(); }
    // Positions are in canvas units from the screen's centre. At scale 1 on 1280x720, a finger at
    // (700, 400) is at (700 - 640, 400 - 360) = (60, 40).
    glm::vec2 At(std::size_t index) const { return shower->touchInstances().at(index)->anchoredPosition; }

    DebugConsoleWorld w;
    UI::TouchShower* shower = nullptr;
};

TEST_F(TouchShowerTest, MarkersFollowTheFingersAndAreReusedPerIndex) {
    Input::TouchDown(1, {100, 100});
    w.Frame();
    EXPECT_TRUE(shower->touchInstances().empty()) << "\"show_touches\" is off";
    // The finger is lifted while the setting is still off, so the touch at (640, 360) below starts
    // as a new one.
    Input::TouchUp(1, {100, 100});
    w.Frame();

    w.config->Set<bool>("show_touches", true);
    Input::TouchDown(1, {640, 360});
    w.Frame();
    ASSERT_EQ(shower->touchInstances().size(), 1u);
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(At(0), glm::vec2(0, 0)) << "the screen's centre is its pivot";
    Input::TouchMove(1, {700, 400});
    Input::TouchDown(2, {100, 50});
    w.Frame();
    ASSERT_EQ(shower->touchInstances().size(), 2u);
    EXPECT_EQ(At(0), glm::vec2(60, 40));
    // Follows the same sum as the first marker: 100 - 640 = -540 and 50 - 360 = -310.
    EXPECT_EQ(At(1), glm::vec2(-540, -310));
    // A finger that rests must keep its marker; only lifting it may take the marker away.
    w.Frame();  // both stationary
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(At(0), glm::vec2(60, 40));

    // The first finger lifts: its marker goes, the second finger's stays with it.
    Input::TouchUp(1, {700, 400});
    w.Frame();
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    Input::TouchMove(2, {120, 60});
    w.Frame();
    // Finger 2 keeps index 1 although index 0 is free. If the indices closed up, its marker would
    // jump to the first instance.
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(At(1), glm::vec2(-520, -300));

    // A new finger takes index 0 again, and its marker.
    engine::RectTransform* first = shower->touchInstances()[0].Get();
    Input::TouchDown(3, {1000, 700});
    w.Frame();
    EXPECT_EQ(shower->touchInstances().size(), 2u);
    // The same object as before must come back. Comparing the pointer as well as the count shows
    // that the marker was reused and not replaced.
    EXPECT_EQ(shower->touchInstances()[0].Get(), first);
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(At(0), glm::vec2(360, 340));
}

TEST_F(TouchShowerTest, SwitchingShowTouchesOffHidesEveryMarkerAndOnShowsNothingUntilAFingerMoves) {
    w.config->Set<bool>("show_touches", true);
    Input::TouchDown(1, {640, 360});
    Input::TouchDown(2, {100, 100});
    w.Frame();
    ASSERT_TRUE(Shown(0) && Shown(1));
    w.config->Set<bool>("show_touches", false);
    // Checked before any frame runs: hiding follows the change of the setting directly and does
    // not wait for the next update.
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(1));
    w.Frame();
    w.config->Set<bool>("show_touches", true);
    w.Frame();
    EXPECT_FALSE(Shown(0)) << "stationary fingers show nothing";
    EXPECT_FALSE(Shown(1));
    // Only finger 2 moves, so only the marker at index 1 returns, while finger 1 stays unmarked
    // although it is still down.
    Input::TouchMove(2, {110, 100});
    w.Frame();
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    // Input is driven through static calls, so both fingers are lifted and a frame is run to leave
    // no touch of this test down.
    Input::TouchUp(1, {640, 360});
    Input::TouchUp(2, {110, 100});
    w.Frame();
}

TEST_F(TouchShowerTest, MarkersScaleWithTheScreensCanvas) {
    engine::Screen::SetVirtual(1080, 2400, 420.0f);
    w.Frame(2);
    // The positions below rest on this factor, so the test stops here if the canvas has not taken
    // it.
    ASSERT_FLOAT_EQ(w.screen->Scaler()->scaleFactor, 3.0f);
    w.config->Set<bool>("show_touches", true);
    Input::TouchDown(1, {900, 300});
    w.Frame();
    // 300 x 100 units from the bottom-left of a 360 x 800 screen.
    EXPECT_EQ(At(0), glm::vec2(120, -300));
    // The check above divides by the scale first: (900, 300) / 3 is (300, 100), and taking off
    // half of 360 x 800 leaves (120, -300).
    Input::TouchUp(1, {900, 300});
    w.Frame();
}

}  // namespace
