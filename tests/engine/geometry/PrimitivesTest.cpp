// The built-in meshes: the usual unit sizes, unit normals pointing out of clockwise front faces
// (the winding the renderer culls by), uvs inside the texture.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <glm/geometric.hpp>

#include "engine/geometry/Primitives.h"

namespace engine_test {
namespace {

// Runs the same checks over six built-in shapes, each listed with its expected name and bounding
// box, and then pins down which way the two flat ones face. The checks build on one another: the
// mesh must exist before it is read, and the normals must match the vertices in number before
// triangle indices are used to look them up.
struct PrimitiveCase {
    engine::PrimitiveType type;
    const char* name;
    glm::vec3 min, max;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PrimitiveCase; without it a failure would show the raw bytes of the case.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

class PrimitivesTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitivesTest, HasUnitSizeOutwardClockwiseFacesAndUvsInRange) {
    const PrimitiveCase& c = GetParam();
    const std::shared_ptr<engine::Mesh> mesh = engine::Primitives::Get(c.type);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, c.name);
    EXPECT_NO_THROW(mesh->Validate());
    EXPECT_EQ(engine::Primitives::Get(c.type), mesh) << "shared";
    EXPECT_NE(engine::Primitives::Create(c.type), mesh) << "made anew";

    const engine::Bounds b = mesh->bounds();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.min[i], c.min[i], 1e-5f) << "axis " << i;
        EXPECT_NEAR(b.max[i], c.max[i], 1e-5f) << "axis " << i;
    }
    // Stops the test on a mismatch, since the winding loop indexes the normals with vertex indices
    // and would read past a shorter array.
    ASSERT_EQ(mesh->normals().size(), mesh->vertexCount());
    for (const glm::vec3& n : mesh->normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (const glm::vec2& uv : mesh->uv()) {
        EXPECT_GE(uv.x, -1e-6f);
        EXPECT_LE(uv.x, 1.0f + 1e-6f);
        EXPECT_GE(uv.y, -1e-6f);
        EXPECT_LE(uv.y, 1.0f + 1e-6f);
    }
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->triangles();
    ASSERT_GT(t.size(), 0u);
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // The cross product of two edges points toward the side from which the corners run
        // clockwise in the engine's left-handed axes. For (0, 0, 0), (0, 1, 0), (1, 0, 0) it is
        // (0, 1, 0) x (1, 0, 0) = (0, 0, -1), the way the quad faces.
        const glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // Has to come before normalize, which would divide by zero for a triangle without area.
        ASSERT_GT(glm::length(face), 0.0f) << "triangle " << i / 3 << " has no area";
        // Each corner normal need only lie within 90 degrees of the face, because smooth normals
        // on curved shapes lean away from the flat triangle.
        for (int k = 0; k < 3; ++k)
            ASSERT_GT(glm::dot(glm::normalize(face), n[t[i + static_cast<std::size_t>(k)]]), 0.0f)
                << "triangle " << i / 3 << " is wound against its normals";
    }
}

// The name is both the expected mesh name and the test's suffix, so it must be unique and hold
// only characters allowed in a test name.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitivesTest,
    ::testing::Values(PrimitiveCase{engine::PrimitiveType::Cube, "Cube", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      PrimitiveCase{engine::PrimitiveType::Sphere, "Sphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      PrimitiveCase{engine::PrimitiveType::Capsule, "Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      PrimitiveCase{engine::PrimitiveType::Cylinder, "Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      PrimitiveCase{engine::PrimitiveType::Plane, "Plane", {-5, 0, -5}, {5, 0, 5}},
                      PrimitiveCase{engine::PrimitiveType::Quad, "Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitivesFacingTest, QuadFacesACameraLookingAlongPlusZAndPlaneFacesUp) {
    EXPECT_EQ(engine::Primitives::Get(engine::PrimitiveType::Quad)->normals()[0], glm::vec3(0, 0, -1));
    EXPECT_EQ(engine::Primitives::Get(engine::PrimitiveType::Plane)->normals()[0], glm::vec3(0, 1, 0));
    EXPECT_EQ(engine::Primitives::Get(engine::PrimitiveType::None), nullptr);
}

}  // namespace
}  // namespace engine_test
