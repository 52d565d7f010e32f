// Voxel models: the text format, the face mesh, and the component that puts the shared mesh on a
// tile's filter and collider, checked through ray casts the way tile faces are sampled.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "engine/EngineTestSupport.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshFilter.h"
#include "Voltrik/Locations/Voxel/VoxelMesher.h"
#include "Voltrik/Locations/Voxel/VoxelModel.h"
#include "Voltrik/Locations/Voxel/VoxelModelLibrary.h"
#include "Voltrik/Locations/Voxel/VoxelModelReader.h"

namespace {

using Voltrik::Locations::VoxelMesher;
using Voltrik::Locations::VoxelModel;
using Voltrik::Locations::VoxelModelLibrary;
using Voltrik::Locations::VoxelModelReader;
using Voltrik::Locations::VoxelVolume;

// Undoes the mesher's uv mapping. Index 7 lies at 7.5 / 256, which times the width gives 7.5 and
// is cut to 7. The half column keeps rounding errors away from the border between two indices.
int PaletteIndexOf(glm::vec2 uv) { return static_cast<int>(uv.x * VoxelMesher::PaletteWidth); }

// ---- the text format ------------------------------------------------------------------------

TEST(VoxelModelReaderTest, ReadsLayersBottomUpAndRowsFarToNear) {
    // Shows both ways to write a row: "ggs" and "1.9" give one cell per character, while ". 17
    // 255" is split at spaces, which numbers of more than one digit need. The first row of a layer
    // has the highest z, here 1, and the last has z 0.
    const VoxelVolume v = VoxelModelReader::Parse(R"(# a small model
size 3 3 2
color g 12   # grass
color s 200

layer 0
ggs          # far row: z = 1
1.9          # near row: z = 0
layer 2      # layer 1 is never listed: empty
. 17 255
s . 0
)",
                                                  "m.voxels");
    EXPECT_EQ(v.size(), glm::ivec3(3, 3, 2));
    EXPECT_EQ(v.Get({0, 0, 1}), 12);
    EXPECT_EQ(v.Get({2, 0, 1}), 200);
    EXPECT_EQ(v.Get({0, 0, 0}), 1);
    EXPECT_EQ(v.Get({1, 0, 0}), 0);
    EXPECT_EQ(v.Get({2, 0, 0}), 9);
    // Layer numbers may jump, and the layer left out stays empty throughout.
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 2; ++z) EXPECT_EQ(v.Get({x, 1, z}), 0);
    EXPECT_EQ(v.Get({1, 2, 1}), 17);
    EXPECT_EQ(v.Get({2, 2, 1}), 255);
    EXPECT_EQ(v.Get({0, 2, 0}), 200);
    // A written 0 is an empty cell, just like a dot.
    EXPECT_EQ(v.Get({2, 2, 0}), 0);
    // Layer 0 has three solid cells in its far row and two in its near row, layer 2 has two and
    // one: 8 together.
    EXPECT_EQ(v.SolidCount(), 8);
}

// Each text holds one mistake and is paired with the start or a telling part of the expected
// message. Lines and cells count from 1. A layer with too few rows is reported at its own "layer"
// line, as the gap shows only later; a layer with too many is reported at the first extra row.
TEST(VoxelModelReaderTest, BadInputNamesTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", "m.voxels:1: no \"size X Y Z\" statement"},
        {"\n\nlayer 0\n", "m.voxels:3: \"layer\" before the size"},
        {"color g 3\n", "m.voxels:1: \"color\" before the size"},
        {"size 2 2\n", "m.voxels:1: \"size\" takes three whole numbers"},
        {"size 2 0 2\n", "m.voxels:1: size \"0\" must be a whole number from 1 to 64"},
        {"size 2 2 x\n", "m.voxels:1: size \"x\" must be"},
        {"size 2 2 2\nsize 2 2 2\n", "m.voxels:2: a second \"size\""},
        {"size 2 2 2\ncolor gg 3\n", "m.voxels:2: alias \"gg\" must be one character"},
        {"size 2 2 2\ncolor 7 3\n", "m.voxels:2: alias \"7\" must be one character"},
        {"size 2 2 2\ncolor g 0\n", "m.voxels:2: palette index \"0\" of alias 'g' must be from 1 to 255"},
        {"size 2 2 2\ncolor g 256\n", "m.voxels:2: palette index \"256\""},
        {"size 2 2 2\ncolor g 3\ncolor g 4\n", "m.voxels:3: alias 'g' is already defined"},
        {"size 2 2 2\ngg\n", "m.voxels:2: a row outside a layer"},
        {"size 2 2 2\nlayer 2\n", "m.voxels:2: layer \"2\" must be a whole number from 0 to 1"},
        {"size 2 2 2\nlayer 1\n..\n..\nlayer 0\n", "m.voxels:5: layer 0 comes after layer 1"},
        {"size 2 2 2\nlayer 0\n..\nlayer 1\n..\n..\n", "m.voxels:2: layer 0 has 1 rows, the model is 2 deep"},
        {"size 2 2 2\nlayer 0\n..\n..\n", "m.voxels:4:"},  // the last layer is whole: no error
        {"size 2 2 2\n\nlayer 1\n..\n", "m.voxels:3: layer 1 has 1 rows"},
        {"size 2 2 2\nlayer 0\n..\n..\n..\n", "m.voxels:5: layer 0 has more than 2 rows"},
        {"size 2 2 2\nlayer 0\n...\n", "m.voxels:3: row has 3 cells, the model is 2 wide"},
        {"size 2 2 2\nlayer 0\n12 3 4\n", "m.voxels:3: row has 3 cells"},
        {"size 2 2 2\nlayer 0\n.q\n", "m.voxels:3: cell 2: 'q' is not a defined alias"},
        {"size 2 2 2\nlayer 0\n. 300\n", "m.voxels:3: cell 2: palette index 300 is outside 0 to 255"},
        {"size 2 2 2\nlayer 0\n. -1\n", "m.voxels:3: cell 2: palette index -1"},
        {"size 2 2 2\nlayer 0\n. gx\n", "m.voxels:3: cell 2: \"gx\" is not '.', an alias or a palette index"},
        {"size 2 2 2\nlayer x\n", "m.voxels:2: layer \"x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // This message marks the one text that must parse: a last layer that is complete when the
        // file ends.
        if (std::string(c.message) == "m.voxels:4:") {
            EXPECT_NO_THROW(VoxelModelReader::Parse(c.text, "m.voxels"));
            continue;
        }
        // Only ContentError is caught. If Parse returns normally the line after it records the
        // failure, and another exception type leaves the loop and fails the test.
        try {
            VoxelModelReader::Parse(c.text, "m.voxels");
            ADD_FAILURE() << "no error, expected " << c.message;
        } catch (const engine::ContentError& e) {
            // A substring is enough, so the table can leave out the tail of a long message.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// ---- meshing --------------------------------------------------------------------------------

struct FaceCount {
    // Number of rectangles, which is the vertex count divided by 4, since faces do not share
    // vertices.
    std::size_t quads;
    // The distinct palette indices found on the vertices, so a test can see which colours reached
    // the mesh.
    std::set<int> indices;
};

// Every face is a quad of 4 vertices, 2 triangles; checks the per-face invariants on the way.
FaceCount CheckFaces(const engine::Mesh& mesh) {
    EXPECT_NO_THROW(mesh.Validate());
    EXPECT_EQ(mesh.vertexCount() % 4, 0u);
    // n quads have 4n vertices and 2n triangles, so twice the triangles equals the vertices. This
    // holds for PerVoxel and Merged meshes but not for Shape, whose corners are welded, so Shape
    // meshes must not be passed here.
    EXPECT_EQ(mesh.triangleCount() * 2, mesh.vertexCount());
    FaceCount out{mesh.vertexCount() / 4, {}};
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        const glm::vec2 uv = mesh.uv()[i];
        const int index = PaletteIndexOf(uv);
        EXPECT_FLOAT_EQ(uv.x, (static_cast<float>(index) + 0.5f) / 256.0f) << "uv sits in the middle of its palette column";
        EXPECT_FLOAT_EQ(uv.y, 0.5f);
        // i - i % 4 is the first vertex of the same quad, for example 4 for vertex 6. This relies
        // on the four vertices of a face being stored one after another.
        EXPECT_EQ(PaletteIndexOf(mesh.uv()[i - i % 4]), index) << "a face has one colour";
        out.indices.insert(index);
        const glm::vec3 n = mesh.normals()[i];
        // For a normal of length 1 this sum is 1 only when it lies along an axis; a slanted one
        // gives more.
        EXPECT_FLOAT_EQ(std::abs(n.x) + std::abs(n.y) + std::abs(n.z), 1.0f) << "normals are axes";
    }
    const auto& t = mesh.triangles();
    const auto& p = mesh.vertices();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // The cross product of two edges, taken in index order, must point the same way as the
        // stored normal. Two swapped indices make the dot product negative, and a triangle without
        // area makes it 0, so both fail.
        const glm::vec3 face = glm::cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
        EXPECT_GT(glm::dot(face, mesh.normals()[t[i]]), 0.0f) << "triangle " << i / 3 << " winds the wrong way";
    }
    return out;
}

TEST(VoxelMesherTest, FacesBetweenSolidVoxelsAreDropped) {
    VoxelVolume two({2, 1, 1});
    two.Set({0, 0, 0}, 5);
    two.Set({1, 0, 0}, 5);
    // Two cubes have 12 faces, and the two where they touch are dropped, which leaves 10.
    EXPECT_EQ(CheckFaces(*VoxelMesher::Build(two, 1.0f, VoxelMesher::Faces::PerVoxel)).quads, 10u);
    EXPECT_EQ(CheckFaces(*VoxelMesher::Build(two, 1.0f, VoxelMesher::Faces::Merged)).quads, 6u)
        << "one colour: each side is one rectangle";
    // With two colours the four long sides split into two rectangles each, plus the two ends: 10.
    // The faces between the voxels are still dropped, because being solid is what hides a face,
    // not having the same colour.
    two.Set({1, 0, 0}, 6);
    const FaceCount mixed = CheckFaces(*VoxelMesher::Build(two, 1.0f, VoxelMesher::Faces::Merged));
    EXPECT_EQ(mixed.quads, 10u) << "two colours never merge";
    EXPECT_EQ(mixed.indices, (std::set<int>{5, 6}));

    // A hollow: the inner faces of the shell stay, facing the hole.
    VoxelVolume shell({3, 3, 3});
    // Fills all voxels but the centre one at (1, 1, 1).
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 3; ++z)
                if (glm::ivec3(x, y, z) != glm::ivec3(1)) shell.Set({x, y, z}, 1);
    // Nine faces on each of the six outer sides and six around the hole: 60.
    EXPECT_EQ(CheckFaces(*VoxelMesher::Build(shell, 1.0f, VoxelMesher::Faces::PerVoxel)).quads, 6u * 9u + 6u);
    // A volume without solid voxels still gives a mesh, only one with no faces.
    EXPECT_EQ(CheckFaces(*VoxelMesher::Build(VoxelVolume({4, 4, 4}), 1.0f, VoxelMesher::Faces::Merged)).quads, 0u);
}

TEST(VoxelMesherTest, ShapesJoinColoursBlocksStopJoiningAndRegionsSeeTheirNeighbours) {
    // A bar of four voxels along x, the second one of another colour.
    VoxelVolume bar({4, 1, 1});
    for (int x = 0; x < 4; ++x) bar.Set({x, 0, 0}, x == 1 ? 6 : 5);
    // The colours run 5, 6, 5, 5, so each of the four long sides has three rectangles, and the two
    // ends bring the total to 14.
    EXPECT_EQ(CheckFaces(*VoxelMesher::Build(bar, 1.0f, VoxelMesher::Faces::Merged)).quads, 4u * 3u + 2u);
    // The shape joins colours and welds its corners: a box of 8 shared vertices, no uvs.
    const auto shape = VoxelMesher::Build(bar, 1.0f, VoxelMesher::Faces::Shape);
    EXPECT_NO_THROW(shape->Validate());
    // One rectangle per side of the box, two triangles each: 12. The three sides that meet at a
    // corner use the same vertex, hence 8 vertices and not 24.
    EXPECT_EQ(shape->triangleCount(), 12u) << "colours join";
    EXPECT_EQ(shape->vertexCount(), 8u);
    EXPECT_TRUE(shape->uv().empty());
    const auto& t = shape->triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const glm::vec3 a = shape->vertices()[t[i]], b = shape->vertices()[t[i + 1]], c = shape->vertices()[t[i + 2]];
        // Shape vertices are shared between sides, so the winding is checked without normals.
        // Build centres the box on the origin, and in a convex body around the origin the middle
        // of a triangle points outwards, which gives the direction to compare with.
        const glm::vec3 outward = (a + b + c) / 3.0f - glm::vec3(0.0f);
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), outward), 0.0f) << "triangle " << i / 3 << " winds the wrong way";
    }

    // Back to a single colour, so from here on only the block limits can cut the long sides.
    bar.Set({1, 0, 0}, 5);
    const glm::vec3 origin(0.0f);
    struct Case {
        int block, phase;
        std::size_t quads;
    };
    // A block size stops rectangles from crossing every block-th voxel border, and the phase
    // shifts those borders. Block 2 cuts the bar of four once in the middle, 2 pieces a side and
    // 10 quads; with phase 1 the pieces are 1, 2 and 1 voxels long, which gives 14. Block 0 sets
    // no limit, and block 4 is as long as the bar, so both leave 6.
    for (const Case c : {Case{0, 0, 6u}, Case{2, 0, 4u * 2u + 2u}, Case{2, 1, 4u * 3u + 2u}, Case{4, 0, 6u}}) {
        SCOPED_TRACE("block " + std::to_string(c.block) + " phase " + std::to_string(c.phase));
        const auto mesh = VoxelMesher::BuildRegion(bar, glm::ivec3(0), bar.size(), origin, 1.0f, VoxelMesher::Faces::Merged,
                                                   "bar", c.block, glm::ivec3(c.phase));
        EXPECT_EQ(CheckFaces(*mesh).quads, c.quads);
    }

    // The middle voxel alone: its ends touch solid neighbours outside the box and are hidden.
    const auto middle = VoxelMesher::BuildRegion(bar, {1, 0, 0}, {2, 1, 1}, {10.0f, 0.0f, 0.0f}, 0.5f,
                                                 VoxelMesher::Faces::Merged, "middle");
    // Only the four long sides remain. Neighbours are looked up in the whole volume and not just
    // in the box, so regions built separately fit together without faces between them.
    EXPECT_EQ(CheckFaces(*middle).quads, 4u);
    // Positions count from the volume's own cell numbers, not from the corner of the box: cell 1
    // at 0.5 a voxel starts at 10 + 0.5 and ends at 11. The origin is the low corner of the volume
    // here, while Build centres the model.
    EXPECT_NEAR(middle->bounds().min.x, 10.5f, 1e-5f);
    EXPECT_NEAR(middle->bounds().max.x, 11.0f, 1e-5f);
    EXPECT_NEAR(middle->bounds().max.y, 0.5f, 1e-5f);
}

TEST(VoxelMesherTest, AFullModelSpansTheTileCubeCentredOnTheOrigin) {
    VoxelVolume full({10, 10, 10});
    // Voxels next to each other along an axis always differ in colour, since a step changes the
    // sum by 1 and the colours repeat every 3. No two faces can merge, so the surface alone uses
    // up the 2400 vertices allowed at the end, and a single inner face would break that limit.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            for (int z = 0; z < 10; ++z) full.Set({x, y, z}, static_cast<std::uint8_t>(1 + (x + y + z) % 3));
    const auto mesh = VoxelMesher::Build(full, 0.4f, VoxelMesher::Faces::Merged);
    CheckFaces(*mesh);
    // Ten voxels of 0.4 span 4 units, half of them on each side of the origin.
    EXPECT_NEAR(mesh->bounds().min.x, -2.0f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().min.y, -2.0f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().min.z, -2.0f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().max.x, 2.0f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().max.y, 2.0f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().max.z, 2.0f, 1e-5f);
    // Only the surface is meshed: six faces of 100 voxels each at most.
    EXPECT_LE(mesh->vertexCount(), 6u * 100u * 4u);
}

// ---- on a tile: the component, the shared mesh and ray casts --------------------------------

class VoxelModelTest : public engine_test::EngineTest {
protected:
    // Gives each test a content root of its own in the temp folder. The process id and the test
    // name keep runs at the same time apart. The model library is cleared in addition to the
    // content caches because it keeps its own meshes and failures, and the same file names return
    // in many tests with other contents.
    void SetUp() override {
        EngineTest::SetUp();
        root_ = std::filesystem::temp_directory_path() /
                ("voltrik-voxel-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "prefabs");
        std::filesystem::create_directories(root_ / "models");
        engine::Content::SetRoot(root_.string());
        engine::ContentLoader::ClearCaches();
        VoxelModelLibrary::Clear();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::ContentLoader::ClearCaches();
        VoxelModelLibrary::Clear();
        std::filesystem::remove_all(root_);
    }

    // Replaces an existing file. The stream is a temporary that closes at the end of the
    // statement, so the text is on disk before the next load. The folder must exist already; SetUp
    // makes only "prefabs" and "models".
    void Write(const std::string& path, const std::string& text) const { std::ofstream(root_ / path) << text; }

    // A template with a collider and a filter showing `model`, without a tile component (the
    // tile defaults: edge 1, 10 voxels) or with one of edge `tileSize`.
    void WriteTemplate(const std::string& name, const std::string& model) const {
        // Both strings go into the JSON as they are, without escaping, so they must not contain
        // quotes or backslashes. The name is also the object's name and turns up in log messages.
        Write("prefabs/" + name + ".json", R"({ "name": ")" + name + R"(", "components": [
            { "type": "Engine.MeshFilter" }, { "type": "Engine.MeshCollider" },
            { "type": "Voltrik.Locations.VoxelModel", "model": ")" + model + R"(" } ] })");
    }

    // Ten layers of ten rows: the bottom `ground` layers solid with index 3, with one column of
    // index 7 at (x 2, z 6) standing up to layer `ground` (one higher).
    static std::string Ground(int ground) {
        std::string text = "size 10 10 10\ncolor d 3\ncolor p 7\n";
        // Runs up to and including layer `ground`, where only the column is solid: Ground(3) has
        // three full layers and a column 4 voxels high. Layers above are not listed and so stay
        // empty. `ground` can be 9 at most, as layer 10 would lie outside the size.
        for (int y = 0; y <= ground; ++y) {
            text += "layer " + std::to_string(y) + "\n";
            // Rows are written from z 9 down to 0 because the format starts with the far row.
            for (int z = 9; z >= 0; --z) {
                for (int x = 0; x < 10; ++x) text += (x == 2 && z == 6) ? 'p' : (y < ground ? 'd' : '.');
                text += "\n";
            }
        }
        return text;
    }

    std::filesystem::path root_;
};

TEST_F(VoxelModelTest, CopiesOfATemplateShareOneMeshOnFilterAndCollider) {
    Write("models/Ground.voxels", Ground(3));
    WriteTemplate("Tile", "models/Ground.voxels");
    const engine::Prefab<engine::GameObject> prefab(engine::ContentLoader::LoadPrefab("Tile"));
    engine::GameObject* a = engine::Instantiate(prefab, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    engine::GameObject* b = engine::Instantiate(prefab, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    // The mesh is there as soon as Instantiate returns; no frame has to run first.
    const auto mesh = a->GetComponent<VoxelModel>()->mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(a->GetComponent<engine::MeshFilter>()->sharedMesh(), mesh);
    EXPECT_EQ(a->GetComponent<engine::MeshCollider>()->sharedMesh(), mesh);
    // The copies are compared by pointer, so building an equal mesh for each copy would fail here.
    EXPECT_EQ(b->GetComponent<engine::MeshFilter>()->sharedMesh(), mesh) << "one mesh per model file";
    EXPECT_EQ(b->GetComponent<engine::MeshCollider>()->sharedMesh(), mesh);
    EXPECT_NEAR(mesh->bounds().max.x, 0.5f, 1e-5f) << "tile defaults: edge 1";
    EXPECT_NEAR(mesh->bounds().min.y, -0.5f, 1e-5f);
    // Edge 1 over 10 voxels makes each 0.1 high, so the column of 4 ends 0.4 above the floor at
    // -0.5.
    EXPECT_NEAR(mesh->bounds().max.y, -0.5f + 0.4f, 1e-5f) << "the column stands 4 voxels high";
}

TEST_F(VoxelModelTest, TheModelSpansTheTileComponentsCube) {
    Write("models/Ground.voxels", Ground(3));
    Write("prefabs/Big.json", R"({ "name": "Big", "components": [
        { "type": "Voltrik.Locations.VoxelTile", "tileSize": 4, "tileDimension": 10 },
        { "type": "Engine.MeshFilter" }, { "type": "Engine.MeshCollider" },
        { "type": "Voltrik.Locations.VoxelModel", "model": "models/Ground.voxels" } ] })");
    WriteTemplate("Small", "models/Ground.voxels");
    engine::GameObject* big = engine::Instantiate(
        engine::Prefab<engine::GameObject>(engine::ContentLoader::LoadPrefab("Big")), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    engine::GameObject* small = engine::Instantiate(
        engine::Prefab<engine::GameObject>(engine::ContentLoader::LoadPrefab("Small")), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    const auto mesh = big->GetComponent<VoxelModel>()->mesh();
    ASSERT_NE(mesh, nullptr);
    // Both show the same file, but edge 4 gives voxels of 0.4 and the default edge 1 gives 0.1.
    // The mesh has its size built in, so it can be shared only where the voxel size is the same
    // too.
    EXPECT_NE(mesh, small->GetComponent<VoxelModel>()->mesh()) << "another voxel size, another mesh";
    EXPECT_NEAR(mesh->bounds().min.x, -2.0f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().max.z, 2.0f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().max.y, -2.0f + 1.6f, 1e-5f);
    // Bumped into the 4-voxel column from above at x 2, z 6: voxel edge 0.4.
    engine::RaycastHit hit;
    // The ray goes down at x -1, z 0.6, the middle of the column. The small tile sits at the same
    // place but reaches only 0.5 from the centre, so the ray can meet just the big one. The column
    // ends at -2 + 4 * 0.4 = -0.4.
    ASSERT_TRUE(engine::Physics::Raycast({-2.0f + 2.5f * 0.4f, 5.0f, -2.0f + 6.5f * 0.4f}, {0, -1, 0}, hit));
    EXPECT_EQ(PaletteIndexOf(hit.textureCoord), 7);
    EXPECT_NEAR(hit.point.y, -0.4f, 1e-4f);
}

TEST_F(VoxelModelTest, AVoxelSizeShowsAModelOfAnySizeCentredOnTheObject) {
    // A 4 x 2 x 6 block, as unit and projectile models are, at 0.25 units a voxel; a tile
    // component on the same object does not matter then.
    std::string text = "size 4 2 6\ncolor d 3\n";
    for (int y = 0; y < 2; ++y) {
        text += "layer " + std::to_string(y) + "\n";
        for (int z = 0; z < 6; ++z) text += "dddd\n";
    }
    Write("models/Hull.voxels", text);
    Write("prefabs/Hull.json", R"({ "name": "Hull", "components": [
        { "type": "Voltrik.Locations.VoxelTile", "tileSize": 4, "tileDimension": 10 },
        { "type": "Engine.MeshFilter" },
        { "type": "Voltrik.Locations.VoxelModel", "model": "models/Hull.voxels", "voxelSize": 0.25 } ] })");
    engine_test::LogCapture log;
    engine::GameObject* hull = engine::Instantiate(
        engine::Prefab<engine::GameObject>(engine::ContentLoader::LoadPrefab("Hull")), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(log.records.empty()) << log.records.front().text;
    const auto mesh = hull->GetComponent<VoxelModel>()->mesh();
    ASSERT_NE(mesh, nullptr);
    // Half of each extent at 0.25 a voxel: 4 voxels give 0.5, 2 give 0.25 and 6 give 0.75. Had the
    // tile component decided, the voxel edge would be 4 / 10 = 0.4 and x would reach 0.8.
    EXPECT_NEAR(mesh->bounds().min.x, -0.5f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().max.y, 0.25f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().max.z, 0.75f, 1e-5f);
    // The same model without a voxel size must fit the tile cube, and does not.
    Write("prefabs/Misfit.json", R"({ "name": "Misfit", "components": [
        { "type": "Engine.MeshFilter" }, { "type": "Voltrik.Locations.VoxelModel", "model": "models/Hull.voxels" } ] })");
    engine::Instantiate(engine::Prefab<engine::GameObject>(engine::ContentLoader::LoadPrefab("Misfit")), {0, 0, 0},
                        glm::quat(1, 0, 0, 0));
    // The capture has been open since before the first model, which logged nothing, so a record
    // found here comes from the misfit.
    ASSERT_FALSE(log.records.empty());
    EXPECT_NE(log.records.back().text.find("models/Hull.voxels is 4 x 2 x 6 voxels, the tile is 10 on every axis"),
              std::string::npos)
        << log.records.back().text;
}

TEST_F(VoxelModelTest, RaysIntoATileReadTheVoxelsPaletteIndex) {
    Write("models/Ground.voxels", Ground(3));
    WriteTemplate("Tile", "models/Ground.voxels");
    const engine::Prefab<engine::GameObject> prefab(engine::ContentLoader::LoadPrefab("Tile"));
    // Away from the origin, so a ray test that ignored the tile's position would fail.
    const glm::vec3 centre(10.0f, 2.0f, -4.0f);
    engine::Instantiate(prefab, centre, glm::quat(1, 0, 0, 0));
    const float v = 0.1f;
    // Low corner of the tile cube, from which voxel (x, y, z) starts at x, y and z times 0.1.
    const glm::vec3 low = centre - glm::vec3(0.5f);

    // Straight down onto every column's top, from half a voxel above the tile.
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z) {
            engine::RaycastHit hit;
            // The half offsets aim at the middle of a column, clear of the borders where two
            // voxels meet and either colour could be read. The ray starts 0.05 above the cube, and
            // its length of 2 is enough to cross the whole cube.
            const glm::vec3 origin = low + glm::vec3((x + 0.5f) * v, 1.0f + 0.5f * v, (z + 0.5f) * v);
            ASSERT_TRUE(engine::Physics::Raycast(origin, {0, -1, 0}, hit, 2.0f)) << x << ", " << z;
            const bool pillar = x == 2 && z == 6;
            EXPECT_EQ(PaletteIndexOf(hit.textureCoord), pillar ? 7 : 3) << x << ", " << z;
            EXPECT_NEAR(hit.point.y, low.y + (pillar ? 4.0f : 3.0f) * v, 1e-4f);
        }
    // Into the back face (-z side), one voxel deep at most, as tile faces are sampled.
    for (int layer = 0; layer < 10; ++layer) {
        engine::RaycastHit hit;
        // The ray starts half a voxel in front of the face and is one voxel long, so it ends in
        // the middle of the first row, z 0. It therefore hits only if that very voxel is solid,
        // and the column at z 6 cannot be seen from here.
        const glm::vec3 origin = low + glm::vec3(4.5f * v, (layer + 0.5f) * v, -0.5f * v);
        const bool solid = engine::Physics::Raycast(origin, {0, 0, 1}, hit, v);
        EXPECT_EQ(solid, layer < 3) << layer;
        // The hit is read only after a successful cast.
        if (solid) {
            EXPECT_EQ(PaletteIndexOf(hit.textureCoord), 3);
        }
    }
}

TEST_F(VoxelModelTest, BadModelsLogOneErrorNamingObjectFieldAndFile) {
    struct Case {
        const char* model;  // file content, or null for a missing file
        const char* message;
    };
    // One case for each stage that can fail: text that does not parse, a valid file of the wrong
    // size, and a file that is not there. The second text lists no layers, which the format
    // allows, so its size is the only thing left to reject.
    const Case cases[] = {
        {"size 10 10 10\nlayer 0\n..\n", "[Tile(Clone)][Voltrik.Locations.VoxelModel] field \"model\": data/models/M.voxels:3: row has 2 cells"},
        {"size 4 10 10\n", "models/M.voxels is 4 x 10 x 10 voxels, the tile is 10 on every axis"},
        {nullptr, "data/models/M.voxels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Removes the file of the case before, or the case with the null text would still find it.
        std::filesystem::remove(root_ / "models/M.voxels");
        if (c.model) Write("models/M.voxels", c.model);
        WriteTemplate("Tile", "models/M.voxels");
        engine::ContentLoader::ClearCaches();
        VoxelModelLibrary::Clear();  // the file changed: a failure is remembered until then
        engine_test::LogCapture log;
        const engine::Prefab<engine::GameObject> prefab(engine::ContentLoader::LoadPrefab("Tile"));
        engine::GameObject* tile = engine::Instantiate(prefab, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(tile, nullptr);
        // The tile itself is still created. Only its mesh is missing, on the model and on the
        // collider alike.
        EXPECT_EQ(tile->GetComponent<VoxelModel>()->mesh(), nullptr);
        EXPECT_EQ(tile->GetComponent<engine::MeshCollider>()->sharedMesh(), nullptr);
        std::string all;
        // All records are joined, so the check does not depend on which of them holds the message.
        for (const auto& r : log.records) all += r.text + "\n";
        EXPECT_NE(all.find(c.message), std::string::npos) << all;
        engine::Object::Destroy(tile);
        Frame();
    }
    WriteTemplate("Empty", "");
    engine_test::LogCapture log;
    engine::Instantiate(engine::Prefab<engine::GameObject>(engine::ContentLoader::LoadPrefab("Empty")), {0, 0, 0},
                        glm::quat(1, 0, 0, 0));
    ASSERT_FALSE(log.records.empty());
    EXPECT_NE(log.records.back().text.find("field \"model\": empty"), std::string::npos) << log.records.back().text;
}

TEST_F(VoxelModelTest, ABrokenModelIsReportedOnceHoweverManyTilesShowIt) {
    Write("models/M.voxels", "size 10 10 10\nlayer 0\n..\n");
    WriteTemplate("Tile", "models/M.voxels");
    WriteTemplate("Other", "models/M.voxels");
    engine_test::LogCapture log;
    // Two templates with nine copies each make 18 tiles for one broken file. Neither the caches
    // nor the library are cleared in between, so the single record shows that the failure is
    // remembered by model file and not by template.
    for (const char* name : {"Tile", "Other"}) {
        const engine::Prefab<engine::GameObject> prefab(engine::ContentLoader::LoadPrefab(name));
        for (int i = 0; i < 9; ++i) {
            engine::GameObject* tile = engine::Instantiate(prefab, {0, 0, 0}, glm::quat(1, 0, 0, 0));
            // Tiles after the first fail silently but get no mesh either.
            EXPECT_EQ(tile->GetComponent<VoxelModel>()->mesh(), nullptr);
        }
    }
    ASSERT_EQ(log.records.size(), 1u);
    // The third line of the file has 2 cells where the model is 10 wide.
    EXPECT_NE(log.records[0].text.find("data/models/M.voxels:3: row has 2 cells"), std::string::npos) << log.records[0].text;
}

}  // namespace
