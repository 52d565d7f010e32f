// Scenes: asynchronous loads and unloads complete in the frame's scene phase, unloading destroys a
// scene's objects through OnDisable / OnDestroy, the active scene follows loads and unloads, bad
// content leaves no scene behind, and objects are found by name and by path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::GameObject;
using engine::Object;
using engine::Ref;
using engine::Scene;
using engine::SceneManager;
using Log = std::vector<std::string>;

// Each test gets this empty fixture so that the shared engine test support is set up around it;
// the scene and event state used below is static, not held in members.
class SceneManagerTest : public EngineTest {};

TEST_F(SceneManagerTest, AsyncLoadCompletesInTheScenePhaseAndItsObjectsStartNextFrame) {
    std::vector<Scene*> loadedEvents;
    const engine::EventToken token = SceneManager::sceneLoaded.Subscribe([&](Scene* s) { loadedEvents.push_back(s); });

    // A watcher reads the operation during Update of the frame that completes it.
    Recorder* watcher = Spawn("Watcher");
    engine::AsyncOperationPtr op = SceneManager::LoadSceneAsync("core/Lobby");
    // Starts true so that the later EXPECT_FALSE also proves the watcher's Update ran: had it
    // never run, the flag would still be true and the test would fail.
    bool doneDuringUpdate = true;
    // The lambda holds op and the flag by reference and runs again in the second Frame, so both
    // locals must outlive every Frame call in this test.
    watcher->onUpdate = [&](Recorder&) { doneDuringUpdate = op->IsDone(); };
    int completions = 0;
    op->completed.Subscribe([&] { ++completions; });
    EXPECT_FALSE(op->IsDone());
    // Asking for the load only queues it. Until a frame reaches the scene phase there is no scene
    // to find by name, not even a partly loaded one.
    EXPECT_EQ(SceneManager::GetSceneByName("core/Lobby"), nullptr);

    Frame();
    EXPECT_FALSE(doneDuringUpdate) << "the load runs after Update, in the scene phase";
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_EQ(completions, 1);
    Scene* lobby = SceneManager::GetSceneByName("core/Lobby");
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->IsLoaded());
    EXPECT_EQ(lobby->GetPath(), "scenes/core/Lobby.json");
    EXPECT_EQ(loadedEvents, (std::vector<Scene*>{lobby}));
    // Awake and OnEnable run as part of the load itself. This frame's Update phase had already
    // passed by then, so Start and the first Update wait for the next Frame.
    EXPECT_EQ(EntriesOf("Host."), (Log{"Host.Awake", "Host.OnEnable"}));

    Frame();
    EXPECT_EQ(EntriesOf("Host."), (Log{"Host.Awake", "Host.OnEnable", "Host.Start", "Host.Update"}));
    EXPECT_EQ(completions, 1) << "completed is raised once";
    // sceneLoaded is static and outlives the test, while the handler writes into a local vector.
    // Without this line a later load would write through a dangling reference.
    SceneManager::sceneLoaded.Unsubscribe(token);
}

TEST_F(SceneManagerTest, FirstLoadedSceneBecomesActiveAndUnloadingItHandsOver) {
    Scene* arena = SceneManager::LoadScene("core/Arena");
    Scene* lobby = SceneManager::LoadScene("core/Lobby");
    // Loading Lobby second does not take the active role from Arena; only the first load claims
    // it, and a later scene needs SetActiveScene.
    EXPECT_EQ(SceneManager::GetActiveScene(), arena);
    EXPECT_EQ(GameObject::Create("Fresh")->scene(), arena) << "new objects go into the active scene";

    EXPECT_TRUE(SceneManager::SetActiveScene(lobby));
    EXPECT_EQ(GameObject::Create("Fresher")->scene(), lobby);
    // Neither the persistent scene nor null can be made active. Both are refused through the
    // return value rather than an exception, and the refused calls leave Lobby active.
    EXPECT_FALSE(SceneManager::SetActiveScene(SceneManager::PersistentScene()));
    EXPECT_FALSE(SceneManager::SetActiveScene(nullptr));
    EXPECT_EQ(SceneManager::GetActiveScene(), lobby);

    // Lobby is active when it is unloaded, so the role has to move. Arena, loaded earlier and
    // still present, takes it once the frame has carried out the unload.
    SceneManager::UnloadSceneAsync("core/Lobby");
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene(), arena);
}

TEST_F(SceneManagerTest, UnloadByNameDestroysThatScenesObjectsOnly) {
    Scene* arena = SceneManager::LoadScene("core/Arena");
    SceneManager::LoadScene("core/Lobby");
    // One full frame before the unload lets the objects of both scenes start and update, so the
    // log checked below covers a whole life rather than an object destroyed straight after waking.
    Frame();
    std::vector<std::string> unloaded;
    const engine::EventToken token =
        SceneManager::sceneUnloaded.Subscribe([&](const std::string& name) { unloaded.push_back(name); });
    // A Ref is used because the object is freed during the Frame below. A raw pointer could not be
    // checked afterwards, while the Ref can report that its target is dead.
    Ref<GameObject> crowd(arena->FindRootObject("Crowd"));
    const int hostUpdates = GameObject::Find("Host")->GetComponent<Recorder>()->updates;

    engine::AsyncOperationPtr op = SceneManager::UnloadSceneAsync("core/Arena");
    // The unload request has touched nothing yet: OnDisable waits for the scene phase, just as an
    // asynchronous load does.
    EXPECT_EQ(CountOf("Crowd.OnDisable"), 0);
    Frame();
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_EQ(SceneManager::GetSceneByName("core/Arena"), nullptr);
    EXPECT_TRUE(crowd.IsDead());
    EXPECT_EQ(unloaded, (Log{"core/Arena"}));

    // The second Update belongs to the frame that unloads the scene. Its objects still take part
    // in that frame's Update and are disabled and destroyed only afterwards, OnDisable before
    // OnDestroy.
    EXPECT_EQ(EntriesOf("Crowd."), (Log{"Crowd.Awake", "Crowd.OnEnable", "Crowd.Start", "Crowd.Update", "Crowd.FixedUpdate",
                                        "Crowd.Update", "Crowd.OnDisable", "Crowd.OnDestroy"}));
    EXPECT_EQ(CountOf("Satchel.OnDestroy"), 1);
    EXPECT_EQ(CountOf("SecondCrowd.OnDestroy"), 1);
    // Never active: never awake, so no OnDestroy. Awake but disabled: OnDestroy without OnDisable.
    EXPECT_EQ(EntriesOf("Hidden."), Log{});
    EXPECT_EQ(EntriesOf("Face."), (Log{"Face.Awake", "Face.OnDestroy"}));

    // Host lives in Lobby, which stays loaded. Exactly one more Update, for the one frame since
    // the count was taken, shows that the unload neither stopped it nor updated it twice.
    EXPECT_EQ(GameObject::Find("Host")->GetComponent<Recorder>()->updates, hostUpdates + 1);
    SceneManager::sceneUnloaded.Unsubscribe(token);
}

// A wrong name is reported through the operation, not thrown at the caller: it completes in the
// frame like any other, is marked as failed, names the scene in its error and leaves the loaded
// scene alone.
TEST_F(SceneManagerTest, UnloadingAnUnknownSceneFailsTheOperation) {
    SceneManager::LoadScene("core/Lobby");
    engine::AsyncOperationPtr op = SceneManager::UnloadSceneAsync("core/Nowhere");
    Frame();
    ASSERT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_THAT(op->Error(), ::testing::HasSubstr("core/Nowhere"));
    EXPECT_NE(SceneManager::GetSceneByName("core/Lobby"), nullptr);
}

TEST_F(SceneManagerTest, FailingAsyncLoadCompletesWithTheErrorAndLeavesNoScene) {
    Scene* lobby = SceneManager::LoadScene("core/Lobby");
    // Counted after Lobby has loaded, so that any difference at the end comes from the failed load
    // alone.
    const std::size_t objectsBefore = Object::LiveCount();
    // The broken component comes after a complete object, so part of the scene was built.
    engine::AsyncOperationPtr op = SceneManager::LoadSceneAsync("broken/LateFailure");
    Frame();
    ASSERT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    // The error has to lead an author to the mistake, so it must contain both the path of the
    // scene file and, checked next, the component type that could not be made.
    EXPECT_THAT(op->Error(), ::testing::HasSubstr("data/scenes/broken/LateFailure.json"));
    EXPECT_THAT(op->Error(), ::testing::HasSubstr("EngineTest.Missing"));
    EXPECT_EQ(SceneManager::GetSceneByName("broken/LateFailure"), nullptr);
    EXPECT_EQ(SceneManager::GetLoadedScenes(), (std::vector<Scene*>{lobby}));
    EXPECT_EQ(SceneManager::GetActiveScene(), lobby);
    EXPECT_EQ(Object::LiveCount(), objectsBefore) << "the half-built objects are freed";
    EXPECT_EQ(EntriesOf("Early."), Log{}) << "nothing of a failed scene wakes";
}

TEST_F(SceneManagerTest, ThrowingHandlersAreLoggedAndDoNotChangeTheOutcome) {
    LogCapture logs;
    SceneManager::LoadScene("core/Arena");
    // Subscribed only after Arena has loaded, so Lobby's load is the only one that can reach this
    // handler, and the exceptions logged below can be counted exactly.
    const engine::EventToken loaded =
        SceneManager::sceneLoaded.Subscribe([](Scene*) { throw engine::InvalidOperation("loaded handler"); });
    const engine::EventToken unloaded =
        SceneManager::sceneUnloaded.Subscribe([](const std::string&) { throw engine::InvalidOperation("unloaded handler"); });

    engine::AsyncOperationPtr unload = SceneManager::UnloadSceneAsync("core/Arena");
    unload->completed.Subscribe([] { throw engine::InvalidOperation("completed handler"); });
    // Queued behind the unload in the same frame. If an exception from the unload's handlers
    // escaped, this load would never run.
    engine::AsyncOperationPtr load = SceneManager::LoadSceneAsync("core/Lobby");
    load->completed.Subscribe([] { throw engine::InvalidOperation("completed handler"); });

    EXPECT_NO_THROW(Frame());
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(unload->Failed());
    ASSERT_TRUE(load->IsDone()) << "an operation queued after a throwing handler still runs";
    EXPECT_FALSE(load->Failed()) << load->Error();
    EXPECT_NE(SceneManager::GetSceneByName("core/Lobby"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("core/Arena"), nullptr);
    // The list also fixes the order: operations run as they were queued, unload before load, and
    // for each one the scene event is raised before the operation's own completed event.
    EXPECT_EQ(logs.OfType(engine::LogType::Exception),
              (std::vector<std::string>{"System.InvalidOperationException: unloaded handler",
                                        "System.InvalidOperationException: completed handler",
                                        "System.InvalidOperationException: loaded handler",
                                        "System.InvalidOperationException: completed handler"}));
    // These handlers throw whenever they are called, and the events are static, so leaving them
    // subscribed would put extra exceptions into the logs of later tests.
    SceneManager::sceneLoaded.Unsubscribe(loaded);
    SceneManager::sceneUnloaded.Unsubscribe(unloaded);
}

TEST_F(SceneManagerTest, AwakeMayDestroyARootThatHasNotWokenYet) {
    // Keeper's subtree wakes first; its Satchel removes the first Crowd on the spot.
    Recorder::onAnyAwake = [](Recorder& r) {
        // The hook is called for every Recorder that wakes. Without this filter the first Awake of
        // any object would try to destroy Crowd, and a later call would look for one that is
        // already gone.
        if (r.Label() != "Satchel") return;
        Object::DestroyImmediate(r.gameObject()->scene()->FindRootObject("Crowd"));
    };
    // LoadScene wakes the objects before it returns, so the hook has to be in place first. The
    // root list shrinks while it is being woken: of three roots, two are left.
    Scene* arena = SceneManager::LoadScene("core/Arena");
    EXPECT_EQ(arena->RootCount(), 2u);
    EXPECT_EQ(EntriesOf("Crowd."), Log{});
    EXPECT_EQ(CountOf("SecondCrowd.Awake"), 1) << "the roots after it still wake";
}

// ---- finding objects ---------------------------------------------------------------------------

TEST_F(SceneManagerTest, FindRootObjectLooksAtRootsOnly) {
    Scene* arena = SceneManager::LoadScene("core/Arena");
    EXPECT_EQ(arena->FindRootObject("Crowd"), arena->GetRootGameObjects()[1]) << "the first of two roots named alike";
    // Satchel exists in this scene, but as a child of Keeper, so a search of the roots must pass
    // it by.
    EXPECT_EQ(arena->FindRootObject("Satchel"), nullptr);
    EXPECT_EQ(arena->FindRootObject("Nobody"), nullptr);

    // No Frame follows, so Keeper is still in memory here. The null result comes from its destroy
    // mark, not from its having been removed.
    Object::Destroy(arena->FindRootObject("Keeper"));
    EXPECT_EQ(arena->FindRootObject("Keeper"), nullptr) << "an object marked for destroy is no longer found";
}

struct FindCase {
    const char* query;
    const char* expectedName;  // null: not found
    // Null means that the object must be a root, but this counts only when expectedName is set;
    // the cases that find nothing leave both null.
    const char* expectedParent;
};

// GoogleTest finds this overload by argument type and prints the query when a case fails, instead
// of the raw bytes of the struct.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.query; }

class FindTest : public EngineTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindTest, FindsActiveObjectsByNameOrPathInEveryLoadedScene) {
    SceneManager::LoadScene("core/Arena");
    SceneManager::LoadScene("core/Lobby");
    const FindCase& c = GetParam();
    GameObject* found = GameObject::Find(c.query);
    if (!c.expectedName) {
        EXPECT_EQ(found, nullptr);
        // Leaves early because the checks below dereference found, which is null in these cases.
        return;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetName(), c.expectedName);
    if (c.expectedParent)
        EXPECT_EQ(found->parent()->GetName(), c.expectedParent);
    else
        EXPECT_EQ(found->parent(), nullptr);
}

// A bare name matches at any depth, so "Bell" is found under Podium. A path must name every step:
// "Host/Podium/Bell" works, but "Host/Bell" skips Podium and finds nothing. Inactive objects are
// not found by name or by path, nor is UnderHidden, which sits below one.
INSTANTIATE_TEST_SUITE_P(SceneManager, FindTest,
                         ::testing::Values(FindCase{"Keeper", "Keeper", nullptr}, FindCase{"Satchel", "Satchel", "Keeper"},
                                           FindCase{"Keeper/Satchel", "Satchel", "Keeper"},
                                           FindCase{"Host/Podium/Bell", "Bell", "Podium"},
                                           FindCase{"Bell", "Bell", "Podium"}, FindCase{"Host/Bell", nullptr, nullptr},
                                           FindCase{"Hidden", nullptr, nullptr}, FindCase{"UnderHidden", nullptr, nullptr},
                                           FindCase{"Crowd/Hidden/UnderHidden", nullptr, nullptr},
                                           FindCase{"Nobody", nullptr, nullptr}));

TEST_F(SceneManagerTest, FindSkipsObjectsMarkedForDestroy) {
    SceneManager::LoadScene("core/Lobby");
    Object::Destroy(GameObject::Find("Podium"));
    // Only Podium was passed to Destroy, yet Bell below it vanishes from the search at once,
    // before any frame has run. Host, the parent of Podium, is unaffected.
    EXPECT_EQ(GameObject::Find("Bell"), nullptr);
    EXPECT_EQ(GameObject::Find("Podium"), nullptr);
    EXPECT_NE(GameObject::Find("Host"), nullptr);
}

}  // namespace
}  // namespace engine_test
