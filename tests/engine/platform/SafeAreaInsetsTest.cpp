// SafeAreaInsets: the --safe-area text read against the screen, and the phones' default insets.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/SafeAreaInsets.h"
#include "engine/platform/Screen.h"
#include "engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::SafeAreaInsets;
using engine::Screen;

// Needed only by the case that changes Screen, whose size and insets are static state. The Parse
// and PhoneDefault cases pass every size as an argument, so they run without the engine fixture.
class SafeAreaInsetsScreen : public EngineTest {};

// One text and the screen size it is read against. An empty `expected` means the text must be
// refused, and only then is `error` searched for; accepted rows leave it "".
struct SafeAreaInsetsTest_Case {
    const char* text;
    int width, height;
    std::optional<SafeAreaInsets> expected;
    const char* error;  // part of the reason when refused
};

class SafeAreaInsetsParse : public ::testing::TestWithParam<SafeAreaInsetsTest_Case> {};

TEST_P(SafeAreaInsetsParse, ReadsFourWholeNumbersThatFitTheScreen) {
    const SafeAreaInsetsTest_Case c = GetParam();
    std::string error;
    const std::optional<SafeAreaInsets> got = SafeAreaInsets::Parse(c.text, c.width, c.height, error);
    EXPECT_EQ(got, c.expected) << c.text;
    // The same out-parameter is checked both ways: an accepted text must leave the reason empty,
    // and a refused one must contain the row's fragment, so a refusal for the wrong cause fails
    // too.
    if (c.expected) {
        EXPECT_TRUE(error.empty()) << error;
    } else {
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Shared by the rows whose text is malformed, which keeps them apart from well-formed insets that
// merely do not fit.
constexpr const char* SafeAreaInsetsTest_Form = "expects four whole numbers of pixels LEFT,TOP,RIGHT,BOTTOM";

// Opposite insets must sum to less than the screen: 639 + 640 = 1279 leaves one of 1280 columns,
// while 640 + 640 leaves none. Two insets of 2147483647 each fit an int but their sum does not, so
// the fit test must not wrap around to a small or negative total. 99999999999 does not fit an int
// at all and is refused as malformed.
INSTANTIATE_TEST_SUITE_P(
    Texts, SafeAreaInsetsParse,
    ::testing::Values(
        SafeAreaInsetsTest_Case{"0,96,0,64", 1080, 2400, SafeAreaInsets{0, 96, 0, 64}, ""},
        SafeAreaInsetsTest_Case{"0,0,0,0", 1, 1, SafeAreaInsets{}, ""},
        SafeAreaInsetsTest_Case{"639,0,640,0", 1280, 720, SafeAreaInsets{639, 0, 640, 0}, ""},  // one pixel left
        SafeAreaInsetsTest_Case{"640,0,640,0", 1280, 720, std::nullopt, "leaves no safe area on a 1280x720 screen"},
        SafeAreaInsetsTest_Case{"0,720,0,0", 1280, 720, std::nullopt, "leaves no safe area"},
        SafeAreaInsetsTest_Case{"2147483647,0,2147483647,0", 1280, 720, std::nullopt, "leaves no safe area"},
        SafeAreaInsetsTest_Case{"0,0,0", 1280, 720, std::nullopt, SafeAreaInsetsTest_Form},
        SafeAreaInsetsTest_Case{"0,0,0,0,0", 1280, 720, std::nullopt, SafeAreaInsetsTest_Form},
        SafeAreaInsetsTest_Case{"0,-1,0,0", 1280, 720, std::nullopt, SafeAreaInsetsTest_Form},
        SafeAreaInsetsTest_Case{"0,+1,0,0", 1280, 720, std::nullopt, SafeAreaInsetsTest_Form},
        SafeAreaInsetsTest_Case{"0,1.5,0,0", 1280, 720, std::nullopt, SafeAreaInsetsTest_Form},
        SafeAreaInsetsTest_Case{"0,,0,0", 1280, 720, std::nullopt, SafeAreaInsetsTest_Form},
        SafeAreaInsetsTest_Case{"0, 1,0,0", 1280, 720, std::nullopt, SafeAreaInsetsTest_Form},
        SafeAreaInsetsTest_Case{"0,0,0,0,", 1280, 720, std::nullopt, SafeAreaInsetsTest_Form},
        SafeAreaInsetsTest_Case{"", 1280, 720, std::nullopt, SafeAreaInsetsTest_Form},
        SafeAreaInsetsTest_Case{"0,99999999999,0,0", 1280, 720, std::nullopt, SafeAreaInsetsTest_Form}));

// The expected bars are 36 dp and 24 dp scaled by dpi / 160. At 420 dpi the factor is 2.625,
// giving 94.5, rounded to 95, and 63. At 2000 dpi they would be 450 and 300 pixels, so both stop
// at a quarter of the height, 120 / 4 = 30.
TEST(SafeAreaInsetsPhone, StatusBarAboveAndGestureBarBelowInDensityIndependentPixels) {
    EXPECT_EQ(SafeAreaInsets::PhoneDefault(1080, 2400, 420), (SafeAreaInsets{0, 95, 0, 63}));
    EXPECT_EQ(SafeAreaInsets::PhoneDefault(720, 1280, 160), (SafeAreaInsets{0, 36, 0, 24})) << "one pixel per dp";
    EXPECT_EQ(SafeAreaInsets::PhoneDefault(2400, 1080, 420), (SafeAreaInsets{95, 0, 0, 63})) << "sideways: notch left";
    EXPECT_EQ(SafeAreaInsets::PhoneDefault(100, 120, 2000), (SafeAreaInsets{0, 30, 0, 30})) << "a quarter at most";
}

// Insets go left, top, right, bottom, but safeArea is x, y, width, height from the bottom-left, so
// the bottom inset becomes y: 1000 - 600 - 300 = 100 wide and 1000 - 700 = 300 high.
TEST_F(SafeAreaInsetsScreen, InsetsThatNoLongerFitAreCutToLeaveAPixel) {
    Screen::SetVirtual(1000, 1000, 96);
    Screen::SetSafeAreaInsets({600, 0, 300, 700});
    EXPECT_EQ(Screen::safeArea, glm::vec4(600, 700, 100, 300));
    // At 800 x 500 the left inset of 600 still fits, so the right one shrinks from 300 to 199. The
    // bottom inset alone exceeds the height and is cut from 700 to 499. One pixel remains on each
    // axis.
    Screen::SetSize(800, 500);
    EXPECT_EQ(Screen::safeArea, glm::vec4(600, 499, 1, 1)) << "the far edge's inset gives way first";
    EXPECT_EQ(Screen::safeAreaInsets, (SafeAreaInsets{600, 0, 300, 700})) << "kept as given";
    Screen::SetSize(1000, 1000);
    EXPECT_EQ(Screen::safeArea, glm::vec4(600, 700, 100, 300)) << "and whole again when the screen grows back";
}

}  // namespace
}  // namespace engine_test
