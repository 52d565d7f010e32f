// Sampling a tile's faces by ray casts against mesh colliders whose texture coordinate encodes the
// palette colour: the ray table (where each face's layers and positions run), the one-voxel reach,
// u x 256 truncated, and an empty tile.
#include <glm/geometric.hpp>

#include "engine/geometry/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "game/Locations/LocationTestSupport.h"

namespace VoltrikTest {
namespace {

// A rectangle facing `normal` through `center`, spanning [a0, a1] along `u` and [b0, b1] along
// `v`, with the texture coordinate of palette column `color` everywhere.
std::shared_ptr<engine::Mesh> Panel(glm::vec3 center, glm::vec3 normal, glm::vec3 u, glm::vec3 v, float a0, float a1,
                                    float b0, float b1, int color) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({center + u * a0 + v * b0, center + u * a0 + v * b1, center + u * a1 + v * b1, center + u * a1 + v * b0});
    const float column = (static_cast<float>(color) + 0.5f) / 256.0f;
    mesh->SetUV({{column, 0.0f}, {column, 0.0f}, {column, 0.0f}, {column, 0.0f}});
    const auto& p = mesh->vertices();
    // The front of a triangle (a, b, c) faces along cross(b - a, c - a).
    const bool front = glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), normal) > 0.0f;
    mesh->SetTriangles(front ? std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3} : std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
    return mesh;
}

class VoxelTileTest : public LocationTest {};

TEST_F(VoxelTileTest, GenerateDataReadsEachFaceInItsOwnLayerAndPositionOrder) {
    engine::GameObject* go = engine::GameObject::Create("Sampled");
    const glm::vec3 at{3.0f, 1.0f, -2.0f};
    go->transform()->SetPosition(at);
    auto* tile = go->AddComponent<VoxelTile>();
    tile->SetTileSize(1.0f);
    tile->SetTileDimension(2);
    const glm::vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
    // Each panel covers the half of its face where position 0 lies (layer 0 for the top).
    auto add = [go](std::shared_ptr<engine::Mesh> mesh) {
        engine::GameObject* child = engine::GameObject::Create("Panel");
        child->transform()->SetParent(go->transform(), false);
        child->AddComponent<engine::MeshCollider>()->SetSharedMesh(std::move(mesh));
    };
    add(Panel({0, 0, -0.5f}, -Z, X, Y, -0.5f, 0.0f, -0.5f, 0.5f, 11));  // back: position along +x
    add(Panel({0.5f, 0, 0}, X, Z, Y, -0.5f, 0.0f, -0.5f, 0.5f, 12));    // right: along +z
    add(Panel({0, 0, 0.5f}, Z, X, Y, 0.0f, 0.5f, -0.5f, 0.5f, 13));     // front: along -x
    add(Panel({-0.5f, 0, 0}, -X, Z, Y, 0.0f, 0.5f, -0.5f, 0.5f, 14));   // left: along -z
    add(Panel({0, 0.5f, 0}, Y, X, Z, -0.5f, 0.5f, -0.5f, 0.0f, 15));    // top: layers along +z
    add(Panel({0, -0.5f, 0}, -Y, X, Z, -0.5f, 0.0f, -0.5f, 0.5f, 16));  // bottom: position along +x
    // A panel deeper than one voxel inside the tile is out of the rays' reach.
    add(Panel({0, 0, -0.5f + 0.6f}, -Z, X, Y, -0.5f, 0.5f, -0.5f, 0.5f, 99));
    engine::Physics::SyncTransforms();

    const std::shared_ptr<VoxelTileData> data = tile->GenerateData();
    EXPECT_EQ(tile->VoxelSize(), 0.5f);
    EXPECT_FALSE(data->tile);
    EXPECT_EQ(data->weight, 0.5f);
    ASSERT_TRUE(data->HasAllSides());
    EXPECT_EQ(data->back->size, 2);
    EXPECT_EQ(data->back->data, (std::vector<int>{11, 0, 11, 0}));
    EXPECT_EQ(data->right->data, (std::vector<int>{12, 0, 12, 0}));
    EXPECT_EQ(data->front->data, (std::vector<int>{13, 0, 13, 0}));
    EXPECT_EQ(data->left->data, (std::vector<int>{14, 0, 14, 0}));
    EXPECT_EQ(data->top->data, (std::vector<int>{15, 15, 0, 0}));
    EXPECT_EQ(data->bottom->data, (std::vector<int>{16, 0, 16, 0}));
}

TEST_F(VoxelTileTest, AnEmptyTileSamplesZerosThatMatch) {
    engine::GameObject* go = engine::GameObject::Create("Empty");
    auto* tile = go->AddComponent<VoxelTile>();
    const std::shared_ptr<VoxelTileData> data = tile->GenerateData();
    EXPECT_EQ(tile->VoxelSize(), 0.1f);
    ASSERT_TRUE(data->HasAllSides());
    EXPECT_EQ(data->top->data, std::vector<int>(100, 0));
    EXPECT_TRUE(data->CompareSide(Side::Right, *data));
    EXPECT_TRUE(data->CompareSide(Side::Top, *data));
}

}  // namespace
}  // namespace VoltrikTest
