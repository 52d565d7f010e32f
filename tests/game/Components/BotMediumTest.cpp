// The medium bot: one tracked target, the lead from its plain gun's impulse, the 0.8 / 0.9 shot
// range bands with both edges held, secondary items at any tracked target, and the drop at scan
// range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "game/Components/BotWorld.h"
#include "Voltrik/Components/BotMedium.h"
#include "Voltrik/Objects/Items/Guns/Gun.h"

namespace VoltrikTest {
namespace {

using Voltrik::Gun;
using Voltrik::Unit;
using Voltrik::Components::BotMedium;
using Voltrik::Components::ItemSocket;

// A gun in all but its exact class.
class BotMediumTest_DerivedGun : public Gun {
public:
    // The bot looks for a gun whose class is exactly Gun, so this type needs a class name of its
    // own; a cast to Gun would still succeed on it.
    static constexpr const char* ClassName = "VoltrikTest.DerivedGun";
};

// The tolerance is absolute and applied per axis. The default is wider than rounding alone needs,
// because aim and facing pass through a square root, a division and a rotation.
void BotMediumTest_ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class BotMediumTest : public BotWorld {
protected:
    // A socket in `unit`'s primary list holding a gun of class G with `impulse`.
    template <class G = Gun>
    static G* MountPlainGun(Unit& unit, float impulse, bool rotatable = false) {
        // Socket and gun share one child object, placed 1 above the unit's origin, so turning the
        // socket also turns the gun. The push at the end appends, which makes the order of the
        // calls the order of the primary list. The gun is no CountingItem, so Uses must not be
        // given its socket.
        engine::GameObject* go = engine::GameObject::Create("Gun");
        go->transform()->SetParent(unit.transform(), false);
        go->transform()->SetLocalPosition({0, 1, 0});
        auto* socket = go->AddComponent<ItemSocket>();
        socket->rotatable = rotatable;
        G* gun = go->AddComponent<G>();
        gun->owner = &unit;
        gun->shotImpulse = impulse;
        socket->item = gun;
        unit.primarySockets.push_back(engine::Ref<ItemSocket>(socket));
        return gun;
    }

    // The cast is unchecked: it holds only for sockets made by AddListedSocket, whose item is a
    // CountingItem.
    static int Uses(const ItemSocket* socket) { return static_cast<CountingItem*>(socket->item.Get())->uses; }
};

struct BotMediumBandCase {
    const char* name;
    float distance;
    glm::vec3 move;
    bool primary;
};

// Shot range 30 (bands at 24 and 27), scan range 40; the bot at the origin faces +z.
TEST_F(BotMediumTest, HoldsBetweenEightyAndNinetyPercentOfShotRangeAndUsesSecondariesAtAnyTarget) {
    // The bands follow from the shot range: 0.8 * 30 = 24 and 0.9 * 30 = 27. Both edges belong to
    // holding, so nextafter supplies the closest float outside each one. Firing has a strict
    // limit: at exactly 30 the primary stays silent, while 27 and the next float above it still
    // fire.
    const BotMediumBandCase cases[] = {
        {"close by it backs off", 5.0f, {0, 0, -1}, true},
        {"just below 0.8 it backs off", std::nextafter(24.0f, 0.0f), {0, 0, -1}, true},
        {"exactly 0.8 it holds", 24.0f, {0, 0, 0}, true},
        {"in between it holds", 25.5f, {0, 0, 0}, true},
        {"exactly 0.9 it holds", 27.0f, {0, 0, 0}, true},
        {"just above 0.9 it approaches", std::nextafter(27.0f, 30.0f), {0, 0, 1}, true},
        {"at shot range it approaches without firing", 30.0f, {0, 0, 1}, false},
        {"beyond shot range inside scan range only secondaries", 36.0f, {0, 0, 1}, false},
    };
    for (const BotMediumBandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own pair and destroys it at the end, followed by a frame, so that
        // the next scan cannot find the previous enemy and the use counts start from 0.
        Unit* unit = MakeFighter({0, 0, 0}, "Bot", "red");
        BotMedium* bot = AddBot<BotMedium>(*unit);
        bot->shotRange = 30.0f;
        bot->scanRange = 40.0f;
        MountPlainGun(*unit, 25.0f);
        const ItemSocket* primary = AddListedSocket(*unit, "Cannon", true, false);
        const ItemSocket* secondary = AddListedSocket(*unit, "Launcher", false, false);
        Unit* enemy = MakeFighter({0, 0, c.distance}, "Enemy", "green");
        Frame();
        ASSERT_EQ(bot->Target(), enemy);
        // Exact equality is possible because the enemy lies on a single axis from the origin and
        // neither fighter has a body that could move it.
        EXPECT_EQ(bot->Distance(), static_cast<double>(c.distance));
        BotMediumTest_ExpectNear(unit->moveDirection, c.move);
        EXPECT_EQ(Uses(primary), c.primary ? 1 : 0);
        // Expected in every case, even at 36: secondaries depend on having a target, which scan
        // range 40 decides, and not on shot range 30.
        EXPECT_EQ(Uses(secondary), 1);
        engine::Object::Destroy(unit->gameObject());
        engine::Object::Destroy(enemy->gameObject());
        Frame();
    }
}

TEST_F(BotMediumTest, LeadsAMovingTargetByTheFlightTimeOfItsGunsShot) {
    Unit* unit = MakeFighter({0, 0, 0}, "Bot", "red");
    BotMedium* bot = AddBot<BotMedium>(*unit);
    Gun* gun = MountPlainGun(*unit, 20.0f, true);
    Unit* enemy = MakeFighter({6, 2, 8}, "Enemy", "green", true);
    // Without drag the velocity set below is still 4 along z when the bot reads it, which the
    // expected lead relies on.
    enemy->SetHorizontalDrag(0.0f);
    Frame();  // start
    enemy->rigidBody->SetVelocity({0, 0, 4});
    Frame();
    ASSERT_EQ(bot->PrimaryGun(), gun);
    ASSERT_EQ(bot->Target(), enemy);
    // What the bot saw this frame: the target's position after the frame's physics.
    const glm::vec3 p = enemy->transform()->Position();
    const float d = glm::length(p);
    // Distance over impulse serves as the flight time. From the starting place (6, 2, 8) the
    // distance is about 10.2, the time 0.51 and the lead 4 * 0.51 = 2.04 along z; the real numbers
    // differ slightly as the target has moved on by then. Distance() itself stays the distance to
    // the target, not to the aim point.
    const glm::vec3 aim = p + glm::vec3(0, 0, 4) * (d / 20.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(bot->Distance()), d);
    BotMediumTest_ExpectNear(bot->AimPoint(), aim);
    BotMediumTest_ExpectNear(bot->Direction(), aim);
    BotMediumTest_ExpectNear(unit->LookDirection(), {aim.x, 0, aim.z});
    // The gun sits 1 above the unit, so it turns along the line from its own position to the aim
    // point, while Direction() is measured from the unit's origin and the facing drops the height.
    const glm::vec3 muzzle = gun->transform()->Position();
    BotMediumTest_ExpectNear(gun->transform()->Forward(), glm::normalize(aim - muzzle));
}

TEST_F(BotMediumTest, ItsPrimaryGunIsTheFirstOfExactlyClassGun) {
    Unit* unit = MakeFighter({0, 0, 0}, "Bot", "red");
    BotMedium* bot = AddBot<BotMedium>(*unit);
    AddListedSocket(*unit, "Counting", true, false);
    MountPlainGun<BotMediumTest_DerivedGun>(*unit, 5.0f);
    // Third in the list. The counting item and the derived gun before it are passed over, and the
    // equally plain gun after it loses by order alone.
    Gun* plain = MountPlainGun(*unit, 7.0f);
    MountPlainGun(*unit, 9.0f);
    Frame();
    EXPECT_EQ(bot->PrimaryGun(), plain);
}

TEST_F(BotMediumTest, WithoutAPlainGunItKeepsItsLastAimAndStillMovesAndFires) {
    Unit* unit = MakeFighter({0, 0, 0}, "Bot", "red");
    BotMedium* bot = AddBot<BotMedium>(*unit);
    bot->shotRange = 10.0f;
    MountPlainGun<BotMediumTest_DerivedGun>(*unit, 5.0f);
    const ItemSocket* secondary = AddListedSocket(*unit, "Launcher", false, false);
    // The distance is sqrt(16 + 225), about 15.5, well above 0.9 * 10, so the bot approaches. It
    // drives along its unchanged forward, +z, although the enemy stands off to the side.
    MakeFighter({4, 0, 15}, "Enemy", "green");
    Frame();
    EXPECT_EQ(bot->PrimaryGun(), nullptr);
    EXPECT_EQ(bot->AimPoint(), glm::vec3(0.0f));
    EXPECT_EQ(bot->Direction(), glm::vec3(0.0f));
    BotMediumTest_ExpectNear(unit->LookDirection(), {0, 0, 1});  // a zero facing keeps the old one
    BotMediumTest_ExpectNear(unit->moveDirection, {0, 0, 1});
    EXPECT_EQ(Uses(secondary), 1);
}

TEST_F(BotMediumTest, TracksOneTargetUntilItDiesOrReachesScanRange) {
    Unit* unit = MakeFighter({0, 0, 0}, "Bot", "red");
    BotMedium* bot = AddBot<BotMedium>(*unit);
    bot->scanRange = 20.0f;
    Unit* first = MakeFighter({0, 0, 12}, "First", "green");
    Frame();
    ASSERT_EQ(bot->Target(), first);

    // A second enemy comes nearer: no scan runs while tracking.
    Unit* second = MakeFighter({0, 0, -3}, "Second", "green");
    // Second is only 3 away against 12, so a scan or a switch to the nearest enemy would show
    // here.
    Frame();
    EXPECT_EQ(bot->Target(), first);

    // Just inside scan range it is kept.
    first->transform()->SetPosition({0, 0, std::nextafter(20.0f, 0.0f)});
    Frame();
    EXPECT_EQ(bot->Target(), first);

    // Exactly scan range away: dropped at the end of the frame.
    first->transform()->SetPosition({0, 0, 20.0f});
    // The limit is exclusive: the float just below 20 kept the target, 20 itself loses it.
    // Distance then goes back to infinity, the value for no target.
    Frame();
    EXPECT_EQ(bot->Target(), nullptr);
    EXPECT_EQ(bot->Distance(), std::numeric_limits<double>::infinity());

    // Destroyed: the next frame scans again.
    first->transform()->SetPosition({0, 0, 12.0f});
    // Both enemies are within 20 again, at 12 and 3. The last check expects second to remain after
    // the current target is destroyed, so this scan has to return first although second is nearer.
    Frame();
    ASSERT_NE(bot->Target(), nullptr);
    engine::Object::Destroy(bot->Target()->gameObject());
    Frame();
    // The first frame carries out the destruction; this second one leaves room for the new scan.
    Frame();
    EXPECT_EQ(bot->Target(), second);
}

TEST_F(BotMediumTest, ALoneBotStandsStillAndKeepsItsFacing) {
    Unit* unit = MakeFighter({0, 0, 0}, "Bot", "red");
    BotMedium* bot = AddBot<BotMedium>(*unit);
    const ItemSocket* secondary = AddListedSocket(*unit, "Launcher", false, false);
    MakeFighter({2, 0, 2}, "Friend", "red");
    MakeFighter({0, 0, 45}, "FarAway", "green");
    // A nonzero start proves that the bot itself writes the stop; a bot that merely skipped its
    // work would leave this value.
    unit->moveDirection = {1, 0, 0};
    Frame();
    EXPECT_EQ(bot->Target(), nullptr);
    EXPECT_EQ(unit->moveDirection, glm::vec3(0.0f));
    BotMediumTest_ExpectNear(unit->LookDirection(), {0, 0, 1});
    EXPECT_EQ(Uses(secondary), 0);
}

}  // namespace
}  // namespace VoltrikTest
