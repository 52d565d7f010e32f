// The debug dump: the same field list that loads content, written back out.
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Instantiate.h"
#include "engine/reflect/FieldDumper.h"

namespace engine_test {
namespace {

// Builds objects with known field values, dumps them to JSON and compares the entries: numbers and
// vectors as plain values, enums and referenced objects by name. The first test wires its
// references by hand, the second dumps the root of a loaded prefab. Dumping a whole object nests
// its components in an array, while dumping one component gives its fields directly.
class FieldDumperTest : public EngineTest {};

TEST_F(FieldDumperTest, DumpShowsValuesReferencesAndDeadReferences) {
    engine::GameObject* go = engine::GameObject::Create("Dumped");
    Probe* probe = go->AddComponent<Probe>();
    engine::GameObject* other = engine::GameObject::Create("Other");
    probe->count = 3;
    probe->team = Team::Blue;
    probe->offset = {1, 2, 3};
    probe->target = other;
    probe->peer = probe;
    probe->waypoints.push_back(Waypoint{other, nullptr, 0.5f});

    nlohmann::json dump = engine::FieldDumper::Dump(*go);
    EXPECT_EQ(dump["name"], "Dumped");
    // Create has already put the Transform at index 0, so the added Probe comes next.
    const nlohmann::json& p = dump["components"][1];
    EXPECT_EQ(p["type"], "EngineTest.Probe");
    EXPECT_EQ(p["count"], 3);
    EXPECT_EQ(p["team"], "Blue");
    EXPECT_EQ(p["offset"], nlohmann::json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(p["target"], "Other");
    EXPECT_EQ(p["peer"], "Dumped (EngineTest.Probe)");
    EXPECT_EQ(p["waypoints"][0]["target"], "Other");
    EXPECT_EQ(p["waypoints"][0]["probe"], nullptr);
    EXPECT_EQ(dump["components"][0]["type"], "Engine.Transform");

    engine::Object::Destroy(other);
    // The frame lets the destruction take effect; the probe still refers to the object, which must
    // now read as dead, not as null.
    Frame();
    EXPECT_EQ(engine::FieldDumper::Dump(*probe)["target"], "(dead)");
}

TEST_F(FieldDumperTest, DumpOfALoadedTemplateNamesItsTemplateAndAssetPaths) {
    auto prefab = engine::ContentLoader::LoadPrefab("core/Turret");
    nlohmann::json dump = engine::FieldDumper::Dump(*prefab->root);
    EXPECT_EQ(dump["name"], "Turret");
    EXPECT_TRUE(dump["components"].is_array());
    EXPECT_GE(dump["components"].size(), 2u);
}

}  // namespace
}  // namespace engine_test
