// Mesh copies and moves: a copy is a new mesh to every cache keyed by version and starts without
// GPU buffers; a move keeps both and leaves the source a version of its own.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/geometry/Mesh.h"

namespace engine_test {
namespace {

// Puts one triangle through copying, assigning, moving and editing and checks what each does to
// the arrays, the version number and the GPU cache. A small entry stored in a mesh's cache serves
// as a marker: its value, read back afterwards, tells which cache the mesh holds.
struct CacheEntry {
    int value = 0;
};

engine::Mesh Triangle() {
    engine::Mesh mesh;
    mesh.name = "Triangle";
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 2});
    return mesh;
}

TEST(MeshTest, ACopyHasTheArraysANewVersionAndAnEmptyGpuCache) {
    engine::Mesh original = Triangle();
    original.gpuCache().Get<CacheEntry>().value = 7;

    const engine::Mesh copy(original);
    EXPECT_EQ(copy.name, "Triangle");
    EXPECT_EQ(copy.vertices(), original.vertices());
    EXPECT_EQ(copy.triangles(), original.triangles());
    EXPECT_NE(copy.version(), original.version());
    EXPECT_GT(copy.version(), original.version());
    EXPECT_TRUE(copy.gpuCache().empty());
    // The corners span (0, 0, 0) to (1, 1, 0), so the copy must report the same box as its source.
    EXPECT_EQ(copy.bounds().max, glm::vec3(1, 1, 0));

    engine::Mesh assigned;
    assigned.gpuCache().Get<CacheEntry>().value = 3;
    // Kept because the target has to leave its own old version as well as differ from the
    // source's.
    const std::uint64_t before = assigned.version();
    assigned = original;
    EXPECT_EQ(assigned.vertices(), original.vertices());
    EXPECT_NE(assigned.version(), before);
    EXPECT_NE(assigned.version(), original.version());
    // Get makes a missing entry with value 0, so a 3 here can only be the entry stored before the
    // assignment.
    EXPECT_EQ(assigned.gpuCache().Get<CacheEntry>().value, 3) << "an assignment keeps the target's own buffers";
    EXPECT_EQ(original.gpuCache().Get<CacheEntry>().value, 7);
}

TEST(MeshTest, AMoveKeepsTheVersionAndTheGpuCache) {
    engine::Mesh original = Triangle();
    original.gpuCache().Get<CacheEntry>().value = 5;
    const std::uint64_t version = original.version();

    engine::Mesh moved(std::move(original));
    EXPECT_EQ(moved.version(), version);
    EXPECT_EQ(moved.gpuCache().Get<CacheEntry>().value, 5);
    EXPECT_EQ(moved.vertexCount(), 3u);
    EXPECT_NE(original.version(), version) << "the emptied source is not the mesh it was";  // NOLINT(bugprone-use-after-move)
}

TEST(MeshTest, EveryChangeTakesAVersionAboveAllBefore) {
    engine::Mesh mesh;
    // A mesh that was never changed has version 0, which no changed mesh may share.
    EXPECT_EQ(mesh.version(), 0u);
    mesh.SetVertices({{0, 0, 0}});
    const std::uint64_t first = mesh.version();
    EXPECT_GT(first, 0u);
    EXPECT_LE(first, engine::Mesh::LatestVersion());
    mesh.RecalculateNormals();
    EXPECT_GT(mesh.version(), first);
}

}  // namespace
}  // namespace engine_test
