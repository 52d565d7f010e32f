// ObjectStorage: first-match lookups over repeated keys, entries whose object died elsewhere (the
// dead reference), typed lookups, removal with destruction, and survival across scene unloads.
#include <gtest/gtest.h>

#include "engine/app/MainLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlatformBackend.h"
#include "Voltrik/Managers/DebugManager.h"
#include "Voltrik/Managers/LocalConfig.h"
#include "Voltrik/Managers/ObjectStorage.h"
#include "support/EngineReset.h"

namespace VoltrikTest {
namespace {

using Voltrik::Managers::DebugManager;
using Voltrik::Managers::LocalConfig;
using Voltrik::Managers::ObjectStorage;

// The storage component belongs to its Root object, so the fixture's pointer does not own it. The
// tests call it without running a frame first, which means Add and the lookups do not depend on a
// start-up step.
class ObjectStorageTest : public ::testing::Test {
protected:
    void SetUp() override { storage = engine::GameObject::Create("Root")->AddComponent<ObjectStorage>(); }
    void TearDown() override { reset_.ResetAndCheck(); }

    // One whole frame: what was destroyed during it is gone afterwards.
    void Frame() { loop.Frame(1.0f / 60.0f); }

    // Members are built in this order and destroyed in reverse. The backend must precede the loop
    // that is constructed from it, and the reset helper outlives both.
    engine_test::EngineReset reset_;
    engine::NullBackend backend;
    engine::MainLoop loop{backend};
    ObjectStorage* storage = nullptr;
};

// Keys need not be unique, and insertion order decides. With First and Second both under "hero",
// Get gives First; after one Remove a single entry is left and Get gives Second.
TEST_F(ObjectStorageTest, RepeatedKeyFindsTheFirstEntryAndRemoveTakesOnlyThatOne) {
    engine::GameObject* first = engine::GameObject::Create("First");
    engine::GameObject* second = engine::GameObject::Create("Second");
    // The raw pointer must not be followed once the object is gone. The reference can still be
    // asked, so it is what the check after the frame uses.
    const engine::Ref<engine::GameObject> firstRef(first);
    storage->Add("hero", first);
    storage->Add("hero", second);

    EXPECT_EQ(storage->Get("hero"), first);

    storage->Remove("hero");
    ASSERT_EQ(storage->storage.size(), 1u);
    EXPECT_EQ(storage->Get("hero"), second);
    // Remove marks the object for destruction but does not delete it on the spot, so it can still
    // be read until the frame has run.
    EXPECT_TRUE(first->IsDestroyPending());

    Frame();
    EXPECT_TRUE(firstRef.IsDead());
    EXPECT_EQ(storage->Get("hero"), second);
    EXPECT_FALSE(second->IsDestroyPending());
}

TEST_F(ObjectStorageTest, EntryOfAnObjectDestroyedElsewhereStaysAndTryGetGivesTheDeadReference) {
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    storage->Add("marker", marker);
    engine::Object::Destroy(marker);
    Frame();

    ObjectStorage::Item item;
    // TryGetItem reports whether an entry exists, so it answers true for a dead object. TryGet
    // reports whether a live object was obtained, so it answers false for the same key.
    EXPECT_TRUE(storage->TryGetItem("marker", item));
    EXPECT_EQ(item.key, "marker");
    EXPECT_TRUE(item.val.IsDead());

    // The out reference is overwritten, also when it held a live object.
    engine::Ref<engine::Object> obj(engine::GameObject::Create("Other"));
    EXPECT_FALSE(storage->TryGet("marker", obj));
    // Set and dead together mean that the entry is there but its object is not. For a key that was
    // never added the reference is not set at all. Get gives null in both cases, so it cannot tell
    // them apart.
    EXPECT_TRUE(obj.IsSet());
    EXPECT_TRUE(obj.IsDead());

    EXPECT_EQ(storage->Get("marker"), nullptr);
    // Looking up a dead entry does not clean it out; it keeps its place in the list.
    EXPECT_EQ(storage->storage.size(), 1u);
}

TEST_F(ObjectStorageTest, MissingKeyClearsTheOutValues) {
    // The out values start out filled with live objects and a key, so an implementation that
    // returned false and left them alone would fail here.
    engine::Ref<engine::Object> obj(storage);
    engine::Ref<LocalConfig> typed(engine::GameObject::Create("Config")->AddComponent<LocalConfig>());
    ObjectStorage::Item item{"stale", engine::Ref<engine::Object>(storage)};

    EXPECT_EQ(storage->Get("nothing"), nullptr);
    EXPECT_FALSE(storage->TryGet("nothing", obj));
    EXPECT_FALSE(obj.IsSet());
    EXPECT_FALSE(storage->TryGet("nothing", typed));
    EXPECT_FALSE(typed.IsSet());
    EXPECT_FALSE(storage->TryGetItem("nothing", item));
    EXPECT_EQ(item.key, "");
    EXPECT_FALSE(item.val.IsSet());
}

TEST_F(ObjectStorageTest, TypedTryGetCastsAndRefusesAnObjectOfAnotherType) {
    LocalConfig* config = engine::GameObject::Create("Config")->AddComponent<LocalConfig>();
    storage->Add("config", config);

    engine::Ref<LocalConfig> asConfig;
    EXPECT_TRUE(storage->TryGet("config", asConfig));
    EXPECT_EQ(asConfig.Get(), config);
    // A base class of the stored type is accepted and gives the same object.
    engine::Ref<engine::Component> asComponent;
    EXPECT_TRUE(storage->TryGet("config", asComponent));
    EXPECT_EQ(asComponent.Get(), config);

    engine::Ref<DebugManager> asDebug;
    // A live object of the wrong type raises a cast error, whereas a missing key gives false. The
    // next check shows that a component is not converted to the object it sits on either.
    EXPECT_THROW(storage->TryGet("config", asDebug), engine::InvalidCast);
    engine::Ref<engine::GameObject> asObject;
    EXPECT_THROW(storage->TryGet("config", asObject), engine::InvalidCast);

    // Once the object is gone its type can no longer be checked: false, no cast error.
    engine::Object::Destroy(config);
    Frame();
    EXPECT_FALSE(storage->TryGet("config", asDebug));
    // The reference is overwritten with the dead one even though the object was no DebugManager
    // while it lived.
    EXPECT_TRUE(asDebug.IsSet());
    EXPECT_TRUE(asDebug.IsDead());
}

TEST_F(ObjectStorageTest, KeysCompareOrdinallyAndRemovingAnAbsentKeyChangesNothing) {
    engine::GameObject* lamp = engine::GameObject::Create("Lamp");
    storage->Add("lamp", lamp);

    // Case and trailing spaces count: "Lamp" and "lamp " both miss the entry "lamp".
    EXPECT_EQ(storage->Get("Lamp"), nullptr);
    EXPECT_EQ(storage->Get("lamp "), nullptr);

    storage->Remove("Lamp");
    storage->Remove("never added");
    EXPECT_EQ(storage->storage.size(), 1u);
    // No destruction has been queued, and the frame below would carry one out if it had been, so
    // the lamp must still be found after it.
    EXPECT_EQ(engine::ObjectLifetime::PendingCount(), 0u);
    Frame();
    EXPECT_EQ(storage->Get("lamp"), lamp);
}

TEST_F(ObjectStorageTest, AddedObjectsOutliveTheUnloadOfTheirScene) {
    engine::Scene* level = engine::SceneManager::CreateScene("Level");
    // New objects go into the active scene, so Level must be active before they are created;
    // otherwise its unload would not touch them and the test would prove nothing.
    ASSERT_TRUE(engine::SceneManager::SetActiveScene(level));
    engine::GameObject* kept = engine::GameObject::Create("Kept");
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->transform()->SetParent(holder->transform());
    // Not stored, so it has to die with the scene. Its death proves that the unload really
    // destroyed what was left in Level.
    engine::GameObject* bystander = engine::GameObject::Create("Bystander");
    const engine::Ref<engine::GameObject> bystanderRef(bystander);

    storage->Add("kept", kept);
    // A component keeps its object, and an object keeps the root it hangs under.
    storage->Add("child", child->transform());
    EXPECT_EQ(kept->scene(), engine::SceneManager::PersistentScene());
    // Holder was not added itself. It moves because a child cannot change scene apart from its
    // root, and the child's parent link must survive the move.
    EXPECT_EQ(holder->scene(), engine::SceneManager::PersistentScene());

    engine::SceneManager::UnloadSceneImmediate(level);

    EXPECT_TRUE(bystanderRef.IsDead());
    EXPECT_EQ(storage->Get("kept"), kept);
    EXPECT_EQ(storage->Get("child"), child->transform());
    EXPECT_EQ(child->parent(), holder);
}

}  // namespace
}  // namespace VoltrikTest
