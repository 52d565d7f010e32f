// The resolution control: entries from the display's supported modes, the current one active,
// and a choice switching the display.
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "game/UI/SelectFixture.h"
#include "Voltrik/UI/ResolutionSelect/ResolutionSelect.h"

using engine::FullScreenMode;
using engine::Resolution;
using engine::Screen;
using Voltrik::UI::ResolutionSelect;

namespace {

// Checks how a resolution drop-down turns the display's modes into entries, finds the entry for
// the current mode and sends a chosen one back. The static fields of Screen play the display, so
// they have to be filled before MakeSelect, whose activation builds the entries. Control then runs
// from Screen to the entries, label and value, and through a clicked row back to Screen. The
// formatting functions are static and are tested without a control.
class ResolutionSelectTest : public VoltrikTest::SelectFixture {
protected:
    void SetUp() override {
        SelectFixture::SetUp();
        Screen::resolutions = {{1280, 720, {60, 1}}, {1920, 1080, {60000, 1001}}, {1920, 1080, {60, 1}}, {2560, 1440, {144, 1}}};
        Screen::currentResolution = {1920, 1080, {60, 1}};
    }
    static std::vector<std::string> Texts(const ResolutionSelect* select) {
        std::vector<std::string> out;
        for (const auto& item : select->Items()) out.push_back(item.text);
        return out;
    }
};

TEST(ResolutionSelectFormat, RatesInTheShortestDecimalThatReadsBack) {
    struct Case {
        engine::RefreshRate rate;
        const char* text;
    };
    // The value is numerator over denominator: 75/2 gives 37.5, and 120000/1000 gives 120 with no
    // decimal point. 60000/1001 has no finite decimal, so it shows the digits needed to read the
    // same double back. A zero denominator gives "0" instead of a division.
    const Case cases[] = {
        {{60, 1}, "60"},
        {{144, 1}, "144"},
        {{75, 2}, "37.5"},
        {{60000, 1001}, "59.94005994005994"},
        {{120000, 1000}, "120"},
        {{0, 1}, "0"},
        {{60, 0}, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolutionSelect::FormatRate(c.rate), c.text) << c.rate.numerator << "/" << c.rate.denominator;
    EXPECT_EQ(ResolutionSelect::FormatText({1920, 1080, {60, 1}}), "1920x1080 60Hz");
    EXPECT_EQ(ResolutionSelect::FormatValue({1920, 1080, {60, 1}}), "1920x1080x60");
}

TEST_F(ResolutionSelectTest, ListsTheSupportedModesAndActivatesTheCurrentOne) {
    auto* select = MakeSelect<ResolutionSelect>();
    EXPECT_EQ(Texts(select), (std::vector<std::string>{"1280x720 60Hz", "1920x1080 59.94005994005994Hz", "1920x1080 60Hz",
                                                        "2560x1440 144Hz"}));
    EXPECT_EQ(LabelOf(select), "1920x1080 60Hz");
    EXPECT_EQ(select->Value(), "1920x1080x60");
    EXPECT_EQ(select->ActiveItem()->value, "1920x1080x60");
    // any_cast throws std::bad_any_cast unless the stored type matches exactly, so this also pins
    // the width as an int.
    EXPECT_EQ(std::any_cast<int>(select->ActiveItem()->data.at("width")), 1920);
    EXPECT_EQ(std::any_cast<engine::RefreshRate>(select->ActiveItem()->data.at("refreshRateRatio")), (engine::RefreshRate{60, 1}));
    EXPECT_EQ(Screen::fullScreenMode, FullScreenMode::FullScreenWindow) << "showing the control re-applies the current mode";
}

TEST_F(ResolutionSelectTest, ChoosingARowSwitchesTheDisplayInAFullScreenWindow) {
    auto* select = MakeSelect<ResolutionSelect>();
    select->button->Press();
    // Row 1 is the 60000/1001 mode. It shares its size with row 2, so the rate alone tells them
    // apart.
    ClickRow(select, 1);
    EXPECT_EQ(select->Value(), "1920x1080x59.94005994005994");
    Frame();
    EXPECT_EQ(Screen::currentResolution, (Resolution{1920, 1080, {60000, 1001}}));
    EXPECT_EQ(Screen::fullScreenMode, FullScreenMode::FullScreenWindow);

    select->gameObject()->SetActive(false);
    select->gameObject()->SetActive(true);
    EXPECT_EQ(LabelOf(select), "1920x1080 59.94005994005994Hz") << "re-derived from the display";
    EXPECT_EQ(select->Items().size(), 4u) << "rebuilt, not appended";
}

TEST_F(ResolutionSelectTest, NoSupportedModeMatchingTheCurrentOneLeavesNoneActive) {
    // 1024x768 is absent from the list made in SetUp, and it must be set before the control is
    // enabled.
    Screen::currentResolution = {1024, 768, {60, 1}};
    auto* select = MakeSelect<ResolutionSelect>();
    // With no match the label reads "Resolution" and the value is empty, while the four modes are
    // still listed.
    EXPECT_EQ(LabelOf(select), "Resolution");
    EXPECT_EQ(select->Value(), "");
    EXPECT_EQ(select->ActiveItem(), nullptr);
    EXPECT_EQ(Screen::fullScreenMode, FullScreenMode::Windowed) << "nothing was applied";
    EXPECT_EQ(select->Items().size(), 4u);
}

}  // namespace
