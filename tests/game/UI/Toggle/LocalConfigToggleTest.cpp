// Toggles bound to configuration keys, inside a root object with its managers: the state is the
// configuration's value, a click writes it, and the change event redraws every enabled toggle on
// the key. A key missing from the configuration and a missing root object fail the enabling.
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTestSupport.h"
#include "game/GameWorld.h"
#include "Tessaro/Block/Block.h"
#include "Voltrik/UI/Toggle/LocalConfigToggle.h"

namespace {

using Voltrik::Managers::LocalConfig;
using Voltrik::Managers::MainManager;
using Voltrik::UI::LocalConfigToggle;

// Builds toggles tied to configuration keys and checks that knob, configuration and change event
// agree. The helper keeps the object inactive until its parts and key are in place, because
// enabling looks up the configuration, reads the key and subscribes. A click then writes the
// configuration, whose event redraws the enabled toggles on that key. Most tests use a built
// GameWorld for the managers; the last runs without one to see the enabling fail.
LocalConfigToggle* LocalConfigToggleTest_Make(engine::GameObject* parent, const std::string& name, const std::string& key) {
    engine::GameObject* go = engine_test::MakeRect(parent, name, {.sizeDelta = {40.0f, 20.0f}});
    go->SetActive(false);
    go->AddComponent<Tessaro::Tessaro1::Block>();
    go->AddComponent<engine::Button>();
    // The knob must be the first child, which is where the toggle and LocalConfigToggleTest_KnobX
    // look for it.
    engine_test::MakeRect(go, "Handle", {.sizeDelta = {16.0f, 16.0f}})->AddComponent<Tessaro::Tessaro1::Block>();
    auto* toggle = go->AddComponent<LocalConfigToggle>();
    // The key has to be set before activation, which reads it.
    toggle->parameter = key;
    go->SetActive(true);
    return toggle;
}

// The knob's horizontal offset shows the drawn state: -8 is off and 8 is on.
float LocalConfigToggleTest_KnobX(const LocalConfigToggle* t) {
    return engine_test::Rect(t->gameObject()->GetChild(0))->anchoredPosition.x;
}

class LocalConfigToggleTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Begin();
        world.Build();
        // The managers exist once the world is built. A fatal failure here keeps the test body
        // from running with a null config.
        ASSERT_TRUE(MainManager::IsReady());
        config = MainManager::GetManager<LocalConfig>();
        canvas = engine_test::MakeCanvas();
    }

    VoltrikTest::GameWorld world;
    LocalConfig* config = nullptr;
    engine::GameObject* canvas = nullptr;
};

TEST_F(LocalConfigToggleTest, AClickWritesTheKeyAndRedrawsEveryToggleOnIt) {
    LocalConfigToggle* a = LocalConfigToggleTest_Make(canvas, "A", "touch_control");
    LocalConfigToggle* b = LocalConfigToggleTest_Make(canvas, "B", "touch_control");
    LocalConfigToggle* other = LocalConfigToggleTest_Make(canvas, "Other", "console");
    EXPECT_EQ(a->localConfig(), config);
    EXPECT_EQ(LocalConfigToggleTest_KnobX(a), -8.0f) << "the default is off";

    a->button()->Press();
    // The switch is stored as text, so reading the key as a string gives "True" with a capital
    // letter.
    EXPECT_EQ(config->Get<std::string>("touch_control"), "True");
    EXPECT_EQ(LocalConfigToggleTest_KnobX(a), 8.0f);
    EXPECT_EQ(LocalConfigToggleTest_KnobX(b), 8.0f) << "redrawn by the change event";
    EXPECT_EQ(b->handle()->BackgroundColor(), b->enabledColor);
    EXPECT_EQ(LocalConfigToggleTest_KnobX(other), -8.0f) << "another key";

    // This write passes through no toggle, so both knobs can move back only by way of the event.
    config->Set<bool>("touch_control", false);  // written elsewhere (a debug switch, the start-up)
    EXPECT_EQ(LocalConfigToggleTest_KnobX(a), -8.0f);
    EXPECT_EQ(LocalConfigToggleTest_KnobX(b), -8.0f);
}

TEST_F(LocalConfigToggleTest, ADisabledToggleIgnoresChangesAndRereadsWhenEnabled) {
    LocalConfigToggle* a = LocalConfigToggleTest_Make(canvas, "A", "console");
    // Taken with the toggle already enabled, so the count includes it. Comparing against this
    // number allows for other subscribers.
    const std::size_t subscribers = config->OnLocalValueChanged.Count();
    a->gameObject()->SetActive(false);
    EXPECT_EQ(config->OnLocalValueChanged.Count(), subscribers - 1);
    // The toggle is unsubscribed at this point, so it can learn of the new value only by reading
    // the key again.
    config->Set<bool>("console", true);
    EXPECT_EQ(LocalConfigToggleTest_KnobX(a), -8.0f) << "not following while disabled";
    a->gameObject()->SetActive(true);
    EXPECT_EQ(LocalConfigToggleTest_KnobX(a), 8.0f) << "read afresh at enabling";
    EXPECT_EQ(config->OnLocalValueChanged.Count(), subscribers) << "subscribed once";
}

TEST_F(LocalConfigToggleTest, AKeyMissingFromTheConfigurationFailsTheEnabling) {
    // The capture must start before the toggle is made, because the failure is logged while the
    // toggle is being enabled.
    engine_test::LogCapture log;
    LocalConfigToggle* t = LocalConfigToggleTest_Make(canvas, "Missing", "no_such_key");
    const std::vector<std::string> failures = log.OfType(engine::LogType::Exception);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("no_such_key"), std::string::npos) << failures[0];
    // Get throws for an unknown key, so this proves that the failed enabling did not create the
    // key with a default.
    EXPECT_THROW(config->Get<bool>("no_such_key"), engine::KeyNotFound) << "nothing was added";
    // Enabling stopped before the button was wired, so this press must not write the key either.
    t->button()->Press();  // never wired
    EXPECT_THROW(config->Get<bool>("no_such_key"), engine::KeyNotFound);
}

TEST(LocalConfigToggleWithoutRoot, EnablingNamesTheToggleAndTheMissingConfiguration) {
    // No GameWorld is built here, so there is no root object to supply a LocalConfig.
    engine::NullBackend backend;
    engine::MainLoop loop(backend);
    engine_test::EngineReset reset;
    {
        // The inner block ends the log capture before ResetAndCheck runs.
        engine_test::LogCapture log;
        LocalConfigToggle* t = LocalConfigToggleTest_Make(engine_test::MakeCanvas(), "Loose", "console");
        const std::vector<std::string> failures = log.OfType(engine::LogType::Exception);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find("[Loose][Voltrik.UI.LocalConfigToggle] has no LocalConfig to bind \"console\" to"),
                  std::string::npos)
            << failures[0];
        // The helper still returns the toggle: the failed enabling is logged as an exception and
        // does not reach the caller.
        EXPECT_EQ(t->localConfig(), nullptr);
    }
    reset.ResetAndCheck();
}

}  // namespace
