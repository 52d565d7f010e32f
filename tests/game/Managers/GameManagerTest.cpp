// The game manager: the hero created at the start of the first level in the manager's colour,
// hit points and fraction; the same hero moved on later levels; the death watch; content errors
// that name the field; sleepers starting asleep once a level runs.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/task/Awaiters.h"
#include "game/GameWorld.h"
#include "Voltrik/Components/Controller.h"
#include "Voltrik/Components/InputController.h"
#include "Voltrik/Components/Watcher.h"
#include "Voltrik/Components/SceneData.h"
#include "Voltrik/Components/Sleeper.h"
#include "Voltrik/Components/Waker.h"
#include "Voltrik/Screens/DeathScreen/DeathScreen.h"
#include "Voltrik/Screens/GameScreen/GameScreen.h"

namespace VoltrikTest {
namespace {

using Voltrik::Unit;
using Voltrik::Components::SceneData;
using Voltrik::Managers::GameManager;
using Voltrik::Managers::MainManager;

// Takes `frames` frames, then fails or stands the start at `start`.
class GameManagerTest_Generator : public Voltrik::Locations::LocationGenerator {
public:
    // Handed back by GetStartPosition. LevelScene fills it from its optional argument, and the
    // tests expect the same point in the scene data and on the hero.
    glm::vec3 start{0.0f};
    // Waiting a few frames leaves a window in which Init is still pending, which the first test
    // inspects after a single frame.
    int frames = 3;
    bool fail = false;

    // Each pass gives control back to the main loop until the next frame. The failure is thrown
    // after the waiting, so it reaches Init through a task that was already suspended.
    engine::Task<void> Generate() override {
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
        if (fail) throw engine::InvalidOperation("[Generator] ran out of tiles");
    }
    glm::vec3 GetStartPosition() override { return start; }
};

// The three colour channels differ from each other, so a swapped channel would show in the
// comparisons.
const engine::Color GameManagerTest_HeroColor{0.1f, 0.8f, 0.3f, 1.0f};

// Fixture with a built world, one hero template, a waker template and a main camera that carries a
// Watcher. A test makes a level scene, runs Init on its SceneData and looks at the manager. A test
// that plays another level calls UnloadLevel in between, since that finds the scene by the fixed
// name "Level-1".
class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The start-up reads the shipped configuration defaults; the templates are the fixtures'.
        world.Begin();
        // Both screens join after Begin and before Build, so they are part of the world when the
        // start-up runs.
        gameScreen = world.AddScreen<Voltrik::Screens::GameScreen>("GameScreen");
        deathScreen = world.AddScreen<Voltrik::Screens::DeathScreen>("DeathScreen");
        world.Build();
        // The root changes after Build and before the templates are loaded. The caches are emptied
        // so that nothing read under the earlier root is handed out again.
        engine::Content::SetRoot(VOLTRIK_TEST_FIXTURES);
        engine::ContentLoader::ClearCaches();
        game = MainManager::GetManager<GameManager>();
        game->SetHeroPrefabs({HeroTemplate("World/Hero")});
        game->wakerPrefab = engine::Prefab<Voltrik::Components::Waker>(engine::ContentLoader::LoadPrefab("World/Waker"));
        game->SetHeroColor(GameManagerTest_HeroColor);
        game->SetHeroHp(800.0f);
        engine::GameObject* camera = engine::GameObject::Create("Camera");
        // Creating a hero needs a main camera with a Watcher. Without one, Init ends in the
        // content error that the last row of the content error table expects.
        world.mainManager->mainCamera = camera->AddComponent<engine::Camera>();
        watcher = camera->AddComponent<Voltrik::Watcher>();
    }
    // The content root is global and outlives the fixture, so the next test would otherwise start
    // up from the fixtures' data.
    void TearDown() override { engine::Content::SetRoot(VOLTRIK_DATA_DIR); }

    static engine::Prefab<Unit> HeroTemplate(const std::string& name) {
        return engine::Prefab<Unit>(engine::ContentLoader::LoadPrefab(name));
    }

    // A new active level scene with its "SceneData" at `spawn` and, unless null, a generator.
    SceneData* LevelScene(const glm::vec3& spawn, std::optional<glm::vec3> start = std::nullopt) {
        engine::Scene* scene = engine::SceneManager::CreateScene("Level-1");
        // The scene becomes active before its objects are created, so that they belong to it and
        // leave with it in UnloadLevel.
        engine::SceneManager::SetActiveScene(scene);
        auto* data = engine::GameObject::Create("SceneData")->AddComponent<SceneData>();
        data->heroSpawnPosition = spawn;
        // Without a start the scene data gets no generator and the `generator` member is left as
        // it was, so a test uses that member only after passing a start.
        if (start) {
            generator = engine::GameObject::Create("Generator")->AddComponent<GameManagerTest_Generator>();
            generator->start = *start;
            data->locationGenerator = generator;
        }
        return data;
    }

    // The level scene goes, the boot scene is active again (as the scene flow leaves a level).
    void UnloadLevel() {
        engine::SceneManager::UnloadSceneImmediate(engine::SceneManager::GetSceneByName("Level-1"));
        engine::SceneManager::SetActiveScene(MainManager::MainScene());
        // One frame runs after the switch, so that the next level starts from a settled world.
        world.Frame();
    }

    // Runs Init to its end through the main loop; rethrows its failure.
    void RunInit(SceneData* data) {
        // The task advances by whole frames. The limit of 60 turns an Init that hangs into a
        // failed assertion instead of an endless loop.
        engine::Task<> init = game->Init(engine::Ref<SceneData>(data));
        for (int i = 0; i < 60 && !init.IsDone(); ++i) world.Frame();
        // An ASSERT in a helper returns from the helper alone, so the calling test goes on after a
        // failure here.
        ASSERT_TRUE(init.IsDone());
        std::move(init).GetResult();
    }

    // Reads the colour from the first renderer's material, so a test sees what is drawn and not
    // just the value kept in the unit. The unit must have at least one renderer.
    static engine::Color Emission(const Unit& unit) {
        return unit.renderers.at(0)->material()->GetColor(Obj::EmissionColor());
    }

    GameWorld world;
    // Constructed with the fixture, before SetUp builds the world, so counts taken in a test cover
    // the start-up as well.
    LogRecorder log;
    // The pointers from here on own nothing; the objects belong to the scenes of the world.
    GameManager* game = nullptr;
    GameManagerTest_Generator* generator = nullptr;
    Voltrik::Watcher* watcher = nullptr;
    Voltrik::Screens::GameScreen* gameScreen = nullptr;
    Voltrik::Screens::DeathScreen* deathScreen = nullptr;
};

// Steps the task by hand instead of through RunInit, so that the state halfway through Init can be
// checked.
TEST_F(GameManagerTest, TheFirstLevelCreatesTheHeroAtTheGeneratorsStartInTheManagersColours) {
    SceneData* data = LevelScene({1, 2, 3}, glm::vec3(10, 4, -6));
    engine::Task<> init = game->Init(engine::Ref<SceneData>(data));
    // This spends one frame while the generator asks for three, so the manager must still report
    // no hero and not be ready.
    world.Frame();
    EXPECT_FALSE(init.IsDone());
    EXPECT_FALSE(game->IsReady()) << "not ready while the level generates";
    EXPECT_EQ(game->Hero(), nullptr);
    for (int i = 0; i < 10 && !init.IsDone(); ++i) world.Frame();
    ASSERT_TRUE(init.IsDone());
    std::move(init).GetResult();

    Unit* hero = game->Hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(game->IsReady());
    // Init writes the generator's start over the authored spawn (1, 2, 3), and the hero then
    // stands where the scene data says.
    EXPECT_EQ(data->heroSpawnPosition, glm::vec3(10, 4, -6));
    EXPECT_EQ(hero->transform()->Position(), glm::vec3(10, 4, -6));
    // The template's fraction, colour and hit points give way to the manager's.
    EXPECT_EQ(hero->fraction, "green");
    EXPECT_EQ(hero->color, GameManagerTest_HeroColor);
    EXPECT_FLOAT_EQ(hero->baseHp, 800.0f);
    EXPECT_FLOAT_EQ(hero->hp, 800.0f);
    EXPECT_EQ(Emission(*hero), GameManagerTest_HeroColor);
    // Never asleep, kept across loads, waking what it nears, without the template's controller.
    ASSERT_NE(hero->sleeper.Get(), nullptr);
    // The sleeper stays on the hero and is switched off rather than removed, so the unit's
    // reference to it remains valid.
    EXPECT_EQ(hero->sleeper->gameObject(), hero->gameObject());
    EXPECT_FALSE(hero->sleeper->enabled());
    // Living in the persistent scene is what lets the hero outlast UnloadLevel between two levels.
    EXPECT_EQ(hero->gameObject()->scene(), engine::SceneManager::PersistentScene());
    const auto* waker = hero->gameObject()->GetComponentInChildren<Voltrik::Components::Waker>();
    ASSERT_NE(waker, nullptr);
    // The waker is a direct child of the hero and moves with it; the sleeper test at the end
    // depends on that.
    EXPECT_EQ(waker->gameObject()->parent(), hero->gameObject());
    const auto controllers = hero->gameObject()->GetComponents<Voltrik::Components::Controller>();
    // A controller left over from the template would make this two.
    ASSERT_EQ(controllers.size(), 1u);
    const auto* input = dynamic_cast<const Voltrik::Components::InputController*>(controllers[0]);
    ASSERT_NE(input, nullptr) << "the player's controller in place of the template's";
    EXPECT_EQ(input->ControlledUnit(), hero);
    EXPECT_EQ(watcher->target.Get(), hero->gameObject()) << "the main camera follows the hero";
    // The line carries the level number and the current and full hit points. Later tests use it to
    // tell a continued run from a fresh one.
    EXPECT_EQ(log.Count("[GameManager] Level 1 ready, hero hp 800/800"), 1);
}

// No start is passed, so the scene has no generator and its spawn position is used as it stands.
TEST_F(GameManagerTest, ASceneWithoutGeneratorStartsTheHeroAtItsAuthoredSpawn) {
    RunInit(LevelScene({5, 1, 7}));
    ASSERT_NE(game->Hero(), nullptr);
    EXPECT_EQ(game->Hero()->transform()->Position(), glm::vec3(5, 1, 7));
}

TEST_F(GameManagerTest, TheNextLevelMovesTheSameHeroWithItsHitPointsToTheNewStart) {
    RunInit(LevelScene({0, 0, 0}, glm::vec3(4, 1, 4)));
    // A Ref rather than a plain pointer, so the test can ask after the unload whether the hero
    // still exists.
    const engine::Ref<Unit> first(game->Hero());
    // 740 differs from the full 800, so a hero that was created anew or refilled would be noticed
    // below and in the log line.
    first->hp = 740.0f;

    // As the scene flow does: the hero is switched off while the level is replaced.
    first->gameObject()->SetActive(false);
    UnloadLevel();
    ASSERT_TRUE(first);
    RunInit(LevelScene({0, 0, 0}, glm::vec3(-20, 3, 12)));
    first->gameObject()->SetActive(true);
    world.Frame();

    EXPECT_EQ(game->Hero(), first.Get());
    EXPECT_FLOAT_EQ(first->hp, 740.0f);
    EXPECT_EQ(first->transform()->Position(), glm::vec3(-20, 3, 12));
    // The physics body is compared as well as the transform, because a body still at the first
    // start (4, 1, 4) would disagree with it.
    EXPECT_EQ(first->rigidBody->position(), glm::vec3(-20, 3, 12));
    // The second Init must not hang another waker on a hero that already has one.
    EXPECT_EQ(first->gameObject()->GetComponentsInChildren<Voltrik::Components::Waker>().size(), 1u);
    EXPECT_EQ(log.Count("[GameManager] Level 2 ready, hero hp 740/800"), 1);
}

TEST_F(GameManagerTest, TheHerosDeathIsSeenOnceAndAfterItANewHeroStartsAgainAtLevelOne) {
    RunInit(LevelScene({0, 0, 0}));
    // Opened first, so that the screen path has an entry for the death screen to replace.
    gameScreen->Open();
    const engine::Ref<Unit> first(game->Hero());
    // Nothing but the hit points is changed: the manager's own watch has to notice the zero during
    // the next frames.
    first->hp = 0.0f;
    world.Frame(5);
    // The reference turns false because the hero object is destroyed, not just hidden.
    EXPECT_FALSE(first);
    EXPECT_EQ(game->Hero(), nullptr);
    EXPECT_FALSE(game->IsReady());
    EXPECT_EQ(log.Count("[GameManager] Hero died on level 1"), 1);
    // The in-game screen gives way to the death screen, once.
    ASSERT_EQ(world.uiManager->path.size(), 1u);
    EXPECT_EQ(world.uiManager->path[0].screen(), deathScreen);
    EXPECT_TRUE(deathScreen->gameObject()->activeSelf());
    EXPECT_FALSE(gameScreen->gameObject()->activeSelf());
    // A failure that was logged instead of thrown would slip past the checks above, so the whole
    // log is searched for exceptions.
    for (const auto& entry : log.entries) EXPECT_NE(entry.type, engine::LogType::Exception) << entry.text;

    UnloadLevel();
    RunInit(LevelScene({2, 0, 2}));
    ASSERT_NE(game->Hero(), nullptr);
    EXPECT_NE(game->Hero(), first.Get());
    EXPECT_FLOAT_EQ(game->Hero()->hp, 800.0f);
    // Two in total, one from each hero: the level count went back to 1 after the death instead of
    // moving on to 2.
    EXPECT_EQ(log.Count("[GameManager] Level 1 ready, hero hp 800/800"), 2);
}

// Death and Dissolve both leave no hero and a manager that is not ready; the missing log line
// tells them apart. The three frames give a mistaken death report time to appear.
TEST_F(GameManagerTest, DissolveRemovesTheHeroWithoutItCountingAsADeath) {
    RunInit(LevelScene({0, 0, 0}));
    game->Dissolve();
    world.Frame(3);
    EXPECT_EQ(game->Hero(), nullptr);
    EXPECT_FALSE(game->IsReady());
    EXPECT_FALSE(log.Contains("Hero died"));
}

TEST_F(GameManagerTest, RefreshHeroRestoresTheManagersColourAndFullHitPoints) {
    RunInit(LevelScene({0, 0, 0}));
    Unit* hero = game->Hero();
    world.Frame();
    hero->hp = 12.0f;
    game->SetHeroColor({1, 0, 1, 1});
    // Takes both values from the manager at the time of the call: the colour set one line earlier,
    // and the 800 hit points from SetUp in place of 12.
    game->RefreshHero();
    EXPECT_EQ(hero->color, engine::Color(1, 0, 1, 1));
    EXPECT_EQ(Emission(*hero), engine::Color(1, 0, 1, 1));
    EXPECT_FLOAT_EQ(hero->hp, 800.0f);
}

TEST_F(GameManagerTest, TheTemplateIsPickedWithTheSharedGenerator) {
    game->SetHeroPrefabs({HeroTemplate("World/Hero"), HeroTemplate("World/HeroB")});
    std::set<std::string> picked;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        engine::Random::InitState(seed);
        // The upper bound is exclusive, so the draw is 0 or 1, the index of one of the two
        // templates.
        const std::string expected = engine::Random::Range(0, 2) == 0 ? "Hero(Clone)" : "HeroB(Clone)";
        // The same seed again rewinds the generator, so the pick inside Init gets the very draw
        // that the expectation used. This needs the pick to be the first draw after seeding.
        engine::Random::InitState(seed);
        RunInit(LevelScene({0, 0, 0}));
        EXPECT_EQ(game->Hero()->gameObject()->GetName(), expected) << "seed " << seed;
        picked.insert(expected);
        // The hero has to go before the next seed, because Init moves an existing hero instead of
        // picking a template.
        game->Dissolve();
        UnloadLevel();
    }
    // Both templates must have come up among the eight seeds; otherwise a constant pick could
    // pass.
    EXPECT_EQ(picked.size(), 2u);
}

// Each row spoils one part of an otherwise complete set-up, and the whole message is compared. The
// level is made and unloaded for each row, so no row sees the scene of another.
TEST_F(GameManagerTest, HeroContentErrorsNameTheFieldAndCreateNothing) {
    struct Case {
        const char* name;
        std::vector<engine::Prefab<Unit>> prefabs;
        bool waker;
        std::string error;
        // Last and with a default, so that just the row without a Watcher has to mention it.
        bool watcher = true;
    };
    const std::string place = "scene \"Boot\": Main > Voltrik.Managers.GameManager, field ";
    const Case cases[] = {
        {"no templates", {}, true, place + "\"heroPrefabs\": empty; list the hero templates (\"Units/NAME\")"},
        {"an unset entry",
         {HeroTemplate("World/Hero"), engine::Prefab<Unit>()},
         true,
         place + "\"heroPrefabs[1]\": not set; name a hero template"},
        {"a template without a sleeper",
         {HeroTemplate("World/Hero"), HeroTemplate("World/Sleepless")},
         true,
         place + "\"heroPrefabs[1]\": the Voltrik.Unit of data/prefabs/World/Sleepless.json has no \"sleeper\"; a hero "
                 "template needs one (it is switched off on the hero)"},
        {"no waker",
         {HeroTemplate("World/Hero")},
         false,
         place + "\"wakerPrefab\": not set; name the template with the hero's waker"},
        {"a main camera without a Watcher",
         {HeroTemplate("World/Hero")},
         true,
         "scene \"Boot\": the main camera \"Camera\" has no Watcher; it follows the hero through one",
         false},
    };
    // Kept aside so that a row can have the waker back after the row that unsets it.
    const auto waker = game->wakerPrefab;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->SetHeroPrefabs(c.prefabs);
        game->wakerPrefab = c.waker ? waker : engine::Prefab<Voltrik::Components::Waker>();
        // Nothing puts the Watcher back, so a row added after this one would fail with the
        // camera's message.
        if (!c.watcher) engine::Object::Destroy(watcher);  // the last case
        // This text shows up in the comparison if Init ends without throwing.
        std::string what = "(no error)";
        try {
            RunInit(LevelScene({0, 0, 0}));
        } catch (const engine::ContentError& e) {
            what = e.what();
        }
        EXPECT_EQ(what, c.error);
        EXPECT_EQ(game->Hero(), nullptr);
        EXPECT_FALSE(game->IsReady());
        // Looks past the manager's own report: a hero object that was created and then abandoned
        // would be found here.
        EXPECT_EQ(engine::GameObject::Find("Hero(Clone)"), nullptr);
        UnloadLevel();
    }
}

TEST_F(GameManagerTest, AFailingGeneratorFailsInitWithItsErrorAndCreatesNoHero) {
    SceneData* data = LevelScene({0, 0, 0}, glm::vec3(3, 3, 3));
    // Set before Init runs; the generator looks at it once its waiting frames are over.
    generator->fail = true;
    std::string what = "(no error)";
    try {
        RunInit(data);
    } catch (const engine::InvalidOperation& e) {
        what = e.what();
    }
    EXPECT_EQ(what, "[Generator] ran out of tiles");
    EXPECT_EQ(game->Hero(), nullptr);
    EXPECT_FALSE(game->IsReady());
    // The generator's start (3, 3, 3) has not been copied: a failed generation leaves the authored
    // position alone.
    EXPECT_EQ(data->heroSpawnPosition, glm::vec3(0, 0, 0));
}

TEST_F(GameManagerTest, ASleeperStartsAsleepOnlyOnceALevelIsRunning) {
    const engine::Prefab<Voltrik::Components::Sleeper> sleepy(engine::ContentLoader::LoadPrefab("World/Sleepy"));
    SceneData* data = LevelScene({0, 0, 0});
    // Placed 40 units from the hero's spawn, far outside the waker, and still awake because no
    // level is running yet.
    Voltrik::Components::Sleeper* early = engine::Instantiate(sleepy, {40, 0, 0}, glm::quat(1, 0, 0, 0));
    world.Frame();
    EXPECT_FALSE(early->IsAsleep());

    RunInit(data);
    // Same template and same distance as the early one on the other side, so the moment of
    // creation is what makes the difference.
    Voltrik::Components::Sleeper* late = engine::Instantiate(sleepy, {-40, 0, 0}, glm::quat(1, 0, 0, 0));
    world.Frame();
    EXPECT_TRUE(late->IsAsleep());
    EXPECT_EQ(late->rigidBody->constraints(), engine::RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(early->IsAsleep()) << "one that started before stays awake until the waker has left it";

    // The hero's waker (radius 6) passing over the early one: awake while inside, asleep after.
    Unit* hero = game->Hero();
    // From x = 38 the early sleeper at x = 40 is 2 units away, inside the radius of 6. Going back
    // to 0 makes it 40, and leaving the waker puts it to sleep.
    hero->transform()->SetPosition({38, 0, 0});
    world.Frame(3);
    EXPECT_FALSE(early->IsAsleep());
    hero->transform()->SetPosition({0, 0, 0});
    world.Frame(3);
    EXPECT_TRUE(early->IsAsleep());
    EXPECT_FALSE(hero->sleeper->IsAsleep()) << "the hero's own sleeper is off";

    // One made beside the hero, inside its waker, is awake from the start and sleeps once it leaves.
    Voltrik::Components::Sleeper* beside = engine::Instantiate(sleepy, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    world.Frame(3);
    EXPECT_FALSE(beside->IsAsleep());
    // While awake the body can move and turn about Y; the sleeping one above had everything
    // frozen.
    EXPECT_EQ(beside->rigidBody->constraints(), engine::RigidbodyConstraints::FreezeRotationX |
                                                    engine::RigidbodyConstraints::FreezeRotationZ);
    // The distance grows from 2 to about 30 units, well past the radius of 6.
    hero->transform()->SetPosition({0, 0, 30});
    world.Frame(3);
    EXPECT_TRUE(beside->IsAsleep());
}

}  // namespace
}  // namespace VoltrikTest
