// The world cursor: the point under the mouse on the cursor layers, on the hero's plane or exactly
// on a linked unit's surface, and what it keeps when a ray misses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/trigonometric.hpp>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/GameWorld.h"
#include "game/Objects/UnitWorld.h"
#include "Voltrik/Components/ObjectLink.h"
#include "Voltrik/Components/Watcher.h"
#include "Voltrik/Components/WorldCursor.h"

namespace VoltrikTest {
namespace {

using engine::Input;
using Voltrik::Unit;
using Voltrik::Components::ObjectLink;
using Voltrik::Components::WorldCursor;
using Voltrik::Managers::InputManager;

// Ray casts on boxes land within a few millimetres of the face at these distances (about 30 m).
constexpr float WorldCursorTest_Tolerance = 1e-2f;

void WorldCursorTest_ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, WorldCursorTest_Tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, WorldCursorTest_Tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, WorldCursorTest_Tolerance) << what;
}

// A fixed main camera at (0, 20, -20) looking at the origin over a 40 x 40 ground on the cursor
// layers, the hero at (2, 1, 3) followed by the watcher, and the mouse over the ground at
// (-4, 0, 6). After the first frame the cursor is at (-4, 1, 6), centred on the hero.
class WorldCursorFixture : public UnitWorld {
protected:
    static constexpr int UnitLayer = 9;

    void SetUp() override {
        UnitWorld::SetUp();
        engine::Content::SetRoot(VOLTRIK_DATA_DIR);
        engine::Screen::SetVirtual(800, 600, engine::Screen::DefaultDpi);
        world.Begin();
        world.Build();
        engine::GameObject* view = engine::GameObject::Create("Main Camera");
        view->transform()->SetPosition({0, 20, -20});
        view->transform()->LookAt(glm::vec3(0.0f));
        camera = view->AddComponent<engine::Camera>();
        world.mainManager->mainCamera = camera;
        ground = LayerGround(0.0f);
        hero = MakeUnit({2, 1, 3}, "Hero");
        watcher = engine::GameObject::Create("Follower")->AddComponent<Voltrik::Watcher>();
        watcher->target = hero->gameObject();
        cursor = engine::GameObject::Create("Cursor")->AddComponent<WorldCursor>();
        cursor->watcher = watcher;
        cursor->cursorLayers = (1 << GroundLayer) | (1 << UnitLayer);
        input = world.mainObject->GetComponent<InputManager>();
        input->SetWorldCursor(cursor);
        MouseOver({-4, 0, 6});
        world.Frame();
    }

public:
    // The cases below reach into the scene.
    void MouseOver(const glm::vec3& world) {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        Input::SetMousePosition({screen.x, screen.y});
    }

    // A one-metre box from y = 1 to 2 on the unit layer at (-3, 1.5, 2), linked to its unit.
    Unit* Enemy() {
        Unit* enemy = MakeUnit({-3, 1.5f, 2}, "Enemy");
        enemy->gameObject()->layer = UnitLayer;
        enemy->gameObject()->AddComponent<ObjectLink>()->target = enemy;
        return enemy;
    }

    GameWorld world;
    engine::Camera* camera = nullptr;
    engine::BoxCollider* ground = nullptr;
    Unit* hero = nullptr;
    Voltrik::Watcher* watcher = nullptr;
    WorldCursor* cursor = nullptr;
    InputManager* input = nullptr;
};

struct WorldCursorCase {
    const char* name;
    // Changes the scene before the frame; returns what Target should then be.
    std::function<engine::Object*(WorldCursorFixture&)> prepare;
    glm::vec3 position, center, direction;
};

class WorldCursorCases : public WorldCursorFixture, public ::testing::WithParamInterface<WorldCursorCase> {};

TEST_P(WorldCursorCases, OneFrame) {
    const WorldCursorCase& c = GetParam();
    engine::Object* target = c.prepare(*this);
    world.Frame();
    WorldCursorTest_ExpectNear(cursor->Position(), c.position, "Position");
    WorldCursorTest_ExpectNear(cursor->Center(), c.center, "Center");
    WorldCursorTest_ExpectNear(cursor->Direction(), c.direction, "Direction");
    WorldCursorTest_ExpectNear(cursor->transform()->Position(), c.position, "the cursor object");
    EXPECT_EQ(cursor->Target(), target);
}

const WorldCursorCase WorldCursorTest_Cases[] = {
    {"GroundUnderTheMouseOnTheHerosPlane",
     [](WorldCursorFixture& f) -> engine::Object* {
         f.MouseOver({3, 0, -1});
         return f.ground->gameObject();
     },
     {3, 1, -1}, {2, 1, 3}, {1, 0, -4}},
    {"TheScreensMiddleIsWhereTheCameraLooks",
     [](WorldCursorFixture& f) -> engine::Object* {
         Input::SetMousePosition({400, 300});
         return f.ground->gameObject();
     },
     {0, 1, 0}, {2, 1, 3}, {-2, 0, -3}},
    {"TheLowerEdgeOfTheScreenIsNearTheCamera",
     [](WorldCursorFixture& f) -> engine::Object* {
         // Mouse positions count from the bottom-left: y = 0 looks 75 degrees down, just in front
         // of the camera.
         Input::SetMousePosition({400, 0});
         return f.ground->gameObject();
     },
     {0, 1, -20 + 20.0f / std::tan(glm::radians(75.0f))}, {2, 1, 3}, {-2, 0, -23 + 20.0f / std::tan(glm::radians(75.0f))}},
    {"WithoutAHeroTheCentreIsTheMiddleOfTheView",
     [](WorldCursorFixture& f) -> engine::Object* {
         f.watcher->target = nullptr;
         f.MouseOver({3, 0, -1});
         return f.ground->gameObject();
     },
     {3, 0, -1}, {0, 0, 0}, {3, 0, -1}},
    {"MouseRayMissMovesOnlyTheCentre",
     [](WorldCursorFixture& f) -> engine::Object* {
         f.hero->transform()->SetPosition({5, 1, 5});
         Input::SetMousePosition({400, 599});  // above the horizon of the ground
         return f.ground->gameObject();
     },
     {-4, 1, 6}, {5, 1, 5}, {-6, 0, 3}},  // last frame's direction
    {"CentralRayMissKeepsEverything",
     [](WorldCursorFixture& f) -> engine::Object* {
         f.ground->transform()->SetPosition({30, -0.5f, 0});  // now from x = 10 to 50
         f.hero->transform()->SetPosition({5, 1, 5});
         f.MouseOver({15, 0, 0});
         return f.ground->gameObject();
     },
     {-4, 1, 6}, {2, 1, 3}, {-6, 0, 3}},
    {"LinkedColliderGivesTheExactSurfacePointAndTheLinkedUnit",
     [](WorldCursorFixture& f) -> engine::Object* {
         Unit* enemy = f.Enemy();
         f.MouseOver({-3, 2, 2});  // the middle of its top face
         return enemy;
     },
     {-3, 2, 2}, {2, 1, 3}, {-5, 1, -1}},
    {"ColliderWithoutALinkTargetCountsAsItsObject",
     [](WorldCursorFixture& f) -> engine::Object* {
         Unit* enemy = f.Enemy();
         enemy->gameObject()->GetComponent<ObjectLink>()->target = nullptr;
         f.MouseOver({-3, 2, 2});
         return enemy->gameObject();
     },
     {-3, 1, 2}, {2, 1, 3}, {-5, 0, -1}},
    {"ColliderOffTheCursorLayersIsLookedThrough",
     [](WorldCursorFixture& f) -> engine::Object* {
         Unit* enemy = f.Enemy();
         enemy->gameObject()->layer = 0;
         // The ray through the top of the box goes on to the ground behind it.
         f.MouseOver({-3, 2, 2});
         return f.ground->gameObject();
     },
     // The camera ray (0, 20, -20) + t (-3, -18, 22) meets the ground at t = 20 / 18.
     {-10.0f / 3.0f, 1, 40.0f / 9.0f}, {2, 1, 3}, {-16.0f / 3.0f, 0, 13.0f / 9.0f}},
};

INSTANTIATE_TEST_SUITE_P(Cursor, WorldCursorCases, ::testing::ValuesIn(WorldCursorTest_Cases),
                         [](const ::testing::TestParamInfo<WorldCursorCase>& info) { return std::string(info.param.name); });

TEST_F(WorldCursorFixture, TheInputManagersDirectionIsTheCursorsHorizontalDirection) {
    MouseOver({3, 0, -1});
    world.Frame(2);
    EXPECT_NEAR(input->Direction().x, 1.0f, WorldCursorTest_Tolerance);
    EXPECT_NEAR(input->Direction().y, -4.0f, WorldCursorTest_Tolerance);
}

TEST_F(WorldCursorFixture, WithoutAMainCameraNothingMoves) {
    world.mainManager->mainCamera = nullptr;
    MouseOver({3, 0, -1});
    hero->transform()->SetPosition({0, 1, 0});
    world.Frame();
    WorldCursorTest_ExpectNear(cursor->Position(), {-4, 1, 6}, "Position");
    WorldCursorTest_ExpectNear(cursor->Center(), {2, 1, 3}, "Center");
}

}  // namespace
}  // namespace VoltrikTest
