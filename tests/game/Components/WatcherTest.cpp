// The camera followers: the main camera's watcher keeps its offset from the target and looks at
// it; the map camera tracks the watcher's target over the ground at its own height.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/EngineTestSupport.h"
#include "Voltrik/Components/MapWatcher.h"
#include "Voltrik/Components/Watcher.h"

namespace engine_test {
namespace {

using Voltrik::Watcher;
using Voltrik::Components::MapWatcher;

// Allows 1e-4 per component, since the camera's axes come out of normalised directions and
// rotations and rarely match to the last bit.
void WatcherTest_ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class WatcherTest : public EngineTest {
protected:
    // The watcher starts without a target, so a test can first check that the camera stays at (1,
    // 2, 3).
    void SetUp() override {
        EngineTest::SetUp();
        camera = engine::GameObject::Create("Main Camera");
        camera->transform()->SetPosition({1, 2, 3});
        watcher = camera->AddComponent<Watcher>();
        hero = engine::GameObject::Create("Hero");
        hero->transform()->SetPosition({4, 1, -2});
    }

    engine::GameObject* camera = nullptr;
    Watcher* watcher = nullptr;
    engine::GameObject* hero = nullptr;
};

TEST_F(WatcherTest, FollowsItsTargetAtTheOffsetAndLooksAtIt) {
    EXPECT_EQ(watcher->offset, glm::vec3(0, 20, -20));
    Frame();
    EXPECT_EQ(camera->transform()->Position(), glm::vec3(1, 2, 3)) << "no target, no move";

    watcher->target = hero;
    Frame();
    // The hero at (4, 1, -2) plus the offset (0, 20, -20) gives (4, 21, -22). The way back to the
    // hero is (0, -20, 20), hence the normalised (0, -1, 1) below, and a right axis of exactly +x
    // means no roll.
    WatcherTest_ExpectNear(camera->transform()->Position(), {4, 21, -22});
    WatcherTest_ExpectNear(camera->transform()->Forward(), glm::normalize(glm::vec3(0, -1, 1)));
    WatcherTest_ExpectNear(camera->transform()->Right(), {1, 0, 0});

    // Offset and hero both change before a single frame, so the watcher has to read both afresh.
    watcher->offset = {10, 0, 0};
    hero->transform()->SetPosition({0, 5, 0});
    Frame();
    WatcherTest_ExpectNear(camera->transform()->Position(), {10, 5, 0});
    WatcherTest_ExpectNear(camera->transform()->Forward(), {-1, 0, 0});

    // The target gone: the camera stays where it was.
    engine::Object::Destroy(hero);
    // The second frame gives the watcher an update with the hero gone even if the removal
    // completes only during the first.
    Frame(2);
    WatcherTest_ExpectNear(camera->transform()->Position(), {10, 5, 0});
}

struct MapWatcherCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything; they get what
    // they change as arguments.
    void (*prepare)(Watcher& watcher, engine::GameObject& hero);
    bool follows;
};

TEST_F(WatcherTest, TheMapCameraTracksTheTargetAtItsOwnHeightWhileTheWatcherRuns) {
    // The last three cases set a target before they stop the watcher, so a map camera that stays
    // put can only be due to the watcher's state.
    const MapWatcherCase cases[] = {
        {"watcher running with a target", [](Watcher& w, engine::GameObject& h) { w.target = &h; }, true},
        {"no target", [](Watcher& w, engine::GameObject&) { w.target = nullptr; }, false},
        {"watcher disabled",
         [](Watcher& w, engine::GameObject& h) {
             w.target = &h;
             w.SetEnabled(false);
         },
         false},
        {"watcher's object inactive",
         [](Watcher& w, engine::GameObject& h) {
             w.target = &h;
             w.gameObject()->SetActive(false);
         },
         false},
        {"watcher destroyed",
         [](Watcher& w, engine::GameObject& h) {
             w.target = &h;
             engine::Object::DestroyImmediate(&w);
         },
         false},
    };
    for (const MapWatcherCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* mapCamera = engine::GameObject::Create("Map Camera");
        mapCamera->transform()->SetPosition({0, 50, 0});
        auto* map = mapCamera->AddComponent<MapWatcher>();
        auto* followed = engine::GameObject::Create("Follower")->AddComponent<Watcher>();
        map->watcher = followed;
        // Taken before prepare runs: one case destroys the watcher, after which followed must not
        // be used, yet its object still has to be cleaned up.
        engine::GameObject* followerObject = followed->gameObject();
        c.prepare(*followed, *hero);
        Frame(2);
        // Following takes x and z from the hero at (4, 1, -2) and keeps the height of 50.
        EXPECT_EQ(mapCamera->transform()->Position(), c.follows ? glm::vec3(4, 50, -2) : glm::vec3(0, 50, 0));
        engine::Object::Destroy(mapCamera);
        engine::Object::Destroy(followerObject);
        Frame();
    }
}

}  // namespace
}  // namespace engine_test
