// A seeded headless run with a scripted input is reproducible: the same seed and script give the
// same units at the same places with the same hit points, frame for frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/GameObject.h"
#include "game/Scenarios/GameRun.h"

using VoltrikTest::GameRun;
using VoltrikTest::GameRunOptions;

namespace {

struct DeterminismScenario_State {
    std::uint64_t hash = 1469598103934665603ull;
    int units = 0;
};

void DeterminismScenario_Mix(DeterminismScenario_State& s, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        s.hash ^= bytes[i];
        s.hash *= 1099511628211ull;
    }
}

// Every unit in every loaded scene (the kept-across-loads hero included), in scene and hierarchy
// order: its name, position, rotation and hit points.
DeterminismScenario_State DeterminismScenario_Units() {
    DeterminismScenario_State s;
    for (engine::Scene* scene : engine::SceneManager::GetLoadedScenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            for (Voltrik::Unit* unit : root->GetComponentsInChildren<Voltrik::Unit>(true)) {
                ++s.units;
                const std::string name = unit->gameObject()->GetName();
                DeterminismScenario_Mix(s, name.data(), name.size());
                const glm::vec3 p = unit->transform()->Position();
                const glm::quat q = unit->transform()->Rotation();
                DeterminismScenario_Mix(s, &p, sizeof p);
                DeterminismScenario_Mix(s, &q, sizeof q);
                DeterminismScenario_Mix(s, &unit->hp, sizeof unit->hp);
            }
        }
    }
    return s;
}

// Drives the hero forward and to the right while aiming and firing with the mouse, then pauses
// and resumes once.
const char* const DeterminismScenario_Script =
    "120 key down W\n"
    "120 mouse move 900 500\n"
    "150 mouse down 0\n"
    "200 key down D\n"
    "240 mouse move 300 200\n"
    "260 key up W\n"
    "300 mouse up 0\n"
    "320 key down Escape\n"
    "321 key up Escape\n"
    "340 key down Escape\n"
    "341 key up Escape\n"
    "400 key up D\n";

DeterminismScenario_State DeterminismScenario_Run(std::uint64_t seed, const char* script, int frames) {
    GameRunOptions options;
    options.play = true;
    options.seed = seed;
    options.script = script;
    GameRun run(options);
    run.Frame(frames);
    EXPECT_TRUE(run.Game()->IsReady()) << "the level was not ready after " << frames << " frames";
    EXPECT_EQ(run.log.Count("[MainManager] Game Paused"), 1);
    return DeterminismScenario_Units();
}

TEST(DeterminismScenario, SameSeedAndScriptGiveTheSameRun) {
    constexpr int Frames = 420;
    const DeterminismScenario_State first = DeterminismScenario_Run(11, DeterminismScenario_Script, Frames);
    const DeterminismScenario_State second = DeterminismScenario_Run(11, DeterminismScenario_Script, Frames);
    ASSERT_GT(first.units, 0);
    EXPECT_EQ(first.units, second.units);
    EXPECT_EQ(first.hash, second.hash);
    // The hash sees the input: the same seed without the movement ends elsewhere.
    const DeterminismScenario_State still = DeterminismScenario_Run(11, "320 key down Escape\n321 key up Escape\n"
                                                                        "340 key down Escape\n341 key up Escape\n",
                                                                    Frames);
    EXPECT_NE(first.hash, still.hash);
}

}  // namespace
