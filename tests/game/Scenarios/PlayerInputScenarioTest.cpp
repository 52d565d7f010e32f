// The player's input in the whole game: the boot scene wires the cursor and the camera to the
// hero, and the keys steer the hero through a generated level.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/Scenarios/GameRun.h"
#include "Voltrik/Components/InputController.h"
#include "Voltrik/Components/Watcher.h"
#include "Voltrik/Components/WorldCursor.h"
#include "Voltrik/Managers/InputManager.h"

namespace {

using engine::Input;
using engine::KeyCode;
using Voltrik::Managers::InputManager;
using Voltrik::Managers::MainManager;
using VoltrikTest::GameRun;
using VoltrikTest::GameRunOptions;

TEST(PlayerInputScenario, TheKeysSteerTheHeroAndTheCameraAndCursorFollowIt) {
    GameRunOptions options;
    options.play = true;
    GameRun run(options);
    ASSERT_GT(run.RunUntil([&run] { return run.Game()->IsReady(); }, 1200), 0) << "the level never became ready";
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    Voltrik::Unit* hero = run.Game()->Hero();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->gameObject()->GetComponent<Voltrik::Components::InputController>(), nullptr);

    auto* input = MainManager::GetManager<InputManager>();
    Voltrik::Components::WorldCursor* cursor = input->WorldCursor();
    ASSERT_NE(cursor, nullptr) << "the boot scene gives the input manager its cursor";
    auto* watcher = MainManager::Camera()->gameObject()->GetComponent<Voltrik::Watcher>();
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(watcher->target.Get(), hero->gameObject());

    // Forward for a second, then right for a second.
    const glm::vec3 start = hero->transform()->Position();
    Input::SetKey(KeyCode::W, true);
    run.Frame(60);
    Input::SetKey(KeyCode::W, false);
    const glm::vec3 forward = hero->transform()->Position() - start;
    // The terrain and the hover springs push the hero about a little.
    EXPECT_GT(forward.z, 2.0f);
    EXPECT_GT(forward.z, 2.0f * std::abs(forward.x));
    Input::SetKey(KeyCode::D, true);
    run.Frame(60);
    Input::SetKey(KeyCode::D, false);
    const glm::vec3 right = hero->transform()->Position() - start - forward;
    EXPECT_GT(right.x, 2.0f);
    EXPECT_GT(right.x, 2.0f * std::abs(right.z));

    // The camera keeps its offset from the hero, and the cursor is centred on it.
    run.Frame();
    const glm::vec3 heroAt = hero->transform()->Position();
    EXPECT_LT(glm::distance(MainManager::Camera()->transform()->Position(), heroAt + watcher->offset), 0.5f);
    EXPECT_LT(glm::distance(cursor->Center(), heroAt), 0.5f);

    // The mouse right of the hero aims at the terrain there, on the hero's plane.
    const glm::vec3 onScreen = MainManager::Camera()->WorldToScreenPoint(heroAt + glm::vec3(6, 0, 0));
    Input::SetMousePosition({onScreen.x, onScreen.y});
    run.Frame(2);
    ASSERT_NE(cursor->Target(), nullptr) << "the terrain is on the cursor's layers";
    EXPECT_NEAR(cursor->Position().y, hero->transform()->Position().y, 0.5f);
    EXPECT_GT(input->Direction().x, 3.0f);
    EXPECT_LT(std::abs(input->Direction().y), 0.5f * input->Direction().x);
}

}  // namespace
