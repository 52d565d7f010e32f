// GameObject: component queries over a hierarchy with inactive parts, deferred destruction of
// components and objects, and keeping an object across scene unloads.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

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

// Builds a small hierarchy with titled Probes and a call-logging Recorder, then checks what
// queries find, when destruction takes effect and what outlives a scene unload. Destroy only marks
// its target; the tests call Frame to carry the removal out, and compare the state before and
// after it. Ref handles show whether an object is still alive without touching the raw pointer.
// The unload test works on a loaded scene in place of the hierarchy.
GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// Root [Probe "root", Recorder]
//   A [Probe "a"]
//     A1 [Probe "a1"]
//   B (inactive) [Probe "b"]
//     B1 [Probe "b1"]
//   C [Probe "c", Probe "c2"]
class ComponentQueryTest : public EngineTest {
protected:
    // Creation order matters: children are added as A, B, C and Probes on one object in title
    // order, and the expected lists rely on both.
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("Root");
        AddProbe(root, "root");
        recorder = root->AddComponent<Recorder>();
        a = Child(root, "A");
        AddProbe(a, "a");
        AddProbe(Child(a, "A1"), "a1");
        b = Child(root, "B");
        AddProbe(b, "b");
        AddProbe(Child(b, "B1"), "b1");
        // Only B itself is switched off. B1 counts as inactive through its parent, so a query has
        // to take ancestors into account.
        b->SetActive(false);
        c = Child(root, "C");
        AddProbe(c, "c");
        AddProbe(c, "c2");
    }

    static void AddProbe(GameObject* go, const std::string& title) { go->AddComponent<Probe>()->title = title; }

    // Reduces components to their titles, so a failure prints readable names in place of
    // addresses.
    template <class T>
    static std::vector<std::string> Titles(const std::vector<T*>& probes) {
        std::vector<std::string> out;
        for (const T* p : probes) out.push_back(p->title);
        return out;
    }

    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* c = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(ComponentQueryTest, GetComponentFindsTheFirstMatchOnTheObjectOnly) {
    EXPECT_EQ(root->GetComponent<Probe>()->title, "root");
    EXPECT_EQ(root->GetComponent<Recorder>(), recorder);
    // The Probe was added before the Recorder, so asking for a base type returns the Probe.
    EXPECT_EQ(root->GetComponent<engine::Behaviour>(), root->GetComponent<Probe>()) << "base classes match, in order";
    EXPECT_EQ(root->GetComponent<engine::Transform>(), root->transform());
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Titles(c->GetComponents<Probe>()), (std::vector<std::string>{"c", "c2"}));
    EXPECT_EQ(root->GetAllComponents().front(), root->transform()) << "the transform is always first";
    // A search in children starts with the object itself, so A's own Probe comes before A1's.
    EXPECT_EQ(a->GetComponentInChildren<Probe>(true)->title, "a");
    // The upward search passes A, which has no Recorder, and ends at Root.
    EXPECT_EQ(a->transform()->GetChild(0)->gameObject()->GetComponentInParent<Recorder>(), recorder);
}

// One query: where it starts, whether inactive parts count, and the titles in expected order. The
// name becomes part of the test's name, so it must be letters and digits without spaces.
struct ChildrenCase {
    const char* name;
    const char* from;
    bool includeInactive;
    std::vector<std::string> expected;
};

// GoogleTest finds this by its name and prints the case name with it, not the raw bytes of the
// struct.
void PrintTo(const ChildrenCase& c, std::ostream* os) { *os << c.name; }

class ComponentsInChildrenTest : public ComponentQueryTest, public ::testing::WithParamInterface<ChildrenCase> {};

TEST_P(ComponentsInChildrenTest, WalksDepthFirstInOrderAndSkipsInactiveUnlessAsked) {
    const ChildrenCase& cs = GetParam();
    // Find looks below the object it is called on, so Root itself needs its own branch. Other
    // starts are paths such as "A/A1".
    GameObject* from = std::string(cs.from) == "Root" ? root : root->transform()->Find(cs.from)->gameObject();
    EXPECT_EQ(Titles(from->GetComponentsInChildren<Probe>(cs.includeInactive)), cs.expected);
}

// Starting at an inactive object without asking for inactive parts gives an empty list: not even
// the start's own Probe is returned.
INSTANTIATE_TEST_SUITE_P(
    GameObject, ComponentsInChildrenTest,
    ::testing::Values(ChildrenCase{"ActiveOnly", "Root", false, {"root", "a", "a1", "c", "c2"}},
                      ChildrenCase{"IncludingInactive", "Root", true, {"root", "a", "a1", "b", "b1", "c", "c2"}},
                      ChildrenCase{"FromAnInactiveObject", "B", false, {}},
                      ChildrenCase{"FromAnInactiveObjectIncludingInactive", "B", true, {"b", "b1"}},
                      ChildrenCase{"FromALeaf", "A/A1", false, {"a1"}}),
    [](const ::testing::TestParamInfo<ChildrenCase>& info) { return std::string(info.param.name); });

TEST_F(ComponentQueryTest, ComponentMarkedForDestroyIsNoLongerFoundButStaysAliveUntilTheFlush) {
    Probe* probe = a->GetComponent<Probe>();
    Ref<Probe> ref(probe);
    // Taken before the destruction so that the later check does not depend on how many components
    // an object starts with.
    const std::size_t before = a->ComponentCount();
    Object::Destroy(probe);
    EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
    // Two things are missing here: "a" because it is marked, and "b" with "b1" because inactive
    // parts are left out by default. A1 is still reached through A.
    EXPECT_EQ(Titles(root->GetComponentsInChildren<Probe>()), (std::vector<std::string>{"root", "a1", "c", "c2"}));
    EXPECT_EQ(ref.Get(), probe);

    // Frame carries out the pending destruction; until then the reference still resolves to the
    // Probe.
    Frame();
    EXPECT_TRUE(ref.IsDead());
    EXPECT_EQ(a->ComponentCount(), before - 1);
    EXPECT_EQ(a->transform()->ChildCount(), 1u) << "destroying a component leaves its object";
}

TEST_F(ComponentQueryTest, DestroyingAnObjectTakesItsSubtreeAtTheEndOfTheFrame) {
    GameObject* a1 = a->transform()->GetChild(0)->gameObject();
    Ref<GameObject> aRef(a), a1Ref(a1);
    Ref<Probe> a1Probe(a1->GetComponent<Probe>());
    // The fixture puts a Recorder only on Root, so A1 needs its own to log its callbacks.
    a1->AddComponent<Recorder>();
    // Lets A1 go through Start and Update first, so the log below covers a full life from Awake to
    // OnDestroy.
    Frame();

    Object::Destroy(a);
    // A is still attached and A1 has not been disabled: marking changes neither the hierarchy nor
    // the callbacks.
    EXPECT_EQ(root->transform()->ChildCount(), 3u);
    EXPECT_EQ(CountOf("A1.OnDisable"), 0);
    Frame();
    EXPECT_EQ(root->transform()->ChildCount(), 2u);
    // B moves up to index 0 once A is gone, so child indices kept across a frame can point at
    // another object.
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject(), b);
    EXPECT_TRUE(aRef.IsDead());
    EXPECT_TRUE(a1Ref.IsDead());
    EXPECT_TRUE(a1Probe.IsDead());
    // The log holds one Update although two frames ran: none is logged after the object was
    // marked.
    EXPECT_EQ(EntriesOf("A1."), (std::vector<std::string>{"A1.Awake", "A1.OnEnable", "A1.Start", "A1.Update",
                                                          "A1.OnDisable", "A1.OnDestroy"}));
}

TEST_F(ComponentQueryTest, TransformsAndNullsAreRefusedAsComponents) {
    LogCapture logs;
    // An object cannot lose its transform. The request is refused with one logged error, whereas
    // adding a second transform or a null component throws.
    Object::Destroy(a->transform());
    Frame();
    EXPECT_EQ(a->transform()->gameObject(), a);
    EXPECT_EQ(logs.OfType(engine::LogType::Error).size(), 1u);

    EXPECT_THROW(a->AddComponent(std::make_unique<engine::Transform>()), engine::InvalidOperation);
    EXPECT_THROW(a->AddComponent(std::unique_ptr<engine::Component>()), engine::InvalidOperation);
    Object::Destroy(nullptr);
    // The frame after destroying null shows that nothing harmful was left waiting for the flush.
    Frame();
}

// ---- DontDestroyOnLoad -------------------------------------------------------------------------

class KeepAcrossLoadsTest : public EngineTest {};

TEST_F(KeepAcrossLoadsTest, KeepingAComponentMovesItsRootToThePersistentSceneWhichSurvivesAnUnload) {
    engine::Scene* arena = engine::SceneManager::LoadScene("core/Arena");
    GameObject* keeper = arena->FindRootObject("Keeper");
    ASSERT_NE(keeper, nullptr);
    Recorder* satchel = keeper->transform()->Find("Satchel")->gameObject()->GetComponent<Recorder>();
    ASSERT_NE(satchel, nullptr);
    Frame();

    // The component sits on Satchel, a child, yet its root Keeper is what moves, because the whole
    // hierarchy has to stay together.
    Object::DontDestroyOnLoad(satchel);
    engine::Scene* persistent = engine::SceneManager::PersistentScene();
    EXPECT_EQ(keeper->scene(), persistent);
    EXPECT_EQ(arena->FindRootObject("Keeper"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetLoadedScenes().back(), persistent);
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), arena) << "the persistent scene never becomes active";
    EXPECT_EQ(CountOf("Satchel.OnDisable"), 0) << "moving between loaded scenes is no deactivation";

    Ref<GameObject> keeperRef(keeper);
    // Crowd stays behind as the counterpart: its death proves that the unload really happened, so
    // Keeper's survival means something. The check that the reference is set first keeps a missing
    // object from confusing the result.
    Ref<GameObject> crowd(arena->FindRootObject("Crowd"));
    ASSERT_TRUE(crowd);
    // The unload is asynchronous, so its effect is checked after a frame.
    engine::SceneManager::UnloadSceneAsync("core/Arena");
    Frame();
    EXPECT_TRUE(crowd.IsDead());
    ASSERT_TRUE(keeperRef);
    EXPECT_EQ(CountOf("Satchel.OnDestroy"), 0);
    EXPECT_EQ(engine::SceneManager::GetLoadedScenes(), (std::vector<engine::Scene*>{persistent}));
    EXPECT_EQ(GameObject::Find("Satchel"), satchel->gameObject());

    const int updates = satchel->updates;
    Frame();
    // Exactly one more update shows that the kept object still runs and is not updated twice after
    // changing scenes.
    EXPECT_EQ(satchel->updates, updates + 1);
}

}  // namespace
}  // namespace engine_test
