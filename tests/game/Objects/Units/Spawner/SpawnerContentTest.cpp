// Spawners and bots from content: the authored values arrive, mods by type name, and values the
// game cannot use are one error naming the file and the field.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ContentLoader.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Instantiate.h"
#include "game/Components/BotWorld.h"
#include "Voltrik/Components/BotEasy.h"
#include "Voltrik/Components/MobileSpawner.h"
#include "Voltrik/Objects/Units/Spawner/Spawner.h"

namespace VoltrikTest {
namespace {

using Voltrik::Spawner;
using ModType = Voltrik::Spawner::ModType;

// Empties the content loader's caches before each test, after the base world is set up, so a
// template loaded by one test is not handed to the next.
class SpawnerContentTest : public BotWorld {
protected:
    void SetUp() override {
        BotWorld::SetUp();
        engine::ContentLoader::ClearCaches();
    }
};

// Follows authored values the whole way: from the loaded template to the spawner's copy, then
// through one spawn to the drone that the spawner's mods have changed.
TEST_F(SpawnerContentTest, ASpawnerTemplateSpawnsItsModifiedDrone) {
    const engine::Prefab<Spawner> hive(engine::ContentLoader::LoadPrefab("Objects/Hive"));
    Spawner* spawner = engine::Instantiate(hive, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(spawner, nullptr);
    EXPECT_FLOAT_EQ(spawner->spawnPeriod, 4.0f);
    EXPECT_FLOAT_EQ(spawner->restrictedRadius, 2.5f);
    // 1536 is 512 + 1024, so bits 9 and 10 are set and the spawner checks layers 9 and 10.
    EXPECT_EQ(spawner->layerMask.value, 1536);
    // Channels are bytes divided by 255: 0x40 gives 64/255, about 0.25, and the alpha 0x80 gives
    // 128/255, about 0.5.
    EXPECT_EQ(spawner->disabledColor, engine::Color(0x40 / 255.0f, 0x40 / 255.0f, 0x40 / 255.0f, 0x80 / 255.0f));
    EXPECT_EQ(spawner->spawnCollider.Get(), spawner->gameObject()->GetComponent<engine::SphereCollider>());
    // Asserted rather than expected, because the next checks index into the list.
    ASSERT_EQ(spawner->mods.size(), 3u);
    EXPECT_EQ(spawner->mods[1].type, ModType::ScanNumber);
    EXPECT_FLOAT_EQ(spawner->mods[1].value, 5.0f);

    // This zero is lost, since the start in the first frame refills the timer. The second zero is
    // set after the start, so the next frame finds it and spawns without waiting out the 4 second
    // period.
    spawner->spawnTimer = 0.0f;
    Frame();  // start: a full timer
    spawner->spawnTimer = 0.0f;
    Frame();
    engine::GameObject* drone = engine::GameObject::Find("Drone(Clone)");
    ASSERT_NE(drone, nullptr);
    auto* unit = drone->GetComponent<Voltrik::Unit>();
    EXPECT_EQ(unit->fraction, "orange");
    EXPECT_FLOAT_EQ(unit->hp, 25.0f);
    EXPECT_FLOAT_EQ(unit->baseHp, 25.0f);
    auto* bot = drone->GetComponent<Voltrik::Components::BotEasy>();
    EXPECT_FLOAT_EQ(bot->scanRange, 22.0f);
    // This 5 is the ScanNumber mod checked above as mods[1], a float there and a whole number on
    // the bot.
    EXPECT_EQ(bot->scanNumber, 5);
    EXPECT_FLOAT_EQ(bot->shotRange, 14.0f);
    EXPECT_FLOAT_EQ(bot->battleDistanceMin, 5.0f);
    EXPECT_FLOAT_EQ(bot->battleDistanceMax, 7.0f);
    // 512 is bit 9, one of the two layers in the spawner's own mask.
    EXPECT_EQ(bot->GetLayerMask().value, 512);

    auto* carried = drone->GetComponent<Voltrik::Components::MobileSpawner>();
    // A reference authored inside the template has to lead to the unit of this same copy, not to
    // the template's unit.
    EXPECT_EQ(carried->owner.Get(), unit);
    EXPECT_EQ(carried->socket->gameObject()->GetName(), "Muzzle");
    EXPECT_FLOAT_EQ(carried->reloadDuration, 3.0f);
    ASSERT_EQ(carried->mods.size(), 1u);
    EXPECT_EQ(carried->mods[0].type, ModType::Speed);
}

TEST_F(SpawnerContentTest, UnusableValuesAreOneErrorNamingTheFileAndTheField) {
    // Each message gives the file, then the object and component, then the field with its index in
    // the list. The limits on a mod value depend on its type: a ScanNumber must lie between 0 and
    // 1024, while a ShotRange has just the lower bound of 0.
    const std::pair<const char*, const char*> cases[] = {
        {"Objects/BadModType",
         "data/prefabs/Objects/BadModType.json: BadModType > Voltrik.Spawner, field \"mods[0].type\": unknown value "
         "\"Armour\" (expected one of ScanRange, ScanNumber, ShotRange, Hp, Speed)"},
        {"Objects/HugeScan",
         "data/prefabs/Objects/HugeScan.json: HugeScan > Voltrik.Spawner, field \"mods[0].value\": a ScanNumber mod "
         "needs a value from 0 to 1024"},
        {"Objects/NegativeRange",
         "data/prefabs/Objects/NegativeRange.json: NegativeRange > Voltrik.Components.MobileSpawner, field "
         "\"mods[0].value\": a ShotRange mod needs a value of 0 or more"},
        {"Objects/HugeBotScan",
         "data/prefabs/Objects/HugeBotScan.json: HugeBotScan > Voltrik.Components.BotEasy, field \"scanNumber\": "
         "expected a number from 0 to 1024, found 100000"},
    };
    for (const auto& [path, error] : cases) {
        SCOPED_TRACE(path);
        // Stays in place when loading throws nothing, so a bad file that is accepted shows up as a
        // mismatch with the expected text.
        std::string what = "(loaded)";
        try {
            engine::ContentLoader::LoadPrefab(path);
        } catch (const engine::ContentError& e) {
            what = e.what();
        }
        EXPECT_EQ(what, error);
    }
}

}  // namespace
}  // namespace VoltrikTest
