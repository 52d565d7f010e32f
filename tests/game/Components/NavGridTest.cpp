// The ground lattice: heights from rays, steps a unit climbs, walls and gaps it goes round, and
// the same way every time.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsTestSupport.h"
#include "Voltrik/Components/NavGrid.h"

namespace VoltrikTest {
namespace {

using Voltrik::Components::NavGrid;

class NavGridTest : public engine_test::PhysicsTest {
protected:
    // A box of `size` standing on the ground with its centre at (x, z).
    static void Block(float x, float z, const glm::vec3& size) {
        engine::BoxCollider* box = Ground(size.y, size, "Block");
        box->transform()->SetPosition({x, size.y * 0.5f, z});
    }

    NavGrid Built(float maxStep = 1.0f) {
        Frame();  // colliders join the world
        NavGrid grid;
        grid.Build({-10, -2, -10}, {10, 6, 10}, 1.0f, maxStep, 1);
        return grid;
    }

    static bool PassesNear(const std::vector<glm::vec3>& path, float x, float z, float radius) {
        for (const glm::vec3& p : path)
            if (glm::length(glm::vec2(p.x - x, p.z - z)) <= radius) return true;
        return false;
    }
};

TEST_F(NavGridTest, SamplesTheGroundHeightUnderEveryNode) {
    Ground(0.0f, {20, 1, 20});
    Block(3, 3, {3, 0.5f, 3});
    const NavGrid grid = Built();
    EXPECT_EQ(grid.Size(), glm::ivec2(21, 21));
    EXPECT_NEAR(grid.Point(grid.NodeAt({0, 0, 0})).y, 0.0f, 1e-4f);
    EXPECT_NEAR(grid.Point(grid.NodeAt({3, 0, 3})).y, 0.5f, 1e-4f);
    EXPECT_TRUE(grid.Connected(grid.NodeAt({1, 0, 3}), grid.NodeAt({2, 0, 3})));  // a low step
    // Beyond the ground's 20 x 20 there is nothing under the last row.
    EXPECT_FALSE(grid.HasGround({20, 20}));
}

TEST_F(NavGridTest, BodiesStandingOnTheGroundAreNotGround) {
    Ground(0.0f, {20, 1, 20});
    engine::Rigidbody* body = Body({2, 0.5f, 2}, "Unit");
    body->SetUseGravity(false);
    const NavGrid grid = Built();
    EXPECT_NEAR(grid.Point(grid.NodeAt({2, 0, 2})).y, 0.0f, 1e-4f);
    EXPECT_TRUE(grid.Connected(grid.NodeAt({2, 0, 2}), grid.NodeAt({3, 0, 2})));
}

TEST_F(NavGridTest, GoesRoundAWallThroughItsGap) {
    Ground(0.0f, {20, 1, 20});
    Block(-5.25f, 0, {10.5f, 3, 1});  // a wall across z = 0 from beyond the edge to x = 0
    Block(6.5f, 0, {9, 3, 1});        // and from x = 2 to 11: the gap is at x = 0 .. 2
    const NavGrid grid = Built();
    const std::vector<glm::vec3> path = grid.FindPath({-6, 0, -6}, {-6, 0, 6});
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(PassesNear(path, 1, 0, 1.0f)) << "crosses z = 0 in the gap";
    for (const glm::vec3& p : path) EXPECT_NEAR(p.y, 0.0f, 1e-4f) << "never over the wall";
    EXPECT_EQ(grid.NodeAt(path.back()), grid.NodeAt({-6, 0, 6}));
    EXPECT_EQ(grid.FindPath({-6, 0, -6}, {-6, 0, 6}), path) << "the same ground gives the same way";
}

TEST_F(NavGridTest, NoWayAcrossAClosedWallOrAGap) {
    Ground(0.0f, {20, 1, 20});
    Block(0, 0, {22, 3, 1});
    EXPECT_TRUE(Built().FindPath({0, 0, -6}, {0, 0, 6}).empty());
}

TEST_F(NavGridTest, APenalisedNodeIsAvoidedWhenThereIsAnotherWay) {
    Ground(0.0f, {20, 1, 20});
    NavGrid grid = Built();
    const std::vector<glm::vec3> straight = grid.FindPath({-5, 0, 0}, {5, 0, 0});
    ASSERT_TRUE(PassesNear(straight, 0, 0, 0.1f));
    grid.Penalise(grid.NodeAt({0, 0, 0}), 100.0f);
    const std::vector<glm::vec3> around = grid.FindPath({-5, 0, 0}, {5, 0, 0});
    ASSERT_FALSE(around.empty());
    EXPECT_FALSE(PassesNear(around, 0, 0, 0.1f));
}

}  // namespace
}  // namespace VoltrikTest
