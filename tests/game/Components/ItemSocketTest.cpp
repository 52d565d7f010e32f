/*
 * Checks that using a socket passes the call to its mounted item, and that a socket without one,
 * from the start or after its item is destroyed, ignores it.
 */
#include <gtest/gtest.h>

#include "game/Objects/UnitWorld.h"

namespace VoltrikTest {
namespace {

class ItemSocketTest : public UnitWorld {};

TEST_F(ItemSocketTest, UseCallsTheMountedItemAndAnEmptySocketDoesNothing) {
    Voltrik::Unit* unit = MakeUnit({0, 0, 0});
    Voltrik::Components::ItemSocket* socket = AddSocket(*unit, "Gun");
    socket->Use();
    socket->Use();
    EXPECT_EQ(static_cast<CountingItem*>(socket->item.Get())->uses, 2);

    Voltrik::Components::ItemSocket* empty = AddSocket(*unit, "Empty", true);
    empty->Use();
    engine::Object::Destroy(socket->item.Get());
    // Lets the destruction take effect before the socket is used again.
    Frame();
    socket->Use();
    EXPECT_EQ(engine_test::CountOf("Gun.Use"), 2);
}

}  // namespace
}  // namespace VoltrikTest
