// The first-level generator: where the start and exit tiles are planted, the start position it
// reports, the planted cells as candidates, its failures, and loading it from a scene file.
#include <set>

#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "game/Locations/LocationTestSupport.h"

namespace VoltrikTest {
namespace {

// Steers the first-level generator through the random seed, so that a test can know which floor
// cells the start and exit will take before anything is generated. Make hands the fixture's two
// tiles to a new generator, SeedFor searches for a seed with the wanted draws, and the tests then
// read the result through LastGeneration, Tiles and GetStartPosition. A test that picks a seed
// must set it directly before generating, because a draw in between would shift the sequence. A
// test that wants other start or exit tiles must replace them before it calls Make.
class Level1GeneratorTest : public LocationTest {
protected:
    void SetUp() override {
        LocationTest::SetUp();
        start = UniformTile("Start", 1);
        exit = UniformTile("Exit", 1);
    }
    void TearDown() override {
        start.reset();
        exit.reset();
        LocationTest::TearDown();
    }

    // The default size matches the default length of SeedFor. A test with another size must pass
    // its length to SeedFor too, and needs the same length along x and z, since all four draws use
    // one range.
    Loc::Level1Generator* Make(std::shared_ptr<Loc::TileSet> set, glm::ivec3 size = {10, 10, 10}) {
        auto* g = MakeGenerator<Loc::Level1Generator>(std::move(set), size);
        g->startTile = engine::AssetRef<VoxelTileData>(start);
        g->exitTile = engine::AssetRef<VoxelTileData>(exit);
        return g;
    }

    // A seed whose first four draws of Range(1, length - 1) are `sx`, `sz`, `ex`, `ez` (-1: any;
    // ex = -2: the start again).
    static std::uint64_t SeedFor(int sx, int sz, int ex = -1, int ez = -1, int length = 10) {
        // The wanted values must lie in 1 to length - 2, as the search ends only on a match. It
        // leaves the global random state moved on, so the caller has to call InitState again with
        // the returned seed.
        for (std::uint64_t seed = 1;; ++seed) {
            engine::Random::InitState(seed);
            int d[4];
            for (int& v : d) v = engine::Random::Range(1, length - 1);
            // Two draws can agree by chance, and -2 asks for exactly that: SeedFor(4, 2, -2)
            // accepts only the draws 4, 2, 4, 2. With ex or ez at -1 that draw is not compared.
            const bool exitAsStart = ex == -2;
            if (d[0] == sx && d[1] == sz &&
                (exitAsStart ? d[2] == sx && d[3] == sz : (ex < 0 || d[2] == ex) && (ez < 0 || d[3] == ez)))
                return seed;
        }
    }

    // Shared with the generator's asset references, so a constraint added to a tile after Make
    // still applies to the next generation.
    std::shared_ptr<VoxelTileData> start;
    std::shared_ptr<VoxelTileData> exit;
};

TEST_F(Level1GeneratorTest, StartAndExitStandOnTheFloorAwayFromTheBorder) {
    auto* g = Make(MakeSet({}));
    std::set<int> xs, zs;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        engine::Random::InitState(seed);
        g->GenerateNow();
        const Loc::LocationSnapshot& s = *g->LastGeneration();
        ASSERT_TRUE(s.hasStartAndExit);
        for (glm::ivec3 c : {s.startCell, s.exitCell}) {
            ASSERT_EQ(c.y, 0);
            ASSERT_GE(c.x, 1);
            ASSERT_LE(c.x, 8);
            ASSERT_GE(c.z, 1);
            ASSERT_LE(c.z, 8);
            xs.insert(c.x);
            zs.insert(c.z);
        }
        // With an empty set only the planted tiles stand.
        ASSERT_EQ(g->Tiles().size(), s.startCell == s.exitCell ? 1u : 2u);
    }
    // The bounds asserted above allow eight values, so a size of 8 means each of them came up. A
    // hundred seeds give two hundred draws per axis, and fixed seeds make the outcome repeatable.
    EXPECT_EQ(xs.size(), 8u) << "every column from 1 to 8 is drawn";
    EXPECT_EQ(zs.size(), 8u);
}

TEST_F(Level1GeneratorTest, TheStartPositionIsTheCentreOfTheStartCell) {
    auto* g = Make(MakeSet({UniformTile("Ground", 1)}));
    EXPECT_EQ(g->GetStartPosition(), glm::vec3(0.0f));
    engine::Random::InitState(SeedFor(3, 7));
    engine::Task<void> task = g->Generate();
    RunUntilDone(task);
    std::move(task).GetResult();
    EXPECT_EQ(g->StartCell(), glm::ivec3(3, 0, 7));
    // With cells of size 1 around an origin at zero, the centre is -10 / 2 + 0.5 + index: 3 gives
    // -1.5, the floor gives -4.5 and 7 gives 2.5.
    EXPECT_EQ(g->GetStartPosition(), glm::vec3(-1.5f, -4.5f, 2.5f));
    EXPECT_EQ(g->LastGeneration()->startPosition, glm::vec3(-1.5f, -4.5f, 2.5f));
    EXPECT_EQ(g->LastGeneration()->At({3, 0, 7}), "Start");
    EXPECT_EQ(g->LastGeneration()->At(g->ExitCell()), "Exit");
    EXPECT_EQ(g->Tiles().size(), 1000u);

    // A generation that fails keeps the last start position.
    g->startTile = {};
    // This seed would put the start in cell (5, 0, 5), at 0.5 on x and z, so the old position
    // below can't be a result of the failed run.
    engine::Random::InitState(SeedFor(5, 5, 1, 1));
    EXPECT_THROW(g->GenerateNow(), engine::InvalidOperation);
    EXPECT_EQ(g->GetStartPosition(), glm::vec3(-1.5f, -4.5f, 2.5f));
}

TEST_F(Level1GeneratorTest, WhenBothDrawsAgreeTheExitTakesTheCell) {
    auto* g = Make(MakeSet({}));
    engine::Random::InitState(SeedFor(4, 2, -2));
    g->GenerateNow();
    const Loc::LocationSnapshot& s = *g->LastGeneration();
    EXPECT_EQ(s.startCell, s.exitCell);
    EXPECT_EQ(s.At(s.startCell), "Exit");
    // One cell holds one tile: the exit replaces the start before anything is placed, so no start
    // object is left underneath.
    ASSERT_EQ(g->Tiles().size(), 1u);
    EXPECT_EQ(g->Tiles()[0]->gameObject()->GetName(), "Exit");
    EXPECT_EQ(g->GetStartPosition(), g->CellCenter({4, 0, 2}));
}

TEST_F(Level1GeneratorTest, WithoutATileSetItLogsAndKeepsTheOrigin) {
    auto* g = Make(nullptr);
    engine_test::LogCapture log;
    // A missing set is logged and ends the call normally, unlike a missing start tile, which
    // throws.
    g->GenerateNow();
    EXPECT_EQ(log.OfType(engine::LogType::Error), std::vector<std::string>{"No tile set selected"});
    EXPECT_EQ(g->GetStartPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(g->LastGeneration().has_value());
}

TEST_F(Level1GeneratorTest, PlantedTilesConstrainTheirNeighboursAndCarryTheirConstraints) {
    const std::vector<int> a{1, 1, 1, 1}, b{2, 2, 2, 2}, t{3, 3, 3, 3};
    // Ground and wall differ in their first four faces, so they can't stand side by side, but
    // share the last two, so either may stand on the other.
    auto ground = MakeTile("Ground", {a, a, a, a, t, t});
    auto wall = MakeTile("Wall", {b, b, b, b, t, t});
    start = MakeTile("Start", {a, a, a, a, t, t});
    exit = MakeTile("Exit", {a, a, a, a, t, t});
    // Only walls may stand above the exit.
    exit->constraints.emplace_back(Column("WallsAbove", {wall}));
    auto* g = Make(MakeSet({ground, wall}), {5, 3, 5});
    engine::Random::InitState(SeedFor(1, 1, 3, 3, 5));
    g->GenerateNow();
    const Loc::LocationSnapshot& s = *g->LastGeneration();
    ASSERT_EQ(s.startCell, glm::ivec3(1, 0, 1));
    ASSERT_EQ(s.exitCell, glm::ivec3(3, 0, 3));
    // The start's wave: only faces matching the start's stand beside it, across the whole floor.
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x) {
            const std::string& name = s.At({x, 0, z});
            EXPECT_EQ(name, x == 1 && z == 1 ? "Start" : x == 3 && z == 3 ? "Exit" : "Ground") << x << ", " << z;
        }
    // The exit's wave carries its column rule upward, and walls only fit walls beside them.
    EXPECT_EQ(s.At({3, 1, 3}), "Wall");
    // The column rule reaches past the cell directly above the exit: it holds at y = 2 as well.
    EXPECT_EQ(s.At({3, 2, 3}), "Wall");
    EXPECT_EQ(s.holeCount, 0);

    // The box begins at y = 1 while the start is planted at y = 0, so the rule removes the start
    // from its own cell. The same seed keeps both cells where they were.
    start->constraints.emplace_back(Range("Upstairs", {0, 1, 0}, {-1, -1, -1}));
    engine::Random::InitState(SeedFor(1, 1, 3, 3, 5));
    g->GenerateNow();
    EXPECT_EQ(g->LastGeneration()->At({1, 0, 1}), "") << "the start cell is emptied by its own constraint";
    EXPECT_EQ(g->GetStartPosition(), g->CellCenter({1, 0, 1})) << "the hero still starts there";
}

TEST_F(Level1GeneratorTest, ASceneFileAuthorsTheGenerator) {
    engine::ContentLoader::ClearCaches();
    engine::Content::SetRoot(std::string(VOLTRIK_SOURCE_DIR) + "/tests/game/Locations/content");
    for (auto& root : engine::ContentLoader::LoadSceneObjects("scenes/Level.json")) scene->AddRoot(std::move(root));
    auto* g = scene->FindRootObject("Generator")->GetComponent<Loc::Level1Generator>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->locationSize, glm::ivec3(4, 3, 4));
    EXPECT_EQ(g->cellsPerFrame, 7);
    ASSERT_TRUE(g->startTile);
    // No seed is set here, so both draws may agree. With one tile in both roles the start cell
    // reads "Start" either way.
    EXPECT_EQ(g->startTile.Get(), g->exitTile.Get());
    engine::Task<void> task = g->Generate();
    RunUntilDone(task);
    std::move(task).GetResult();
    const Loc::LocationSnapshot& s = *g->LastGeneration();
    EXPECT_EQ(s.At(s.startCell), "Start");
    // Flat may only stand on the floor; its turned variants carry the column rule.
    for (int i = 0; i < static_cast<int>(s.cells.size()); ++i)
        if (s.cells[static_cast<std::size_t>(i)].rfind("Flat", 0) == 0) {
            // Cells are stored with x running fastest, then z, then y. A layer of 4 x 4 takes 16
            // entries, so an index below 16 means y = 0.
            EXPECT_LT(i, 16) << s.cells[static_cast<std::size_t>(i)];
        }
    for (const auto& tile : g->Tiles()) EXPECT_EQ(tile->transform()->LocalScale(), glm::vec3(2.0f));
    // The generator stands at (1, 0, 0) with cells of size 2, which puts the first centre at (-2,
    // -2, -3). A start cell of (1, 0, 2) would give (0, -2, 1).
    EXPECT_EQ(g->GetStartPosition(), glm::vec3(1.0f, 0.0f, 0.0f) - 2.0f * glm::vec3(4, 3, 4) / 2.0f + 1.0f +
                                         2.0f * glm::vec3(s.startCell));
}

}  // namespace
}  // namespace VoltrikTest
