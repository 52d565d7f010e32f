// Ref<T>: the weak handle reads as null once its object is gone (after the end-of-frame flush, not
// at Destroy), tells "dead" from "never set", and is never revived by a new object in the same slot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::GameObject;
using engine::Object;
using engine::Ref;

class RefTest : public EngineTest {};

TEST_F(RefTest, DestroyedObjectStaysReachableUntilTheFrameEndsThenReadsAsDead) {
    GameObject* go = GameObject::Create("Crate");
    Recorder* rec = go->AddComponent<Recorder>();
    Ref<GameObject> objectRef(go);
    Ref<Recorder> componentRef(rec);
    Ref<engine::Transform> transformRef(go->transform());

    Object::Destroy(go);
    EXPECT_EQ(objectRef.Get(), go) << "Destroy only marks; the object lives until the flush";
    EXPECT_EQ(componentRef.Get(), rec);
    EXPECT_TRUE(go->IsDestroyPending());
    EXPECT_FALSE(objectRef.IsDead());

    Frame();
    const std::vector<const engine::RefBase*> refs{&objectRef, &componentRef, &transformRef};
    for (const engine::RefBase* r : refs) {
        EXPECT_EQ(r->GetObject(), nullptr);
        EXPECT_TRUE(r->IsSet());
        EXPECT_TRUE(r->IsDead());
    }
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(componentRef.As<engine::Behaviour>(), nullptr);
}

TEST_F(RefTest, NeverSetAndClearedReferencesAreNotDead) {
    Ref<GameObject> never;
    Ref<GameObject> null(nullptr);
    Ref<GameObject> cleared(GameObject::Create("Temp"));
    cleared.Reset();
    for (const Ref<GameObject>* r : {&never, &null, &cleared}) {
        EXPECT_FALSE(r->IsSet());
        EXPECT_FALSE(r->IsDead());
        EXPECT_EQ(r->Get(), nullptr);
    }

    Ref<GameObject> live(GameObject::Create("Live"));
    EXPECT_TRUE(live.IsSet());
    EXPECT_FALSE(live.IsDead());
}

TEST_F(RefTest, NewObjectInAReusedSlotDoesNotReviveTheOldReference) {
    GameObject* first = GameObject::Create("First");
    const engine::ObjectHandle oldHandle = first->Handle();
    Ref<GameObject> oldRef(first);
    Object::Destroy(first);
    Frame();

    // The object table reuses freed slots; find the object that landed in the old one.
    GameObject* reuser = nullptr;
    for (int i = 0; i < 64 && !reuser; ++i) {
        GameObject* candidate = GameObject::Create("Second");
        if (candidate->Handle().index == oldHandle.index) reuser = candidate;
    }
    ASSERT_NE(reuser, nullptr) << "no new object reused the freed slot";
    EXPECT_NE(reuser->Handle().generation, oldHandle.generation);
    EXPECT_EQ(oldRef.Get(), nullptr);
    EXPECT_TRUE(oldRef.IsDead());
    EXPECT_EQ(Object::Resolve(oldHandle), nullptr);
    EXPECT_EQ(Ref<GameObject>(reuser).Get(), reuser);
    EXPECT_FALSE(oldRef == Ref<GameObject>(reuser));
}

TEST_F(RefTest, DestroyImmediateKillsReferencesAtOnce) {
    GameObject* go = GameObject::Create("Gone");
    Ref<Recorder> rec(go->AddComponent<Recorder>());
    Object::DestroyImmediate(go);
    EXPECT_TRUE(rec.IsDead());
    EXPECT_EQ(CountOf("Gone.OnDestroy"), 1);
}

TEST_F(RefTest, ConvertedAndComparedReferencesKeepTheirTarget) {
    Recorder* rec = Spawn("Guard");
    Ref<Recorder> typed(rec);
    Ref<engine::Behaviour> base(typed);
    Ref<engine::Component> again(rec);
    EXPECT_EQ(base.Get(), rec);
    EXPECT_TRUE(base == again);
    EXPECT_EQ(again.As<Recorder>(), rec);
    EXPECT_EQ(again.As<Probe>(), nullptr);

    Object::Destroy(rec->gameObject());
    Frame();
    // A conversion of a dead reference is still that same dead reference, not "never set".
    Ref<engine::Component> convertedDead(typed);
    EXPECT_TRUE(convertedDead.IsDead());
    EXPECT_TRUE(convertedDead == typed);
    EXPECT_FALSE(convertedDead == Ref<engine::Component>());
}

}  // namespace
}  // namespace engine_test

// An object still owned by a static when the process ends through exit() (as Xlib ends it when
// the display goes away mid-frame) is destroyed after the object tables' own statics would be.
namespace {
struct RefTest_ExitHeld : engine::Object {
    RefTest_ExitHeld() : Object("held at exit") {}
};
std::unique_ptr<RefTest_ExitHeld> RefTest_heldAtExit;
}  // namespace

TEST(RefTestDeathTest, AnObjectAStaticHoldsAtExitLeavesCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            RefTest_heldAtExit = std::make_unique<RefTest_ExitHeld>();
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}
