// The easy bot: the first enemy of every frame, straight aim, and the battle-distance bands with
// both edges circling.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/Components/BotWorld.h"
#include "Voltrik/Components/BotEasy.h"

namespace VoltrikTest {
namespace {

using Voltrik::Unit;
using Voltrik::Components::BotEasy;

void BotEasyTest_ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class BotEasyTest : public BotWorld {};

struct BotEasyBandCase {
    const char* name;
    glm::vec3 enemy;
    glm::vec3 move;  // in the bot's frame: forward +z, right +x
    bool fires;
};

// Min 8, max 10, shot range 9.5; the bot at the origin faces +z, so its forward is +z and the
// opposite of its right is -x.
TEST_F(BotEasyTest, KeepsBetweenItsBattleDistancesAndCirclesOnBothEdges) {
    const float justAbove10 = std::nextafter(10.0f, 11.0f);
    const float justBelow8 = std::nextafter(8.0f, 7.0f);
    const BotEasyBandCase cases[] = {
        {"far away it approaches", {0, 0, 25}, {0, 0, 1}, false},
        {"just above the maximum it approaches", {0, 0, justAbove10}, {0, 0, 1}, false},
        {"exactly the maximum it circles", {0, 0, 10}, {-1, 0, 0}, false},
        {"in between it circles and fires inside shot range", {0, 0, 9}, {-1, 0, 0}, true},
        {"exactly the minimum it circles", {0, 0, 8}, {-1, 0, 0}, true},
        {"just below the minimum it backs off", {0, 0, justBelow8}, {0, 0, -1}, true},
        {"close by it backs off", {0, 0, 2}, {0, 0, -1}, true},
        {"the distance is measured in 3D", {0, 6, 8}, {-1, 0, 0}, false},
    };
    for (const BotEasyBandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* unit = MakeFighter({0, 0, 0}, "Bot", "red");
        BotEasy* bot = AddBot<BotEasy>(*unit);
        bot->shotRange = 9.5f;
        Voltrik::Components::ItemSocket* gun = AddListedSocket(*unit, "Gun", true, false);
        Unit* enemy = MakeFighter(c.enemy, "Enemy", "green");
        Frame();
        ASSERT_EQ(bot->Target(), enemy->gameObject());
        EXPECT_EQ(bot->Distance(), static_cast<double>(glm::length(c.enemy)));
        BotEasyTest_ExpectNear(bot->Direction(), {c.enemy.x, 0, c.enemy.z});
        BotEasyTest_ExpectNear(unit->LookDirection(), {c.enemy.x, 0, c.enemy.z});
        BotEasyTest_ExpectNear(unit->moveDirection, c.move);
        EXPECT_EQ(static_cast<CountingItem*>(gun->item.Get())->uses, c.fires ? 1 : 0);
        engine::Object::Destroy(unit->gameObject());
        engine::Object::Destroy(enemy->gameObject());
        Frame();
    }
}

TEST_F(BotEasyTest, MovesAlongItsOwnAxesNotTowardTheEnemy) {
    // Facing +x (turned 90 degrees) while the enemy is far along +z: the drive is the unit's
    // current forward, +x; the facing toward the enemy is only asked for.
    Unit* unit = MakeFighter({0, 0, 0}, "Bot", "red");
    unit->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    AddBot<BotEasy>(*unit);
    MakeFighter({0, 0, 20}, "Enemy", "green");
    Frame();
    BotEasyTest_ExpectNear(unit->moveDirection, {1, 0, 0});
    BotEasyTest_ExpectNear(unit->LookDirection(), {0, 0, 20});
}

TEST_F(BotEasyTest, AimsRotatableSocketsOfBothListsAndLeavesTheOthers) {
    Unit* unit = MakeFighter({0, 0, 0}, "Bot", "red");
    AddBot<BotEasy>(*unit);
    Voltrik::Components::ItemSocket* turret = AddListedSocket(*unit, "Turret", true, true);
    Voltrik::Components::ItemSocket* launcher = AddListedSocket(*unit, "Launcher", false, true, {1, 1, 0});
    Voltrik::Components::ItemSocket* fixed = AddListedSocket(*unit, "Fixed", true, false);
    MakeFighter({5, 1, 5}, "Enemy", "green");
    Frame();
    BotEasyTest_ExpectNear(turret->transform()->Forward(), glm::normalize(glm::vec3(5, 0, 5)));
    BotEasyTest_ExpectNear(launcher->transform()->Forward(), glm::normalize(glm::vec3(4, 0, 5)));
    BotEasyTest_ExpectNear(fixed->transform()->Forward(), {0, 0, 1});
    // Secondary items are not used by the easy bot.
    EXPECT_EQ(static_cast<CountingItem*>(launcher->item.Get())->uses, 0);
    EXPECT_EQ(static_cast<CountingItem*>(turret->item.Get())->uses, 1);
}

TEST_F(BotEasyTest, WithoutAnEnemyInRangeItStopsAndKeepsItsFacing) {
    Unit* unit = MakeFighter({0, 0, 0}, "Bot", "red");
    BotEasy* bot = AddBot<BotEasy>(*unit);
    bot->scanRange = 10.0f;
    Unit* enemy = MakeFighter({0, 0, 5}, "Enemy", "green");
    MakeFighter({3, 0, 0}, "Friend", "red");
    Frame();
    ASSERT_EQ(bot->Target(), enemy->gameObject());

    // The enemy walks out of range; a friend stays near; the bot's own collider is in the sphere too.
    enemy->transform()->SetPosition({0, 0, 10.6f});
    unit->moveDirection = {0, 0, 1};
    Frame();
    EXPECT_EQ(bot->Target(), nullptr);
    EXPECT_EQ(bot->Distance(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(bot->Direction(), glm::vec3(0.0f));
    EXPECT_EQ(unit->moveDirection, glm::vec3(0.0f));
    BotEasyTest_ExpectNear(unit->LookDirection(), {0, 0, 5});
}

TEST_F(BotEasyTest, ADestroyedUnitLeavesItsBotIdle) {
    Unit* unit = MakeFighter({0, 0, 0}, "Bot", "red");
    BotEasy* bot = AddBot<BotEasy>(*unit);
    MakeFighter({0, 0, 5}, "Enemy", "green");
    Frame();
    engine::Object::Destroy(unit);
    Frame();
    Frame();
    EXPECT_EQ(bot->Target(), nullptr);
}

}  // namespace
}  // namespace VoltrikTest
