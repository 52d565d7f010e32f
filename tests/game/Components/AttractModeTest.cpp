// The attract mode's content checks: a show that cannot run says which field is wrong, once, and
// makes nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "Voltrik/Components/AttractMode.h"
#include "Voltrik/Locations/Level1Generator.h"

namespace engine_test {
namespace {

using Voltrik::Components::AttractMode;

// Runs an attract mode whose content is broken in one chosen way and checks that it reports a
// single error and stays idle. Each case says which pieces to build; the test assembles them,
// collects errors from the log over a few frames, then inspects both the messages and the
// component's state. The fields are filled in before the first frame, since the expected message
// depends on them.
struct AttractModeTest_Case {
    const char* name;
    bool level;
    bool generator;
    int unsetPrefabs;  // -1: an empty list
    const char* message;
};

class AttractModeTest : public EngineTest, public ::testing::WithParamInterface<AttractModeTest_Case> {};

TEST_P(AttractModeTest, ABrokenShowNamesItsFieldAndMakesNothing) {
    const AttractModeTest_Case& c = GetParam();
    std::vector<std::string> errors;
    const engine::EventToken token = engine::Log::messageReceived.Subscribe(
        [&errors](const std::string& text, const std::string&, engine::LogType type) {
            // Both kinds count towards the total, so a thrown exception beside the expected error
            // would fail the case.
            if (type == engine::LogType::Exception || type == engine::LogType::Error) errors.push_back(text);
        });
    engine::GameObject* level = nullptr;
    if (c.level) {
        level = engine::GameObject::Create("Level");
        if (c.generator) level->AddComponent<Voltrik::Locations::Level1Generator>();
        level->SetActive(false);
    }
    auto* show = engine::GameObject::Create("Attract")->AddComponent<AttractMode>();
    show->level = level;
    // With -1 the loop never runs and the list stays empty; 2 adds two unset entries.
    for (int i = 0; i < c.unsetPrefabs; ++i) show->unitPrefabs.emplace_back();
    // Several frames are run so that an error repeated every frame would push the count above one.
    Frame(5);
    // The handler holds a reference to the local list, so it is removed before the assertion
    // below, which can leave the function early.
    engine::Log::messageReceived.Unsubscribe(token);

    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_NE(errors[0].find("Attract > Voltrik.Components.AttractMode, field "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    EXPECT_EQ(show->CurrentPhase(), AttractMode::Phase::Idle);
    EXPECT_EQ(show->CurrentLevel(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Level(Clone)"), nullptr);
}

// The first two cases also carry an unset template, yet expect only the level's error, so the
// level is checked first and the checking stops there. Likewise, two unset templates give one
// error, for index 0.
INSTANTIATE_TEST_SUITE_P(
    Content, AttractModeTest,
    ::testing::Values(AttractModeTest_Case{"no level", false, false, 1, "\"level\": not set"},
                      AttractModeTest_Case{"no generator", true, false, 1, "\"level\": \"Level\" has no Voltrik.Locations.Level1Generator"},
                      AttractModeTest_Case{"no templates", true, true, -1, "\"unitPrefabs\": empty"},
                      AttractModeTest_Case{"unset template", true, true, 2, "\"unitPrefabs[0]\": not a template"}),
    [](const ::testing::TestParamInfo<AttractModeTest_Case>& info) {
        std::string name = info.param.name;
        // Test names may not contain spaces, so "no level" becomes "no_level".
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
}  // namespace engine_test
