// The plain toggle: the knob's colour and position by state, clicks through its own button only
// while enabled, and what a toggle without its button or knob does.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/UiTestSupport.h"
#include "Tessaro/Block/Block.h"
#include "Voltrik/UI/Toggle/Toggle.h"

namespace {

using Tessaro::Tessaro1::Block;
using Voltrik::UI::Toggle;

// Checks the plain toggle by comparing its state with what its knob shows. MakeToggle assembles
// the object while inactive and then activates it, so that enabling finds the button and knob, or
// logs which one is absent. A click or SetState changes the state, and the redraw sets the knob's
// colour and horizontal position. These two colours are what an untouched toggle is expected to
// use for off and on.
constexpr engine::Color ToggleTest_Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color ToggleTest_Green{0.0f, 1.0f, 0.0f, 1.0f};

class ToggleTest : public engine_test::UiTest {
protected:
    // A track with its button and a knob block as its first child, authored 3 units up.
    template <class T = Toggle>
    T* MakeToggle(engine::GameObject* parent, const std::string& name, bool withButton = true, bool withKnob = true) {
        engine::GameObject* go = MakeRect(parent, name, {.sizeDelta = {40.0f, 20.0f}});
        go->SetActive(false);
        go->AddComponent<Block>();
        if (withButton) go->AddComponent<engine::Button>();
        // The knob's rectangle is made even without a Block, so there is still a first child and
        // KnobAt still works. The height of 3 would reveal a redraw that overwrites the vertical
        // position.
        engine::GameObject* knob = MakeRect(go, "Handle", {.anchoredPosition = {0.0f, 3.0f}, .sizeDelta = {16.0f, 16.0f}});
        if (withKnob) knob->AddComponent<Block>();
        T* toggle = go->AddComponent<T>();
        go->SetActive(true);
        return toggle;
    }
    // Reads the position from the first child itself, not through handle(), so it also serves a
    // toggle whose knob has no Block.
    static glm::vec2 KnobAt(const Toggle* t) { return engine_test::Rect(t->gameObject()->GetChild(0))->anchoredPosition; }
    static engine::Color KnobColor(const Toggle* t) { return t->handle()->BackgroundColor(); }
};

TEST_F(ToggleTest, EachClickFlipsTheStateAndMovesAndRecoloursTheKnob) {
    Toggle* toggle = MakeToggle(MakeCanvas(), "Toggle");
    struct Step {
        bool state;
        float x;
        engine::Color color;
    };
    // Off at first; then after each click.
    const Step steps[] = {{false, -8.0f, ToggleTest_Red}, {true, 8.0f, ToggleTest_Green}, {false, -8.0f, ToggleTest_Red}};
    for (int i = 0; i < 3; ++i) {
        // Pass 0 skips the click and checks the state drawn at enabling.
        if (i > 0) toggle->button()->Press();
        EXPECT_EQ(toggle->State(), steps[i].state) << "after " << i << " clicks";
        EXPECT_EQ(KnobAt(toggle), glm::vec2(steps[i].x, 3.0f)) << "after " << i << " clicks; the height is left alone";
        EXPECT_EQ(KnobColor(toggle), steps[i].color) << "after " << i << " clicks";
    }
}

TEST_F(ToggleTest, StateWriteRedrawsWithTheAuthoredColoursAndOffset) {
    Toggle* toggle = MakeToggle(MakeCanvas(), "Toggle");
    // The toggle is already drawn, so the new colour and offset show up at the redraw that
    // SetState makes.
    toggle->enabledColor = {0.2f, 0.4f, 1.0f, 1.0f};
    toggle->handlePosition = 11.0f;
    toggle->SetState(true);
    EXPECT_EQ(KnobAt(toggle), glm::vec2(11.0f, 3.0f));
    EXPECT_EQ(KnobColor(toggle), toggle->enabledColor);
    // The new colour marks the block as changed, and the next frame's refresh clears the mark.
    EXPECT_TRUE(toggle->handle()->changed) << "the block redraws at its next refresh";
    Frame();
    EXPECT_FALSE(toggle->handle()->changed);
}

TEST_F(ToggleTest, ADisabledToggleTakesNoClickAndIsWiredOnceWhenEnabledAgain) {
    Toggle* toggle = MakeToggle(MakeCanvas(), "Toggle");
    engine::Button* button = toggle->button();
    // The button itself stays active, so the press below tests that the toggle has stopped
    // listening.
    toggle->SetEnabled(false);
    button->Press();
    EXPECT_FALSE(toggle->State());
    toggle->SetEnabled(true);
    button->Press();
    // Two listeners would flip the state twice and leave it false, so true proves there is exactly
    // one flip.
    EXPECT_TRUE(toggle->State()) << "one flip per click, not two";
}

TEST_F(ToggleTest, WithoutButtonOrKnobItSaysWhatIsMissingAndKeepsWorking) {
    // Declared before the toggles, since their errors are logged during activation, in the order
    // they are made.
    engine_test::LogCapture log;
    engine::GameObject* canvas = MakeCanvas();
    Toggle* noButton = MakeToggle(canvas, "NoButton", false, true);
    Toggle* noKnob = MakeToggle(canvas, "NoKnob", true, false);
    const std::vector<std::string> errors = log.OfType(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "[NoButton][Voltrik.UI.Toggle] needs an Engine.UI.Button on its object; clicks do nothing");
    EXPECT_EQ(errors[1],
              "[NoKnob][Voltrik.UI.Toggle] needs a Tessaro.Tessaro1.Block on its first child, the knob; nothing is drawn");
    // Switch flips the state without a button, and the knob moves to 8 as it would after a click.
    noButton->Switch();
    EXPECT_EQ(KnobAt(noButton).x, 8.0f);
    // The state has to change even when there is no Block to draw it.
    noKnob->button()->Press();
    EXPECT_TRUE(noKnob->State());
}

}  // namespace
