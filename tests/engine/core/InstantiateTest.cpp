// Instantiate: templates and live objects are cloned as whole hierarchies, placed before they wake,
// and every reference that pointed inside the original points at the matching part of the copy
// (objects, components, in lists and nested structs), while references outside keep their target.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::ContentLoader;
using engine::GameObject;
using engine::Instantiate;
using engine::Object;
using engine::Prefab;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using glm::vec3;

// Clones templates and live objects and checks that the copy is complete, separate from its source
// and wired to itself. The tests find parts of a hierarchy by path and compare them by address
// with what the Probe references hold; a reference left on the original would therefore show up.
// Placement and wake-up are checked through a Recorder that notes its pose and parent during
// Awake. Points are compared with a small tolerance because rotations are not exact.
bool SamePoint(const vec3& a, const vec3& b) { return glm::length(a - b) < 1e-4f; }

// Gives null for a path that does not exist, so a missing part shows up as a failed check and not
// as a crash.
GameObject* ChildAt(GameObject* go, const std::string& path) {
    Transform* t = go->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// Every reference of the turret's brain and gunner must land inside `root` (the clone).
void ExpectTurretReferencesInside(GameObject* root) {
    // The expected parts are looked up from the given root, so the same checks serve for a clone
    // and for the template itself.
    GameObject* barrel = ChildAt(root, "Barrel");
    GameObject* muzzle = ChildAt(root, "Barrel/Muzzle");
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(barrel, nullptr);
    ASSERT_NE(muzzle, nullptr);
    Probe* brain = root->GetComponent<Probe>();
    Probe* gunner = barrel->GetComponent<Probe>();
    ASSERT_NE(brain, nullptr);
    ASSERT_NE(gunner, nullptr);

    EXPECT_EQ(brain->target.Get(), barrel) << "object reference";
    EXPECT_EQ(brain->peer.Get(), gunner) << "component reference";
    EXPECT_EQ(brain->anchor.Get(), muzzle->transform()) << "transform reference";
    // The list names the root as well as two descendants, so the root needs an entry in the
    // mapping too, although it is renamed.
    EXPECT_EQ(brain->targets, (std::vector<Ref<GameObject>>{root, barrel, muzzle})) << "list of objects";
    EXPECT_EQ(brain->peers, (std::vector<Ref<Probe>>{gunner, brain})) << "list of components";
    ASSERT_EQ(brain->waypoints.size(), 2u);
    EXPECT_EQ(brain->waypoints[0].target.Get(), muzzle) << "reference in a list of structs";
    EXPECT_EQ(brain->waypoints[0].probe.Get(), gunner);
    EXPECT_FLOAT_EQ(brain->waypoints[0].wait, 0.5f);
    EXPECT_EQ(brain->waypoints[1].target.Get(), root);
    // An empty reference must not be turned into a reference to some part of the copy.
    EXPECT_FALSE(brain->waypoints[1].probe.IsSet()) << "an unset reference stays unset";
    EXPECT_EQ(brain->home.target.Get(), barrel) << "reference in a nested struct";
    EXPECT_EQ(brain->home.probe.Get(), brain);
    EXPECT_EQ(gunner->peer.Get(), brain) << "a child pointing back at the root";
}

class InstantiateTest : public EngineTest {
protected:
    // Loads the template through the content loader and wraps it in the handle that Instantiate
    // takes.
    Prefab<> Turret() { return Prefab<>(ContentLoader::LoadPrefab("core/Turret")); }
};

TEST_F(InstantiateTest, CloneCopiesTheWholeTemplateAndRemapsInnerReferences) {
    Prefab<> turret = Turret();
    GameObject* copy = Instantiate(turret, vec3(10, 0, 0), Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, turret.Root());
    EXPECT_EQ(copy->GetName(), "Turret(Clone)");
    EXPECT_EQ(ChildAt(copy, "Barrel")->GetName(), "Barrel") << "only the root is renamed";
    // Without a parent the copy goes into the active scene.
    EXPECT_EQ(copy->scene(), engine::SceneManager::GetActiveScene());
    EXPECT_EQ(copy->GetComponent<Probe>()->count, 3);
    EXPECT_EQ(copy->GetComponent<Probe>()->title, "turret brain");
    ExpectTurretReferencesInside(copy);

    // Templates and assets are shared, not copied.
    const Probe* brain = copy->GetComponent<Probe>();
    // The two Probes are different objects, but their prefab and data references must hold the
    // same target: those lie outside the hierarchy, so no remapping applies.
    const Probe* original = turret.Root()->GetComponent<Probe>();
    EXPECT_TRUE(brain->spawn == original->spawn);
    EXPECT_EQ(brain->data.Get(), original->data.Get());

    // The template itself is untouched and still points at its own parts.
    ExpectTurretReferencesInside(turret.Root());
    EXPECT_EQ(turret.Root()->GetName(), "Turret");
    // The template is never live itself; it serves only as the source of copies.
    EXPECT_FALSE(turret.Root()->IsLive());
}

TEST_F(InstantiateTest, TwoClonesAreIndependent) {
    Prefab<> turret = Turret();
    GameObject* first = Instantiate(turret, vec3(0.0f), Quaternion::Identity());
    GameObject* second = Instantiate(turret, vec3(0.0f), Quaternion::Identity());
    // Changes one copy and reads the other: 3 is the template's value, so shared storage would
    // show 99.
    first->GetComponent<Probe>()->count = 99;
    EXPECT_EQ(second->GetComponent<Probe>()->count, 3);
    ExpectTurretReferencesInside(first);
    ExpectTurretReferencesInside(second);
    // With the first copy destroyed, a reference that had wrongly ended up in it would now be
    // dead, and the last check would fail.
    Object::Destroy(first);
    Frame();
    ExpectTurretReferencesInside(second);
}

TEST_F(InstantiateTest, TemplateWakesOnlyAsALiveCopy) {
    Prefab<> turret = Turret();
    // A frame with just the loaded template must log nothing, which shows that loading alone wakes
    // no component.
    Frame();
    EXPECT_TRUE(CallLog().empty());
    Instantiate(turret, vec3(0.0f), Quaternion::Identity());
    // Awake and OnEnable have already run when Instantiate returns. Start waits for the next
    // frame, so a caller can still set fields before it.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Turret.Awake", "Turret.OnEnable"}));
    Frame();
    EXPECT_EQ(CountOf("Turret.Start"), 1);
}

// ---- placement ---------------------------------------------------------------------------------

enum class Form { PoseOnly, ParentOnly, PoseAndParent };

// One form of the call, with the root's world position and facing and the muzzle's world position.
// The muzzle shows that the children follow the root's pose.
struct PlaceCase {
    const char* name;
    Form form;
    vec3 expectedPosition;
    vec3 expectedForward;
    vec3 expectedMuzzle;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

// Joins the turret fixture with the parameter interface, so each case can load the template and
// read its expected pose.
class PlacementTest : public InstantiateTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlacementTest, CopyIsPlacedBeforeItWakes) {
    const PlaceCase& c = GetParam();
    Transform* parent = GameObject::Create("Holder")->transform();
    // The holder is moved and turned so that a local pose and a world pose give different results.
    // With a holder at the origin, mixing up the two would go unnoticed.
    parent->SetPosition(vec3(0, 0, 5));
    parent->SetEulerAngles(vec3(0, 90, 0));
    const vec3 pose(10, 0, 0);
    // Turning 180 degrees makes the copy face (0, 0, -1). The muzzle, 1 up and 2 ahead, then lies
    // at (10, 0, 0) + (0, 1, 0) + (0, 0, -2) = (10, 1, -2).
    const glm::quat rot = Quaternion::Euler(0, 180, 0);

    Prefab<> turret = Turret();
    GameObject* copy = nullptr;
    switch (c.form) {
        case Form::PoseOnly: copy = Instantiate(turret, pose, rot); break;
        // With just a parent, the template's own pose counts as local to it. Its 90 degrees add to
        // the holder's 90, so the copy faces (0, 0, -1), and the muzzle is at (3, 2, 4) + (0, 1,
        // -2) = (3, 3, 2).
        case Form::ParentOnly: copy = Instantiate(turret, parent); break;
        // The pose is in world space even with a parent given, so this case expects the same
        // points as the one without a parent.
        case Form::PoseAndParent: copy = Instantiate(turret, pose, rot, parent); break;
    }
    ASSERT_NE(copy, nullptr);
    const bool parented = c.form != Form::PoseOnly;
    EXPECT_EQ(copy->transform()->Parent(), parented ? parent : nullptr);
    // The holder and the copy share a scene in all three forms, parented or not.
    EXPECT_EQ(copy->scene(), parent->gameObject()->scene());
    EXPECT_TRUE(SamePoint(copy->transform()->Position(), c.expectedPosition));
    EXPECT_TRUE(SamePoint(copy->transform()->Forward(), c.expectedForward));
    EXPECT_TRUE(SamePoint(ChildAt(copy, "Barrel/Muzzle")->transform()->Position(), c.expectedMuzzle));

    // These values were stored during Awake. Placing the copy afterwards would leave the final
    // pose right but these two wrong, and an Awake that looks at its surroundings would use the
    // wrong place.
    const Recorder* rec = copy->GetComponent<Recorder>();
    EXPECT_TRUE(SamePoint(rec->awakePosition, c.expectedPosition)) << "Awake already sees the final pose";
    EXPECT_EQ(rec->awakeParent, parented ? parent->gameObject() : nullptr);
}

// The template's own pose is (1, 2, 3) turned 90 degrees about y; its muzzle sits 1 up and 2
// ahead of the root.
INSTANTIATE_TEST_SUITE_P(
    Instantiate, PlacementTest,
    ::testing::Values(PlaceCase{"PoseOnly", Form::PoseOnly, {10, 0, 0}, {0, 0, -1}, {10, 1, -2}},
                      // Template pose local to the holder at (0, 0, 5) turned 90: (1, 2, 3) -> (3, 2, 4).
                      PlaceCase{"ParentOnly", Form::ParentOnly, {3, 2, 4}, {0, 0, -1}, {3, 3, 2}},
                      PlaceCase{"PoseAndParent", Form::PoseAndParent, {10, 0, 0}, {0, 0, -1}, {10, 1, -2}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// ---- nested templates --------------------------------------------------------------------------

TEST_F(InstantiateTest, TemplateIncludingATemplateKeepsOverridesAndRemapsAtBothLevels) {
    Prefab<> squadPrefab(ContentLoader::LoadPrefab("core/Squad"));
    GameObject* squad = Instantiate(squadPrefab, vec3(0.0f), Quaternion::Identity());
    ASSERT_NE(squad, nullptr);
    // Both included turrets are direct children, and their order is relied on below: the
    // overridden one first, the plain one second.
    ASSERT_EQ(squad->ChildCount(), 2u);
    GameObject* leader = squad->GetChild(0);
    GameObject* wing = squad->GetChild(1);
    EXPECT_EQ(leader->GetName(), "Leader") << "the instance entry's name";
    EXPECT_EQ(wing->GetName(), "Turret") << "no name given: the template's";
    EXPECT_FALSE(wing->activeSelf());
    EXPECT_TRUE(SamePoint(leader->transform()->LocalPosition(), vec3(5, 0, 0))) << "the instance entry's transform";
    // The entry moves the leader to (5, 0, 0) but gives no rotation, so the template's 90 degrees
    // about y remain and it faces (1, 0, 0).
    EXPECT_TRUE(SamePoint(leader->transform()->Forward(), vec3(1, 0, 0))) << "fields the entry leaves out come from the template";
    EXPECT_TRUE(SamePoint(wing->transform()->LocalPosition(), vec3(1, 2, 3)));
    ASSERT_NE(ChildAt(leader, "Flag"), nullptr) << "children added to an instance";
    // Added children come after the template's own: Barrel keeps index 0 and Flag gets index 1.
    EXPECT_EQ(leader->transform()->GetChild(1)->gameObject()->GetName(), "Flag");

    Probe* captain = squad->GetComponent<Probe>();
    Probe* leaderBrain = leader->GetComponent<Probe>();
    Probe* wingBrain = wing->GetComponent<Probe>();
    // The leader has its overridden values, while the wing below still shows the template's 3 and
    // "Turret". An override therefore applies to one included copy, not to both.
    EXPECT_EQ(leaderBrain->count, 7);
    EXPECT_EQ(leaderBrain->title, "leader brain");
    EXPECT_EQ(leader->GetComponent<Recorder>()->tag, "Leader");
    EXPECT_EQ(wingBrain->count, 3);
    EXPECT_EQ(wing->GetComponent<Recorder>()->tag, "Turret");
    EXPECT_TRUE(leader->GetComponent<Recorder>()->enabled());
    EXPECT_FALSE(wing->GetComponent<Recorder>()->enabled()) << "an override can switch a behaviour off";

    // References of the including file, of the override and of each included copy.
    EXPECT_EQ(captain->target.Get(), leader);
    EXPECT_EQ(captain->peers, (std::vector<Ref<Probe>>{captain}));
    // The override points from inside the included turret out to the squad root, so ids of the
    // outer file have to be resolved for it as well.
    EXPECT_EQ(leaderBrain->peers, (std::vector<Ref<Probe>>{captain})) << "an override naming an id of the including file";
    EXPECT_EQ(leaderBrain->target.Get(), ChildAt(leader, "Barrel"));
    EXPECT_EQ(wingBrain->target.Get(), ChildAt(wing, "Barrel")) << "each included copy keeps its own parts";
    EXPECT_EQ(wingBrain->home.probe.Get(), wingBrain);
    // Checks a link from a child to its root within the second copy; a mix-up between the two
    // turrets would give the leader's Probe.
    EXPECT_EQ(ChildAt(wing, "Barrel")->GetComponent<Probe>()->peer.Get(), wingBrain);

    // The included template was not changed by the overrides.
    EXPECT_EQ(ContentLoader::LoadPrefab("core/Turret")->root->GetComponent<Probe>()->count, 3);
    // Only active parts woke.
    EXPECT_EQ(CountOf("Leader.Awake"), 1);
    // The wing is inactive, so its Recorder has not woken. The two turrets log under different
    // names, which is what lets these counts tell them apart.
    EXPECT_EQ(CountOf("Turret.Awake"), 0);
}

// ---- cloning live objects ----------------------------------------------------------------------

TEST_F(InstantiateTest, CloneOfALiveObjectKeepsReferencesThatPointOutside) {
    // Beacon and its Probe stay outside the cloned hierarchy and Gun is inside it. Gone is
    // destroyed before the clone is made, so the list below mixes outside, inside and dead
    // targets.
    GameObject* beacon = GameObject::Create("Beacon");
    Probe* outsider = beacon->AddComponent<Probe>();
    GameObject* gone = GameObject::Create("Gone");

    GameObject* unit = GameObject::Create("Unit");
    GameObject* gun = GameObject::Create("Gun");
    gun->transform()->SetParent(unit->transform(), false);
    Probe* probe = unit->AddComponent<Probe>();
    probe->target = beacon;
    probe->peer = outsider;
    probe->targets = {beacon, gun, unit, gone};
    probe->home.target = gun;
    probe->home.probe = outsider;
    // Happens after the reference was stored, and the frame completes it. The list entry is then
    // dead, which is not the same as never having been set.
    Object::Destroy(gone);
    Frame();

    // Cloning a component clones its whole object and returns the matching component of the copy,
    // so the caller gets the type it passed in.
    Probe* copy = Instantiate(probe, vec3(1, 0, 0), Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, probe);
    GameObject* copyRoot = copy->gameObject();
    EXPECT_EQ(copyRoot->GetName(), "Unit(Clone)");
    GameObject* copyGun = ChildAt(copyRoot, "Gun");
    EXPECT_EQ(copy->target.Get(), beacon);
    EXPECT_EQ(copy->peer.Get(), outsider);
    // Four entries as in the source: the dead one is kept in its place, so the indices still
    // match.
    ASSERT_EQ(copy->targets.size(), 4u);
    EXPECT_EQ(copy->targets[0].Get(), beacon);
    EXPECT_EQ(copy->targets[1].Get(), copyGun);
    EXPECT_EQ(copy->targets[2].Get(), copyRoot);
    EXPECT_TRUE(copy->targets[3].IsDead()) << "a dead reference is copied as dead, not as never set";
    // One struct holds both kinds: its target moves to the copied gun, while its Probe stays the
    // one on Beacon.
    EXPECT_EQ(copy->home.target.Get(), copyGun);
    EXPECT_EQ(copy->home.probe.Get(), outsider);

    // Cloning a part makes that part the root of the copy, so it gets the "(Clone)" suffix here,
    // although the same gun kept its plain name when it was cloned as a child.
    GameObject* plainCopy = Instantiate(gun, unit->transform());
    EXPECT_EQ(plainCopy->GetName(), "Gun(Clone)");
    EXPECT_EQ(plainCopy->parent(), unit);
}

TEST_F(InstantiateTest, EmptyTemplateIsRefused) {
    // An empty handle throws and does not return null, so a caller that forgot to assign a
    // template finds out at the call.
    EXPECT_THROW(Instantiate(Prefab<>(), vec3(0.0f), Quaternion::Identity()), engine::InvalidOperation);
    // The cast selects the overload for live objects, which refuses null in the same way.
    EXPECT_THROW(Instantiate(static_cast<const GameObject*>(nullptr)), engine::InvalidOperation);
}

}  // namespace
}  // namespace engine_test
