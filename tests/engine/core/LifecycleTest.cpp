// Component lifecycle through real frames: the order of callbacks, fixed steps on the accumulator,
// objects that appear or die while a phase iterates, activation of hierarchies, behaviours
// disabled before Start, and callbacks that throw.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::GameObject;
using engine::Object;
using engine::Ref;
using Log = std::vector<std::string>;

// The log entries added since `mark` (a size of CallLog taken earlier).
Log Since(std::size_t mark) { return Log(CallLog().begin() + static_cast<std::ptrdiff_t>(mark), CallLog().end()); }

// Adds nothing to EngineTest; it gives the unparameterised tests a suite name of their own. The
// expected logs assume that a test begins with an empty call log and an empty accumulator.
class LifecycleTest : public EngineTest {};

// The marks 2, 4, 6, 7 and 10 are running totals of the log, so an extra or missing callback in
// one step also shifts the expectations after it.
TEST_F(LifecycleTest, CallbacksRunInOrderFromCreationToDestruction) {
    Recorder* unit = Spawn("Unit");
    EXPECT_EQ(CallLog(), (Log{"Unit.Awake", "Unit.OnEnable"})) << "Awake and OnEnable run inside AddComponent";

    Frame();  // 1/60 s: the accumulator holds less than one fixed step
    EXPECT_EQ(Since(2), (Log{"Unit.Start", "Unit.Update"}));

    Frame();  // 2/60 s: one fixed step is due, and it runs before Update
    EXPECT_EQ(Since(4), (Log{"Unit.FixedUpdate", "Unit.Update"}));

    unit->SetEnabled(false);
    // No frame has run since SetEnabled, so OnDisable must come from inside that call.
    EXPECT_EQ(Since(6), (Log{"Unit.OnDisable"}));
    Frame(3);
    EXPECT_EQ(CallLog().size(), 7u) << "a disabled behaviour gets no Update or FixedUpdate";

    unit->SetEnabled(true);
    Frame();
    // The accumulator kept running while the unit was disabled. This is the sixth frame, 0.1 s in
    // total, so the fifth step of 0.02 s falls due here. The steps missed while disabled are not
    // made up: one FixedUpdate appears, not several.
    EXPECT_EQ(Since(7), (Log{"Unit.OnEnable", "Unit.FixedUpdate", "Unit.Update"})) << "no second Awake or Start";

    Object::Destroy(unit->gameObject());
    EXPECT_EQ(CallLog().size(), 10u) << "Destroy only marks";
    Frame();
    // The frame that carries out the mark gives the unit no further Update; OnDisable comes before
    // OnDestroy because the unit was still enabled.
    EXPECT_EQ(Since(10), (Log{"Unit.OnDisable", "Unit.OnDestroy"}));
}

// ---- fixed steps -------------------------------------------------------------------------------

struct StepCase {
    // Becomes the last part of the generated test name, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char* name;
    float timeScale;
    float frameSeconds;
    int frames;
    // The scaled time divided by the 0.02 s step, rounded down: HalfSpeed gives 60 frames * 1/60 s
    // * 0.5 = 0.5 s, hence 25. The capped case is the exception: 0.25 s would be 12 steps, but a
    // frame runs 8 at most, so two frames give 16.
    int expectedSteps;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class FixedStepTest : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTest, StepsFollowTheScaledAccumulator) {
    const StepCase& c = GetParam();
    Recorder* rec = Spawn("Body");
    // The Update of this frame is the extra one in `c.frames + 1` below.
    Frame(1, 0.0f);  // starts the component without feeding the accumulator
    engine::Time::timeScale = c.timeScale;
    Frame(c.frames, c.frameSeconds);
    // The count is exact on purpose. Several cases end right on a step boundary, such as 600
    // frames of 1/60 s for 500 steps, so rounding that builds up in the accumulator must neither
    // lose a step nor add one.
    EXPECT_EQ(rec->fixedUpdates, c.expectedSteps);
    EXPECT_EQ(rec->updates, c.frames + 1) << "Update runs every frame whatever the time scale";
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, FixedStepTest,
    ::testing::Values(StepCase{"OneFrameAt60", 1.0f, 1.0f / 60.0f, 1, 0}, StepCase{"TwoFramesAt60", 1.0f, 1.0f / 60.0f, 2, 1},
                      StepCase{"SixFramesAt60", 1.0f, 1.0f / 60.0f, 6, 5},
                      StepCase{"OneSecondAt60", 1.0f, 1.0f / 60.0f, 60, 50},
                      StepCase{"TenSecondsAt60", 1.0f, 1.0f / 60.0f, 600, 500},
                      StepCase{"OneSecondAt120", 1.0f, 1.0f / 120.0f, 120, 50},
                      StepCase{"ThreeFramesAt30", 1.0f, 1.0f / 30.0f, 3, 5},
                      StepCase{"TwoAndAHalfStepsPerFrame", 1.0f, 0.05f, 4, 10},
                      StepCase{"LongFramesAreCappedAtEightSteps", 1.0f, 0.25f, 2, 16},
                      StepCase{"TimeScaleZeroFreezesPhysics", 0.0f, 1.0f / 60.0f, 60, 0},
                      StepCase{"HalfSpeed", 0.5f, 1.0f / 60.0f, 60, 25},
                      StepCase{"DoubleSpeed", 2.0f, 1.0f / 60.0f, 30, 50}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, FixedUpdateSeesTheFixedDeltaAndUpdateTheFrameDelta) {
    Recorder* rec = Spawn("Body");
    engine::Time::timeScale = 0.5f;
    // At half speed each frame feeds 0.05 s, two and a half steps, so both FixedUpdate and Update
    // are certain to run and record their deltas.
    Frame(6, 0.1f);
    EXPECT_GT(rec->fixedUpdates, 0);
    // The time scale changes how many steps run, not their length: the delta seen in FixedUpdate
    // stays the full fixed step, while Update below sees 0.1 s * 0.5 = 0.05 s.
    EXPECT_FLOAT_EQ(rec->fixedDelta, engine::Time::fixedDeltaTime);
    EXPECT_TRUE(rec->fixedSawFixedStep);
    EXPECT_FLOAT_EQ(rec->updateDelta, 0.05f);
    // The flag has to be down again once the frame is over, or code running outside the fixed
    // phase would take itself to be inside it.
    EXPECT_FALSE(engine::Time::inFixedStep);

    engine::Time::timeScale = 0.0f;
    Frame();
    EXPECT_FLOAT_EQ(rec->updateDelta, 0.0f);
    // Pausing stops the scaled delta only; the unscaled one still carries the real frame length.
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime, FrameSeconds);
}

// ---- objects that appear during a frame --------------------------------------------------------

struct LateCase {
    // Used as the test name suffix, with the same limits as in StepCase.
    const char* name;
    // Prepares what the spawner needs before the first frame (may be empty).
    std::function<void()> prepare;
    // Runs inside the spawner's Update and makes a Recorder labelled "Late" appear.
    std::function<void()> spawn;
};

void PrintTo(const LateCase& c, std::ostream* os) { *os << c.name; }

class LateArrivalTest : public EngineTest, public ::testing::WithParamInterface<LateCase> {};

TEST_P(LateArrivalTest, StartsOnTheNextFrameBeforeItsFirstUpdate) {
    const LateCase& c = GetParam();
    // A case without preparation passes nullptr, which makes an empty std::function; calling that
    // would throw std::bad_function_call.
    if (c.prepare) c.prepare();
    Recorder* spawner = Spawn("Spawner");
    // With this one the test runs three frames of 0.005 s, 0.015 s in total, which stays below the
    // 0.02 s step.
    Frame(1, 0.005f);  // everything present at the start has started

    bool spawned = false;
    // The lambda holds references to locals of this test, so it is valid only for frames run
    // before the test body returns.
    spawner->onUpdate = [&](Recorder&) {
        if (spawned) return;
        // Makes the spawn happen once; the second measured frame calls this lambda again and would
        // otherwise create another "Late".
        spawned = true;
        c.spawn();
    };
    // Frames short enough that no fixed step falls due, so the log shows only this.
    std::size_t mark = CallLog().size();
    Frame(1, 0.005f);
    // Awake and OnEnable run nested inside the spawner's Update, at the moment of the spawn. The
    // Update phase already under way must not pick up the newcomer, so neither Late.Start nor
    // Late.Update appears yet.
    EXPECT_EQ(Since(mark), (Log{"Spawner.Update", "Late.Awake", "Late.OnEnable"}));

    mark = CallLog().size();
    Frame(1, 0.005f);
    // Late.Start comes even before the Update of the older spawner: pending Starts are run as a
    // pass of their own ahead of the Update phase.
    EXPECT_EQ(Since(mark), (Log{"Late.Start", "Spawner.Update", "Late.Update"}));
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, LateArrivalTest,
    ::testing::Values(
        LateCase{"CreatedObject", nullptr, [] { GameObject::Create("Late")->AddComponent<Recorder>(); }},
        LateCase{"ComponentAddedToExistingObject", [] { GameObject::Create("Late"); },
                 [] { GameObject::Find("Late")->AddComponent<Recorder>(); }},
        LateCase{"InstantiatedTemplate", nullptr,
                 [] {
                     // Relies on test content: the template "core/Late" has to carry a Recorder
                     // that logs under the label "Late".
                     engine::Prefab<> prefab(engine::ContentLoader::LoadPrefab("core/Late"));
                     engine::Instantiate(prefab, glm::vec3(0.0f), engine::Quaternion::Identity());
                 }},
        LateCase{"ActivatedObject",
                 [] {
                     GameObject* go = GameObject::Create("Late");
                     // Must come before AddComponent. On an active object Awake and OnEnable would
                     // run right here and be missing from the spawner's frame.
                     go->SetActive(false);
                     go->AddComponent<Recorder>();
                 },
                 [] {
                     // Find skips inactive objects; reach it through the scene's roots.
                     for (GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
                         if (root->GetName() == "Late") root->SetActive(true);
                 }}),
    [](const ::testing::TestParamInfo<LateCase>& info) { return std::string(info.param.name); });

// ---- destruction while a phase iterates --------------------------------------------------------

struct KillCase {
    // Used as the test name suffix, with the same limits as in StepCase.
    const char* name;
    bool victimIsKiller;  // the first recorder destroys itself instead of the second one
    // Receives the victim while the first recorder's Update is on the stack, so a case can destroy
    // it at once or only mark it.
    std::function<void(Recorder& victim)> kill;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class DestroyDuringUpdateTest : public EngineTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(DestroyDuringUpdateTest, IsSafeAndEndsTheVictimsCallbacks) {
    const KillCase& c = GetParam();
    // The order of creation matters: First updates before Second and Third, so the kill happens
    // while both are still waiting for their turn in the same phase.
    Recorder* first = Spawn("First");
    Recorder* second = Spawn("Second");
    Recorder* third = Spawn("Third");
    // Starts all three and gives each one Update, the base for the counts below.
    Frame();

    Recorder* victim = c.victimIsKiller ? first : second;
    // Copied now, because the victim may be gone by the time the log is searched.
    const std::string name = victim->Label();
    // The raw pointer must not be followed after the kill; this Ref is how the test asks whether
    // the victim is dead.
    Ref<Recorder> victimRef(victim);
    bool done = false;
    first->onUpdate = [&done, victim, &c](Recorder&) {
        if (done) return;
        // Set before the kill, as the closure is stored in `first` and may die with it. When
        // another object is the victim, `first` keeps updating, and without the flag it would pass
        // a pointer to a dead recorder to the kill in the next frame.
        done = true;
        c.kill(*victim);  // may free `first` itself: nothing touches it afterwards
    };

    const std::size_t mark = CallLog().size();
    Frame();
    // Holds for the deferred cases as well: a mark set during Update is carried out before the
    // same frame ends.
    EXPECT_TRUE(victimRef.IsDead());
    EXPECT_EQ(third->updates, 2) << "components after the victim still update in that frame";
    const Log frame = Since(mark);
    // Exactly one of each, so a component that is destroyed along with its object is not told
    // twice.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), name + ".OnDisable"), 1);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), name + ".OnDestroy"), 1);
    // A killer has already logged its own Update of this frame before it dies. Second has not had
    // its turn yet, and even a mere mark must keep it from getting one.
    if (!c.victimIsKiller) {
        EXPECT_EQ(std::count(frame.begin(), frame.end(), name + ".Update"), 0) << "a destroyed component gets no more Updates";
    }

    Frame(2);
    EXPECT_EQ(third->updates, 4);
    if (c.victimIsKiller) {
        EXPECT_EQ(second->updates, 4);
    }
    // The killer updated in the first frame and in the one where it died; any other victim updated
    // in the first frame only.
    EXPECT_EQ(CountOf(name + ".Update"), c.victimIsKiller ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, DestroyDuringUpdateTest,
    ::testing::Values(KillCase{"OtherComponent", false, [](Recorder& v) { Object::Destroy(&v); }},
                      KillCase{"OtherObject", false, [](Recorder& v) { Object::Destroy(v.gameObject()); }},
                      KillCase{"OtherObjectImmediately", false, [](Recorder& v) { Object::DestroyImmediate(v.gameObject()); }},
                      KillCase{"ItsOwnComponent", true, [](Recorder& v) { Object::Destroy(&v); }},
                      KillCase{"ItsOwnObject", true, [](Recorder& v) { Object::Destroy(v.gameObject()); }},
                      KillCase{"ItsOwnObjectImmediately", true, [](Recorder& v) { Object::DestroyImmediate(v.gameObject()); }}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    // Destroying the object or only the component must end the same way.
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "object" : "component");
        // Both passes share one test, so the log is emptied for the exact comparison below.
        CallLog().clear();
        Recorder* rec = Spawn("Blink");
        // The cast gives both branches of the conditional a common type, Object*; GameObject* and
        // Recorder* alone have none.
        Object::Destroy(wholeObject ? static_cast<Object*>(rec->gameObject()) : rec);
        Frame();
        // It did wake, so it is owed OnDisable and OnDestroy although Start never ran.
        EXPECT_EQ(CallLog(), (Log{"Blink.Awake", "Blink.OnEnable", "Blink.OnDisable", "Blink.OnDestroy"}));
    }
}

TEST_F(LifecycleTest, DestroyMarkedInOnDestroyIsFlushedInTheSameFrame) {
    Recorder* a = Spawn("A");
    Recorder* b = Spawn("B");
    Ref<Recorder> bRef(b);
    // Marks B while the frame is already destroying A. Destruction therefore has to go on until no
    // marks remain; a single pass over the marks present at its start would leave B alive until
    // the next frame.
    a->onDestroy = [b](Recorder&) { Object::Destroy(b->gameObject()); };
    Frame();
    Object::Destroy(a->gameObject());
    Frame();
    EXPECT_TRUE(bRef.IsDead());
    EXPECT_EQ(CountOf("B.OnDestroy"), 1);
}

// ---- activation --------------------------------------------------------------------------------

TEST_F(LifecycleTest, DeactivatingAnObjectDisablesItsSubtreeAndReactivatingDoesNotAwakeAgain) {
    Recorder* parent = Spawn("Parent");
    GameObject* childGo = GameObject::Create("Child");
    childGo->transform()->SetParent(parent->transform());
    childGo->AddComponent<Recorder>();
    GameObject* sleeperGo = GameObject::Create("Sleeper");
    // Inactive before it is parented and before it gets its component, so its Awake stays pending
    // through the first half of the test.
    sleeperGo->SetActive(false);
    sleeperGo->transform()->SetParent(childGo->transform());
    Recorder* sleeper = sleeperGo->AddComponent<Recorder>();
    Frame();
    EXPECT_EQ(EntriesOf("Sleeper."), Log{}) << "an inactive object's components do not wake";

    std::size_t mark = CallLog().size();
    parent->gameObject()->SetActive(false);
    // Parents are told before children, at once and without a frame. Sleeper is below them too but
    // never woke, so it gets no OnDisable.
    EXPECT_EQ(Since(mark), (Log{"Parent.OnDisable", "Child.OnDisable"}));
    EXPECT_FALSE(childGo->activeInHierarchy());
    // Only the effective state changed; the child's own flag survives, which is what lets it come
    // back when the parent does.
    EXPECT_TRUE(childGo->activeSelf());
    Frame(2);
    EXPECT_EQ(Since(mark).size(), 2u) << "nothing under an inactive object updates";

    mark = CallLog().size();
    parent->gameObject()->SetActive(true);
    // Sleeper stays silent here: its own flag is still off, whatever its ancestors do.
    EXPECT_EQ(Since(mark), (Log{"Parent.OnEnable", "Child.OnEnable"}));
    Frame();
    EXPECT_EQ(CountOf("Parent.Awake") + CountOf("Child.Awake"), 2);
    EXPECT_EQ(CountOf("Parent.Start") + CountOf("Child.Start"), 2);

    mark = CallLog().size();
    sleeperGo->SetActive(true);
    EXPECT_EQ(Since(mark), (Log{"Sleeper.Awake", "Sleeper.OnEnable"}));
    Frame();
    EXPECT_EQ(sleeper->updates, 1);
    EXPECT_EQ(CountOf("Sleeper.Start"), 1);
}

TEST_F(LifecycleTest, MovingUnderAnInactiveParentDisablesAndMovingBackEnables) {
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->SetActive(false);
    Recorder* item = Spawn("Item");
    Frame();

    std::size_t mark = CallLog().size();
    // A change of parent re-evaluates the effective state on the spot, just as SetActive does,
    // with no frame in between.
    item->transform()->SetParent(shelf->transform());
    EXPECT_EQ(Since(mark), (Log{"Item.OnDisable"}));
    // A null parent makes the item a root again, so nothing inactive is left above it.
    item->transform()->SetParent(nullptr);
    EXPECT_EQ(Since(mark), (Log{"Item.OnDisable", "Item.OnEnable"}));
    EXPECT_EQ(CountOf("Item.Awake"), 1);
}

TEST_F(LifecycleTest, BehaviourDisabledBeforeStartStartsOnlyOnceEnabled) {
    Recorder* rec = Spawn("Shy");
    rec->SetEnabled(false);
    Frame(3);
    // Start is held back as long as the behaviour is disabled, though Awake and OnEnable have
    // already run.
    EXPECT_EQ(CallLog(), (Log{"Shy.Awake", "Shy.OnEnable", "Shy.OnDisable"}));

    rec->SetEnabled(true);
    // Taken after SetEnabled, so the OnEnable it causes is not part of the comparison.
    std::size_t mark = CallLog().size();
    Frame();
    EXPECT_EQ(Since(mark), (Log{"Shy.Start", "Shy.Update"}));

    // Switched off and on again between two frames: still exactly one Start.
    Recorder* flicker = Spawn("Flicker");
    flicker->SetEnabled(false);
    // Enabled twice before its first frame; if each enabling queued a Start of its own, the count
    // below would be 2.
    flicker->SetEnabled(true);
    Frame(2);
    EXPECT_EQ(CountOf("Flicker.Start"), 1);
    EXPECT_EQ(flicker->updates, 2);
}

TEST_F(LifecycleTest, AddComponentWakesAtOnceOnlyOnAnActiveLiveObject) {
    GameObject* active = GameObject::Create("Active");
    active->AddComponent<Recorder>();
    EXPECT_EQ(CallLog(), (Log{"Active.Awake", "Active.OnEnable"}));

    GameObject* inactive = GameObject::Create("Inactive");
    inactive->SetActive(false);
    inactive->AddComponent<Recorder>();
    EXPECT_EQ(EntriesOf("Inactive."), Log{});
    // Activation delivers the two callbacks held back at AddComponent, again without waiting for a
    // frame.
    inactive->SetActive(true);
    EXPECT_EQ(EntriesOf("Inactive."), (Log{"Inactive.Awake", "Inactive.OnEnable"}));

    // A detached hierarchy (a template, or one under construction) gets no calls until it joins
    // a loaded scene.
    std::unique_ptr<GameObject> detached = GameObject::CreateDetached("Detached");
    detached->AddComponent<Recorder>();
    Frame();
    EXPECT_EQ(EntriesOf("Detached."), Log{});
    // Ownership moves to the scene, and joining it wakes the components inside this call.
    engine::SceneManager::GetActiveScene()->AddRoot(std::move(detached));
    EXPECT_EQ(EntriesOf("Detached."), (Log{"Detached.Awake", "Detached.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentThatNeverWokeGetsNoOnDestroy) {
    GameObject* go = GameObject::Create("Dormant");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Frame();
    Object::Destroy(go);
    Frame();
    // Compares the whole log, so neither OnDisable nor OnDestroy may appear: teardown callbacks
    // are owed only to a component that has had its Awake.
    EXPECT_EQ(CallLog(), Log{});
}

// ---- exceptions --------------------------------------------------------------------------------

class ThrowingCallbackTest : public EngineTest, public ::testing::WithParamInterface<const char*> {};

// The thrower runs every callback once or more; each throw is logged and nothing is skipped.
TEST_P(ThrowingCallbackTest, IsLoggedAsAnExceptionAndTheFrameGoesOn) {
    const std::string callback = GetParam();
    LogCapture logs;

    GameObject* go = GameObject::Create("Thrower");
    // Keeps Awake and OnEnable from running inside AddComponent, before `throwIn` is set;
    // otherwise those two cases would never throw.
    go->SetActive(false);
    Recorder* thrower = go->AddComponent<Recorder>();
    thrower->throwIn = callback;
    go->SetActive(true);
    // Created after the thrower, so an exception that escaped from one of its callbacks could cut
    // off the witness's Update.
    Recorder* witness = Spawn("Witness");
    // The first frame gives Start and Update; the second reaches 2/60 s and adds the FixedUpdate.
    Frame(2);
    thrower->SetEnabled(false);
    thrower->SetEnabled(true);
    Object::Destroy(go);
    Frame();

    // The list is the same for each parameter: a call is logged before it throws, and a throw
    // suppresses no later callback. In the last frame a fixed step is due again (0.05 s in all),
    // yet the marked thrower gets neither FixedUpdate nor Update.
    EXPECT_EQ(EntriesOf("Thrower."),
              (Log{"Thrower.Awake", "Thrower.OnEnable", "Thrower.Start", "Thrower.Update", "Thrower.FixedUpdate",
                   "Thrower.Update", "Thrower.OnDisable", "Thrower.OnEnable", "Thrower.OnDisable", "Thrower.OnDestroy"}));
    EXPECT_EQ(witness->updates, 3);

    const std::vector<std::string> exceptions = logs.OfType(engine::LogType::Exception);
    // One log entry per call, not per component: Update, OnEnable and OnDisable run twice here and
    // so must be reported twice, Awake once.
    EXPECT_EQ(static_cast<int>(exceptions.size()), CountOf("Thrower." + callback));
    for (const std::string& text : exceptions)
        EXPECT_EQ(text, "System.InvalidOperationException: thrown from " + callback);
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, ThrowingCallbackTest,
                         ::testing::Values("Awake", "OnEnable", "Start", "Update", "FixedUpdate", "OnDisable", "OnDestroy"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(LifecycleTest, ThrowOfANonExceptionIsLoggedToo) {
    LogCapture logs;
    Recorder* rec = Spawn("Odd");
    // An int does not derive from std::exception, so a handler for exception classes alone would
    // let it through and end the frame.
    rec->onUpdate = [](Recorder&) { throw 42; };
    Recorder* next = Spawn("Next");
    Frame(2);
    // Two frames, two reports: the component is not switched off after its first throw.
    EXPECT_EQ(logs.OfType(engine::LogType::Exception).size(), 2u);
    EXPECT_EQ(next->updates, 2);
}

}  // namespace
}  // namespace engine_test
