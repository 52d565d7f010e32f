// The value bar: fill, text and tint for values across and beyond the range (as a table), the
// number format, and a maximum of 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"
#include "Voltrik/UI/Bar.h"
#include "Voltrik/UI/ProgressBar.h"

namespace {

using Voltrik::UI::Bar;

// Builds a 200 unit wide bar with a fill and a label, and checks the three things one SetValue
// call drives: the fill's width, the label's text and the image's tint. SetUp keeps the root
// inactive while components are added and wired and activates it last, so they become active with
// their references in place. The results are read straight after SetValue, without running a
// frame. The number format needs no object and is tested outside the fixture.
class BarTest : public engine_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::GameObject* root = MakeRect(MakeCanvas(), "Health", {.sizeDelta = {200.0f, 20.0f}});
        root->SetActive(false);
        // Both anchors sit on the left edge, so sizeDelta.x is the fill's width itself, and the
        // pivot on the same edge makes it grow to the right.
        engine::GameObject* fill =
            MakeRect(root, "Fill", {.anchorMin = {0.0f, 0.5f}, .anchorMax = {0.0f, 0.5f}, .sizeDelta = {0.0f, 16.0f}, .pivot = {0.0f, 0.5f}});
        image = fill->AddComponent<engine::Image>();
        label = MakeRect(root, "Label")->AddComponent<engine::Text>();
        auto* progress = root->AddComponent<Voltrik::UI::ProgressBar>();
        progress->container = engine_test::Rect(root);
        progress->bar = engine_test::Rect(fill);
        bar = root->AddComponent<Bar>();
        // A derived class may name protected members, and the member pointers it forms belong to
        // Bar, so they apply to a plain Bar without a cast. No Access object is ever created.
        struct Access : Bar {
            static void Wire(Bar* b, Voltrik::UI::ProgressBar* p, engine::Image* i, engine::Text* t) {
                b->*(&Access::progressBar) = p;
                b->*(&Access::bar) = i;
                b->*(&Access::text) = t;
            }
        };
        Access::Wire(bar, progress, image, label);
        root->SetActive(true);
        fillRect = engine_test::Rect(fill);
    }

    Bar* bar = nullptr;
    engine::Image* image = nullptr;
    engine::Text* label = nullptr;
    engine::RectTransform* fillRect = nullptr;
};

TEST_F(BarTest, ValueSetsFillTextAndTint) {
    struct Case {
        float value, max;
        const char* text;
        float width;  // of 200
        float towardFull;
    };
    // The width follows the raw fraction while the tint stops at the ends: 1500 / 1000 = 1.5 gives
    // 1.5 * 200 = 300 units but a full tint, and -10 / 100 = -0.1 gives -20 units and an empty
    // tint.
    const Case cases[] = {
        {250, 1000, "250 / 1000", 50, 0.25f},   {0, 1000, "0 / 1000", 0, 0.0f},
        {1000, 1000, "1000 / 1000", 200, 1.0f}, {1500, 1000, "1500 / 1000", 300, 1.0f},
        {-10, 100, "-10 / 100", -20, 0.0f},     {0.5f, 2, "0.5 / 2", 50, 0.25f},
    };
    for (const Case& c : cases) {
        // The maximum goes in before the value, since fill, text and tint are all expected to
        // reflect both.
        bar->maxValue = c.max;
        bar->SetValue(c.value);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_FLOAT_EQ(fillRect->sizeDelta.x, c.width) << c.text << ": unclamped, at once";
        const engine::Color tint = image->color();
        // The tint runs in a straight line from red when empty to green when full: a quarter gives
        // (0.75, 0.25, 0, 1).
        EXPECT_FLOAT_EQ(tint.r, 1.0f - c.towardFull) << c.text;
        EXPECT_FLOAT_EQ(tint.g, c.towardFull) << c.text;
        EXPECT_FLOAT_EQ(tint.b, 0.0f) << c.text;
        EXPECT_FLOAT_EQ(tint.a, 1.0f) << c.text;
    }
}

TEST_F(BarTest, AMaximumOfZeroShowsAnEmptyBarAndStillWritesTheText) {
    bar->maxValue = 0;
    // Plain division would give infinity for 250 / 0 and NaN for 0 / 0, and both must end as a
    // width of exactly 0.
    for (float value : {250.0f, 0.0f}) {
        bar->SetValue(value);
        EXPECT_EQ(label->text(), value == 0 ? "0 / 0" : "250 / 0");
        EXPECT_EQ(fillRect->sizeDelta.x, 0.0f) << "no fraction: nothing filled";
        EXPECT_EQ(image->color(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f})) << "the empty tint";
    }
}

TEST(BarFormat, NumbersArePlainDecimalsWithTheFewestDigitsThatReadBack) {
    // The float 0.1f is slightly more than 0.1, yet "0.1" already reads back as the same float, so
    // no further digits appear. 1e7 and 0.0001 show that no exponent is used.
    const std::pair<float, const char*> cases[] = {
        {250.0f, "250"},       {0.5f, "0.5"},      {0.1f, "0.1"},         {-3.0f, "-3"},
        {12.75f, "12.75"},     {1e7f, "10000000"}, {0.0001f, "0.0001"},   {0.0f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Bar::FormatNumber(value), text) << text;
}

}  // namespace
