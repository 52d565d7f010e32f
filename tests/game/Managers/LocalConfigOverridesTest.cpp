// Configuration values from the command line: their syntax, their keys checked against the
// defaults, and their place in the start-up sequence.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Exceptions.h"
#include "game/GameWorld.h"
#include "Voltrik/Managers/LocalConfigOverrides.h"

using Voltrik::Managers::LocalConfig;
using Voltrik::Managers::LocalConfigOverride;
using Voltrik::Managers::LocalConfigOverrides;
using Voltrik::Managers::MainManager;
using VoltrikTest::GameWorld;

namespace {

// A refused text and the complete message it has to produce.
struct LocalConfigOverridesTest_Bad {
    const char* text;
    const char* message;
};

// With parameters each text runs as a test of its own, so one failure does not hide the others.
class LocalConfigOverridesBadText : public ::testing::TestWithParam<LocalConfigOverridesTest_Bad> {};

TEST_P(LocalConfigOverridesBadText, IsRefusedWithItsReason) {
    try {
        (void)LocalConfigOverrides::Parse(GetParam().text);
        // Reached when Parse accepts the text. FAIL records the failure and returns from the test;
        // it throws no engine::Format that the handler below could take for the expected one.
        FAIL() << "accepted " << GetParam().text;
    } catch (const engine::Format& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// The first two texts lack the form itself, having no equals sign or no key. The other three have
// a key but a value that is neither word. The last one shows that blanks are not trimmed here,
// whereas LocalConfig reads a stored boolean with blanks around it.
INSTANTIATE_TEST_SUITE_P(
    Texts, LocalConfigOverridesBadText,
    ::testing::Values(
        LocalConfigOverridesTest_Bad{"console", "expects KEY=true or KEY=false, e.g. console=true, not \"console\""},
        LocalConfigOverridesTest_Bad{"=true", "expects KEY=true or KEY=false, e.g. console=true, not \"=true\""},
        LocalConfigOverridesTest_Bad{"console=", "console: the value must be true or false, not \"\""},
        LocalConfigOverridesTest_Bad{"console=1", "console: the value must be true or false, not \"1\""},
        LocalConfigOverridesTest_Bad{"console= true", "console: the value must be true or false, not \" true\""}));

TEST(LocalConfigOverridesTest, ReadsAKeyAndABooleanInAnyLetterCase) {
    const LocalConfigOverride on = LocalConfigOverrides::Parse("console=TRUE");
    EXPECT_EQ(on.key, "console");
    EXPECT_TRUE(on.value);
    const LocalConfigOverride off = LocalConfigOverrides::Parse("show_touches=False");
    EXPECT_EQ(off.key, "show_touches");
    EXPECT_FALSE(off.value);
}

TEST(LocalConfigOverridesTest, KeysMustBeAmongTheDefaults) {
    GameWorld world;  // resets the engine around the check
    EXPECT_NO_THROW(LocalConfigOverrides::CheckKeys({{"console", true}, {"touch_control", false}}));
    try {
        // The first entry is valid, so the check has to go through the whole list, and the message
        // must name the second key.
        LocalConfigOverrides::CheckKeys({{"console", true}, {"consol", true}});
        FAIL() << "accepted an unknown key";
    } catch (const engine::Format& e) {
        EXPECT_EQ(std::string(e.what()),
                  "no configuration value \"consol\" in the defaults (config/local_config_defaults.json)");
    }
}

// Follows the overrides through a whole start-up.
TEST(LocalConfigOverridesTest, TheStartUpAppliesThemBeforeShowingTheConsoleAndOverThePhonesTouchControl) {
    GameWorld world;
    world.Begin();
    // The platform and the overrides are both set before Build, because Build runs the start-up
    // that reads them. Android makes it a phone, where touch control would otherwise come on.
    engine::Application::platform = engine::RuntimePlatform::Android;
    MainManager::SetConfigOverrides({{"console", true}, {"touch_control", false}});
    world.Build();
    auto* config = world.mainObject->GetComponent<LocalConfig>();
    EXPECT_TRUE(config->Get<bool>("console"));
    EXPECT_FALSE(config->Get<bool>("touch_control")) << "the command line has the last word";
    // The stored value is not enough: the debug screen must be showing too, so the override has to
    // be in place before the start-up decides about it.
    EXPECT_TRUE(world.uiManager->GetScreen<Voltrik::Screens::DebugScreen>()->gameObject()->activeSelf());

    // The console follows the value for the rest of the run.
    config->Set<bool>("console", false);
    EXPECT_FALSE(world.uiManager->GetScreen<Voltrik::Screens::DebugScreen>()->gameObject()->activeSelf());
}

}  // namespace
