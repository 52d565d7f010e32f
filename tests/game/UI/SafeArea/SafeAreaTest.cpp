// SafeArea: a screen's controls fitted to the part of the screen no notch or system bar covers,
// at showing and at every resize while shown.
#include <gtest/gtest.h>

#include "engine/platform/SafeAreaInsets.h"
#include "engine/ui/RectTransform.h"
#include "game/GameWorld.h"
#include "Voltrik/UI/SafeArea/SafeArea.h"

using namespace Voltrik;
using VoltrikTest::GameWorld;

namespace {

// Fits a rectangle inside a virtual screen and compares the result with the screen size less its
// insets. Build sets the screen and its insets first, then places a SafeArea object under a test
// screen and builds the world. Each test opens the screen, runs a frame and reads the fitted
// rectangle through Pixels.
class SafeAreaTestScreen : public Screens::UIScreen {};

class SafeAreaFit : public ::testing::Test {
protected:
    void Build(int width, int height, float dpi, engine::SafeAreaInsets insets) {
        engine::Screen::SetVirtual(width, height, dpi);
        engine::Screen::SetSafeAreaInsets(insets);
        world.Begin();
        screen = world.AddScreen<SafeAreaTestScreen>("Screen");
        auto child = engine::GameObject::CreateDetached("Safe", true);
        area = child->AddComponent<UI::SafeArea>();
        rt = dynamic_cast<engine::RectTransform*>(child->transform());
        // The move empties child, so the pointers to its component and transform are taken before
        // this line.
        screen->gameObject()->AttachChild(std::move(child));
        world.Build();
    }

    // The fitted rectangle in screen pixels, rounded: (x, y, width, height) from the bottom-left.
    glm::ivec4 Pixels() const {
        const glm::vec4 r = rt->ScreenRect();
        // Rounding to whole pixels lets the tests compare exactly, without a float tolerance.
        return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                static_cast<int>(std::lround(r.z)), static_cast<int>(std::lround(r.w))};
    }

    GameWorld world;
    SafeAreaTestScreen* screen = nullptr;
    UI::SafeArea* area = nullptr;
    engine::RectTransform* rt = nullptr;
};

TEST_F(SafeAreaFit, APhoneScreenKeepsClearOfTheStatusAndGestureBars) {
    Build(1080, 2400, 420, engine::SafeAreaInsets::PhoneDefault(1080, 2400, 420));
    screen->Open();
    world.Frame();
    // One dp is dpi/160 pixels, here 2.625: 24 dp is 63 pixels, and 36 dp is 94.5, counted as 95.
    EXPECT_EQ(Pixels(), glm::ivec4(0, 63, 1080, 2400 - 95 - 63)) << "36 dp above, 24 dp below at 420 dpi";
}

TEST_F(SafeAreaFit, ADesktopWindowIsSafeEverywhere) {
    Build(1920, 1080, 96, {});
    screen->Open();
    world.Frame();
    EXPECT_EQ(Pixels(), glm::ivec4(0, 0, 1920, 1080));
}

TEST_F(SafeAreaFit, RefitsAtEveryResizeWhileShownAndAtShowingAfterOne) {
    Build(1080, 2400, 420, {30, 100, 20, 60});
    screen->Open();
    world.Frame();
    // The insets run left, top, right, bottom: 1080 - 30 - 20 = 1030 wide and 2400 - 100 - 60 =
    // 2240 high, starting at (30, 60).
    EXPECT_EQ(Pixels(), glm::ivec4(30, 60, 1030, 2240));

    engine::Screen::SetVirtual(2400, 1080, 420);  // turned sideways: the insets stay
    world.Frame();
    EXPECT_EQ(Pixels(), glm::ivec4(30, 60, 2350, 920)) << "refitted in the frame that saw the resize";

    screen->Switch(false);
    engine::Screen::SetVirtual(1280, 720, 96);
    // This frame passes with the screen hidden, so the resize is already over when the screen is
    // shown.
    world.Frame();
    screen->Switch(true);
    // No frame runs after Switch(true), so the fit must happen during the call: 1280 - 50 = 1230
    // and 720 - 160 = 560.
    EXPECT_EQ(Pixels(), glm::ivec4(30, 60, 1230, 560)) << "a hidden screen fits when it shows again";
}

}  // namespace
