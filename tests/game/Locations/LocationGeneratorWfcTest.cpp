// The WFC generator as a component: variants, hand-placed tiles, the frames it takes, placing and
// replacing tiles, cancellation, failures, and determinism.
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Quaternion.h"
#include "engine/task/CancellationToken.h"
#include "game/Locations/LocationTestSupport.h"

namespace VoltrikTest {
namespace {

// Exposes the variant step for inspection.
class VariantProbe : public Loc::LocationGeneratorWfc {
public:
    // The tile set must be assigned before this call. The result refers to the probe's own list,
    // so it is usable only while the probe lives.
    const std::vector<std::shared_ptr<VoxelTileData>>& Make() {
        ProcessSamples();
        return workSamples;
    }
};

// An initial constraint that fails the generation.
class Exploding final : public Loc::Constraints::InitialConstraint {
public:
    bool Check(const Loc::LocationGrid&, glm::ivec3) override { throw engine::InvalidOperation("boom"); }
};

class LocationGeneratorWfcTest : public LocationTest {};

// The three tiles get the same five constraint lists and the same weight, so any difference
// between their variants comes from the turn setting alone.
TEST_F(LocationGeneratorWfcTest, VariantsAreNamedWeightedAndConstrainedByTheirTurn) {
    auto c = Range("All", {0, 0, 0}, {-1, -1, -1});
    auto c0 = Range("C0", {0, 0, 0}, {-1, -1, -1});
    auto c90 = Range("C90", {0, 0, 0}, {-1, -1, -1});
    auto c180 = Range("C180", {0, 0, 0}, {-1, -1, -1});
    auto c270 = Range("C270", {0, 0, 0}, {-1, -1, -1});
    auto four = UniformTile("Four", 1, 0.8f, VoxelTileRotations::Four);
    auto two = UniformTile("Two", 1, 0.8f, VoxelTileRotations::Two);
    auto none = UniformTile("None", 1, 0.8f, VoxelTileRotations::None);
    for (const auto& t : {four, two, none}) {
        t->constraints = {engine::AssetRef<Loc::Constraints::Constraint>(c)};
        t->constraints0 = {engine::AssetRef<Loc::Constraints::Constraint>(c0)};
        t->constraints90 = {engine::AssetRef<Loc::Constraints::Constraint>(c90)};
        t->constraints180 = {engine::AssetRef<Loc::Constraints::Constraint>(c180)};
        t->constraints270 = {engine::AssetRef<Loc::Constraints::Constraint>(c270)};
    }
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<VariantProbe>();
    probe->tileSet = engine::AssetRef<Loc::TileSet>(MakeSet({four, two, none}));
    const auto& variants = probe->Make();
    struct Expected {
        const char* name;
        float weight;
        float turn;
        std::vector<std::string> constraints;
    };
    // A tile's weight is shared out among its variants, so turning does not make it more likely:
    // 0.8 becomes four times 0.2 or twice 0.4. Constraints for all turns come first, then those of
    // the variant's own turn. A tile that does not turn ignores constraints0 and keeps only "All".
    const Expected expected[] = {
        {"Four", 0.2f, 0, {"All", "C0"}},     {"Four-90", 0.2f, 90, {"All", "C90"}},
        {"Four-180", 0.2f, 180, {"All", "C180"}}, {"Four-270", 0.2f, 270, {"All", "C270"}},
        {"Two", 0.4f, 0, {"All", "C0"}},      {"Two-90", 0.4f, 90, {"All", "C90"}},
        {"None", 0.8f, 0, {"All"}},
    };
    ASSERT_EQ(variants.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        const VoxelTileData& v = *variants[i];
        EXPECT_EQ(v.GetName(), expected[i].name);
        EXPECT_FLOAT_EQ(v.weight, expected[i].weight) << expected[i].name;
        EXPECT_EQ(v.rotation.y, expected[i].turn) << expected[i].name;
        std::vector<std::string> names;
        for (const auto& ref : v.constraints) names.push_back(ref->GetName());
        EXPECT_EQ(names, expected[i].constraints) << expected[i].name;
        // Names without a turn contain no '-', so find returns npos and substr keeps the whole
        // name.
        EXPECT_EQ(v.TileName(), std::string(expected[i].name).substr(0, std::string(expected[i].name).find('-')));
    }
    EXPECT_NE(variants[0].get(), four.get()) << "variants are copies";
    EXPECT_EQ(variants[0]->constraints[0].Get(), c.get()) << "sharing the constraint objects";
    EXPECT_EQ(four->constraints.size(), 1u) << "the authored tile data is never changed";
    EXPECT_EQ(four->weight, 0.8f);
}

TEST_F(LocationGeneratorWfcTest, ABadTurnSettingFailsTheGeneration) {
    auto odd = UniformTile("Odd", 1);
    // 7 is none of the named turn settings. The cast is the way to get such a value into the enum
    // from code.
    odd->rotations = static_cast<VoxelTileRotations>(7);
    auto* generator = MakeGenerator(MakeSet({odd}), {2, 2, 2});
    engine::Task<void> task = generator->Generate();
    // Generate runs up to its first frame wait within the call, so an early failure is already
    // stored in the task here. The exception reaches the caller through GetResult, not through
    // Generate.
    ASSERT_TRUE(task.IsDone());
    EXPECT_THROW(std::move(task).GetResult(), engine::ArgumentOutOfRange);
}

TEST_F(LocationGeneratorWfcTest, WithoutATileSetItLogsAndKeepsTheOldTiles) {
    auto* generator = MakeGenerator(MakeSet({UniformTile("Solo", 1)}), {2, 1, 2});
    generator->GenerateNow();
    ASSERT_EQ(generator->Tiles().size(), 4u);
    generator->tileSet = {};
    engine_test::LogCapture log;
    engine::Task<void> task = generator->Generate();
    ASSERT_TRUE(task.IsDone());
    std::move(task).GetResult();
    EXPECT_EQ(log.OfType(engine::LogType::Error), std::vector<std::string>{"No tile set selected"});
    // Let a frame pass before counting, so that tiles marked for destruction would be gone by
    // then.
    Frame();
    EXPECT_EQ(StandingChildren(generator->gameObject()), 4);
}

TEST_F(LocationGeneratorWfcTest, ASingleTileFillsEveryCellOneFramePerCellWithoutDraws) {
    const glm::ivec3 size{3, 2, 4};
    auto* generator = MakeGenerator(MakeSet({UniformTile("Solo", 1)}), size);
    // Comparing the whole random state before and after detects even a single draw, which the
    // resulting tiles would not show.
    const engine::Random::State before = engine::Random::GetState();
    engine::Task<void> task = generator->Generate();
    EXPECT_NE(generator->Grid(), nullptr);
    const int frames = RunUntilDone(task);
    std::move(task).GetResult();
    // 3 x 2 x 4 makes 24 cells. Each has one candidate, so there is nothing to choose, yet each is
    // still popped once to tell its neighbours, and the default budget waits a frame after each
    // pop.
    EXPECT_EQ(frames, 24) << "every cell starts decided and is propagated once";
    EXPECT_EQ(generator->LastGeneration()->popCount, 24);
    EXPECT_TRUE(engine::Random::GetState() == before) << "the collapse loop never ran";
    EXPECT_EQ(generator->Tiles().size(), 24u);
}

TEST_F(LocationGeneratorWfcTest, AnEmptySetPlacesNothing) {
    auto* generator = MakeGenerator(MakeSet({}), {3, 3, 3});
    generator->GenerateNow();
    EXPECT_TRUE(generator->Tiles().empty());
    EXPECT_EQ(generator->LastGeneration()->holeCount, 27);
    // A cell with no candidates counts as a hole and is never popped, so no propagation happens at
    // all.
    EXPECT_EQ(generator->LastGeneration()->popCount, 0);
}

TEST_F(LocationGeneratorWfcTest, ZeroWeightsLeaveTheGridFullOfHoles) {
    const std::vector<int> a{1, 1, 1, 1}, t{3, 3, 3, 3};
    // Two tiles are needed to reach the weighted choice, since a lone candidate is decided from
    // the start. Their faces all fit, so the 18 holes come from the zero weights and not from a
    // conflict.
    auto* generator = MakeGenerator(
        MakeSet({MakeTile("Z0", {a, a, a, a, t, t}, 0.0f), MakeTile("Z1", {a, a, a, a, t, t}, 0.0f)}), {3, 2, 3});
    generator->GenerateNow();
    EXPECT_EQ(generator->LastGeneration()->holeCount, 18);
    EXPECT_TRUE(generator->Tiles().empty());
}

TEST_F(LocationGeneratorWfcTest, TilesStandAtCellCentresInWalkOrderNamedAndScaled) {
    const glm::vec3 origin{10.0f, 2.0f, -4.0f};
    const glm::ivec3 size{3, 2, 2};
    auto stone = UniformTile("Stone", 1, 0.5f, VoxelTileRotations::Two);
    auto set = MakeSet({stone}, 1.5f, 2.0f);
    auto* generator = MakeGenerator(set, size, origin);
    generator->GenerateNow();
    EXPECT_EQ(generator->Grid(), nullptr) << "the grid is released once the tiles stand";
    const auto& tiles = generator->Tiles();
    ASSERT_EQ(tiles.size(), 12u);
    // The cell size is the tile size times the scale, 1.5 x 2. With the origin at (10, 2, -4), the
    // first centre is (7, 0.5, -5.5), and cell (2, 1, 0) lies at (13, 3.5, -5.5).
    const float d = 3.0f;
    int i = 0;
    for (int y = 0; y < size.y; ++y)
        for (int z = 0; z < size.z; ++z)
            for (int x = 0; x < size.x; ++x, ++i) {
                // Tiles and cells share the index only because this grid has no holes; the count
                // of 12 above makes sure of that.
                VoxelTile* tile = tiles[static_cast<std::size_t>(i)].Get();
                ASSERT_NE(tile, nullptr);
                const glm::vec3 centre = origin - d * glm::vec3(size) / 2.0f + d / 2.0f + d * glm::vec3(x, y, z);
                EXPECT_LT(glm::length(tile->transform()->Position() - centre), 1e-4f) << i;
                EXPECT_EQ(tile->gameObject()->GetName(), "Stone");
                EXPECT_EQ(tile->transform()->LocalScale(), glm::vec3(2.0f));
                EXPECT_EQ(tile->transform()->Parent(), generator->transform());
                const std::string& variant = generator->LastGeneration()->cells[static_cast<std::size_t>(i)];
                // The object is called "Stone" whichever way it faces. The turn has to be read
                // from the variant name in the snapshot and compared with the object's rotation.
                const float turn = variant == "Stone-90" ? 90.0f : 0.0f;
                EXPECT_LT(engine::Quaternion::Angle(tile->transform()->Rotation(), engine::Quaternion::Euler(0, turn, 0)), 0.01f);
            }
    EXPECT_EQ(generator->CellCenter({0, 0, 0}), origin - d * glm::vec3(size) / 2.0f + d / 2.0f);
}

TEST_F(LocationGeneratorWfcTest, HandPlacedTilesFixTheirCellsOrAreReported) {
    auto ground = UniformTile("Ground", 1, 0.5f, VoxelTileRotations::Four);
    auto air = UniformTile("Air", 1, 0.5f);
    auto* generator = MakeGenerator(MakeSet({air, ground}), {4, 2, 4});
    engine::GameObject* container = engine::GameObject::Create("Placed");
    // An inactive container does not hide its tiles from the generator; what counts is the active
    // flag of each tile itself.
    container->SetActive(false);
    generator->initialTilesContainer = container->transform();
    // The object's name selects the template and its turn about y selects the variant, so both
    // must match for the tile to fix a cell.
    auto place = [container](const std::string& name, glm::vec3 position, float turn) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<VoxelTile>();
        go->transform()->SetParent(container->transform());
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles({0.0f, turn, 0.0f});
        return go;
    };
    // Cell centres are at -1.5, -0.5, 0.5, 1.5 on x and z, and -0.5, 0.5 on y.
    place("Ground", {-1.5f, -0.5f, -1.5f}, 90.0f);                // cell (0, 0, 0), the -90 variant
    // The distance from the first centre is cut down to a whole cell, not rounded. On y, 0.499 +
    // 0.5 gives 0.999 and so cell 0, although the centre of cell 1 is only 0.001 away. On x, 0.5 +
    // 1.5 gives 2, and on z, 1.5 + 1.5 gives 3.
    place("Ground", {0.5f, 0.5f - 0.001f, 1.5f}, 180.0f);         // just below a centre: cell (2, 0, 3)
    place("Ground", {1.5f, -0.5f, 1.5f}, 45.0f);                  // no variant turned by 45
    place("Gravel", {1.5f, 0.5f, -1.5f}, 0.0f);                   // no template of that name
    place("Ground", {9.5f, 0.5f, 0.5f}, 0.0f);                    // outside the grid
    engine::GameObject* hidden = place("Air", {-0.5f, 0.5f, -0.5f}, 0.0f);
    hidden->SetActive(false);                                     // inactive tiles are not read
    engine_test::LogCapture log;
    generator->GenerateNow();
    // The messages follow the order of placement: the 45 degree turn, the unknown name, the
    // position outside. None of them stops the generation.
    EXPECT_EQ(log.OfType(engine::LogType::Log),
              (std::vector<std::string>{"Failed existing tile: Ground", "Failed existing tile: Gravel",
                                        "Failed existing tile: Ground"}));
    // Six tiles were placed and only the hidden one is left out, so the three that failed are
    // still listed.
    EXPECT_EQ(generator->InitialTiles().size(), 5u);
    EXPECT_FALSE(container->activeSelf()) << "the hand-placed tiles make way for the generated ones";
    const Loc::LocationSnapshot& s = *generator->LastGeneration();
    EXPECT_EQ(s.At({0, 0, 0}), "Ground-90");
    EXPECT_EQ(s.At({2, 0, 3}), "Ground-180");
}

TEST_F(LocationGeneratorWfcTest, CellsPerFrameChangesOnlyTheNumberOfFrames) {
    SyntheticSet s = MakeSyntheticSet(3);
    const glm::ivec3 size{5, 3, 5};
    struct Run {
        Loc::LocationSnapshot snapshot;
        engine::Random::State state;
        int frames = 0;
    };
    // Each run gets a new generator and the same seed, so the budget is the only difference. The
    // results are copied out before the generator is destroyed, and destroying it at once keeps
    // its tiles out of the next run.
    auto run = [&](int cellsPerFrame) {
        auto* generator = MakeGenerator(s.set, size);
        generator->cellsPerFrame = cellsPerFrame;
        engine::Random::InitState(99);
        engine::Task<void> task = generator->Generate();
        Run r;
        r.frames = RunUntilDone(task);
        std::move(task).GetResult();
        r.snapshot = *generator->LastGeneration();
        r.state = engine::Random::GetState();
        engine::Object::DestroyImmediate(generator->gameObject());
        return r;
    };
    // A budget of 0 acts like 1 and serves as the reference for the others.
    const Run perPop = run(0);
    ASSERT_GT(perPop.snapshot.popCount, 20) << "the case needs waves that span several frames";
    EXPECT_EQ(perPop.frames, perPop.snapshot.popCount) << "one frame wait after every popped cell";
    // The count runs on across waves: a wait after every n-th popped cell of the generation.
    for (const int n : {1, 2, 7, 1000000}) {
        const Run r = run(n);
        // Integer division is intended, as pops left over at the end cause no further wait: 25
        // pops at 7 per frame would give 3 waits. A budget of 1000000 should finish without
        // waiting.
        EXPECT_EQ(r.frames, perPop.snapshot.popCount / n) << n << " cells per frame";
        EXPECT_EQ(r.snapshot.cells, perPop.snapshot.cells) << n << " cells per frame";
        EXPECT_EQ(r.snapshot.popCount, perPop.snapshot.popCount);
        // Equal random states show that both runs made the same draws, which equal cells alone
        // would not prove.
        EXPECT_TRUE(r.state == perPop.state);
        EXPECT_EQ(run(n).frames, r.frames) << "the same seed takes the same frames again";
    }
    // GenerateNow gives the same result too.
    auto* generator = MakeGenerator(s.set, size);
    engine::Random::InitState(99);
    generator->GenerateNow();
    EXPECT_EQ(generator->LastGeneration()->cells, perPop.snapshot.cells);
}

TEST_F(LocationGeneratorWfcTest, ASecondGenerateCancelsTheFirstAndOneSetOfTilesStands) {
    SyntheticSet s = MakeSyntheticSet(3);
    auto* generator = MakeGenerator(s.set, {4, 2, 4});
    engine::Task<void> first = generator->Generate();
    // Three frames cover only a few pops at the default budget, so the first generation is still
    // under way when the second begins.
    Frame(3);
    ASSERT_FALSE(first.IsDone());
    // Starting again only asks the first run to stop. It notices when it next resumes, so one more
    // frame has to pass before its task is done.
    engine::Task<void> second = generator->Generate();
    Frame();
    ASSERT_TRUE(first.IsDone()) << "the first ends at its next frame wait";
    EXPECT_THROW(std::move(first).GetResult(), engine::OperationCanceled);
    RunUntilDone(second);
    std::move(second).GetResult();
    Frame();
    EXPECT_EQ(StandingChildren(generator->gameObject()), static_cast<int>(generator->Tiles().size()));
    // The grid has 4 x 2 x 4 = 32 cells, and each holds a tile or counts as a hole. Tiles left
    // over from the cancelled run would break this sum or the count of children above.
    EXPECT_EQ(static_cast<int>(generator->Tiles().size()), 32 - generator->LastGeneration()->holeCount);

    // Generating again, at once, replaces the tiles.
    generator->GenerateNow();
    // Both calls finish within one frame, so the second has to clear away tiles that were placed
    // just before it.
    generator->GenerateNow();
    Frame();
    EXPECT_EQ(StandingChildren(generator->gameObject()), static_cast<int>(generator->Tiles().size()));
}

TEST_F(LocationGeneratorWfcTest, CancelAndDestroyEndARunningGenerationWithoutTiles) {
    SyntheticSet s = MakeSyntheticSet(4);
    auto* generator = MakeGenerator(s.set, {4, 2, 4});
    engine::Task<void> task = generator->Generate();
    Frame(2);
    // Cancel is a request too. The task ends with OperationCanceled in the next frame, before it
    // has placed tiles or stored a snapshot.
    generator->Cancel();
    Frame();
    ASSERT_TRUE(task.IsDone());
    EXPECT_THROW(std::move(task).GetResult(), engine::OperationCanceled);
    EXPECT_TRUE(generator->Tiles().empty());
    EXPECT_NE(generator->Grid(), nullptr) << "a cancelled generation keeps its grid until the next one";
    EXPECT_FALSE(generator->LastGeneration().has_value());

    engine::Task<void> again = generator->Generate();
    Frame(2);
    // Destroying the owner has to end the task as well; otherwise it would resume and work on an
    // object that is gone.
    engine::Object::Destroy(generator->gameObject());
    Frame(2);
    ASSERT_TRUE(again.IsDone());
    EXPECT_THROW(std::move(again).GetResult(), engine::OperationCanceled);
}

TEST_F(LocationGeneratorWfcTest, AnErrorInAConstraintFailsTheGeneration) {
    auto tile = UniformTile("Stone", 1);
    auto boom = std::make_shared<Exploding>();
    // Initial constraints are checked before the first frame wait, so the exception is in the task
    // as soon as Generate returns.
    tile->constraints.emplace_back(boom);
    auto* generator = MakeGenerator(MakeSet({tile, UniformTile("Air", 0)}), {2, 2, 2});
    engine::Task<void> task = generator->Generate();
    ASSERT_TRUE(task.IsDone());
    EXPECT_THROW(std::move(task).GetResult(), engine::InvalidOperation);
}

TEST_F(LocationGeneratorWfcTest, TheSameSeedGivesTheSameLevel) {
    SyntheticSet s = MakeSyntheticSet(8, {.tileCount = 6});
    auto* generator = MakeGenerator(s.set, {6, 3, 6});
    std::vector<std::uint64_t> hashes;
    // One generator serves all three runs, so the equal hashes also show that an earlier level
    // leaves nothing behind that affects the next. Seed 6 guards against a generator that ignores
    // the seed.
    for (std::uint64_t seed : {5u, 5u, 6u}) {
        engine::Random::InitState(seed);
        generator->GenerateNow();
        hashes.push_back(generator->LastGeneration()->Hash());
    }
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_NE(hashes[0], hashes[2]);
}

TEST_F(LocationGeneratorWfcTest, TheFirstCollapseIsUniformThenTheFewestCandidatesWin) {
    const std::vector<int> a{1, 1, 1, 1}, b{2, 2, 2, 2}, t{3, 3, 3, 3};
    auto set = MakeSet({MakeTile("A", {a, a, a, a, t, t}), MakeTile("B", {b, b, b, b, t, t}),
                        MakeTile("C", {a, a, a, a, t, t})});
    // The solver is used directly here, without a component or frames, so its choice can be
    // examined between steps.
    const auto variants = Loc::LocationGeneratorWfc::MakeVariants(*set);
    Loc::WfcSolver solver({4, 2, 3}, variants);
    solver.FillUnassigned();
    solver.ApplyInitialConstraints();
    engine::Random::InitState(17);
    // The grid has 4 x 2 x 3 = 24 cells with three candidates each. Repeating the draw from the
    // same seed predicts which one the solver picks, provided that it draws exactly once over the
    // cell count.
    const int expected = engine::Random::Range(0, 24);
    engine::Random::InitState(17);
    EXPECT_EQ(solver.GetMinEntropyPosition(), solver.CellAt(expected));
    // A planted A narrows its layer to {A, C} (the layer below keeps all three): the first of
    // those cells in walk order wins, without a draw.
    Loc::WfcSolver narrowed({4, 2, 3}, variants);
    // The planted cell must be set before FillUnassigned, which gives the full list to the cells
    // that are still empty. Propagate then has to start from that cell, or its neighbours would
    // keep B.
    narrowed.SetCellToVariant({3, 1, 2}, 0);
    narrowed.FillUnassigned();
    narrowed.ApplyInitialConstraints();
    narrowed.Propagate({3, 1, 2});
    const engine::Random::State state = engine::Random::GetState();
    // A and C share their side faces and B does not, so the planted layer drops to two candidates
    // per cell. All top and bottom faces match, so the layer below keeps three. The first cell
    // with two in walk order is (0, 1, 0).
    EXPECT_EQ(narrowed.GetMinEntropyPosition(), glm::ivec3(0, 1, 0));
    EXPECT_TRUE(engine::Random::GetState() == state);
    EXPECT_EQ(narrowed.CandidateCount({0, 1, 0}), 2);
    // Removing B keeps the order of the others, so C moves from index 2 to index 1.
    EXPECT_EQ(narrowed.GetCandidate({0, 1, 0}, 1)->GetName(), "C");
    EXPECT_EQ(narrowed.CandidateCount({3, 0, 2}), 3);
    EXPECT_EQ(narrowed.Gizmo1(), glm::ivec3(3, 1, 2));
    EXPECT_TRUE(narrowed.Gizmo2().empty());
}
// The benchmarks' filled set (tests/fixtures/Locations/Filled) measures a full grid only while it
// really fills one: every seed decides all 1,000 cells.
TEST_F(LocationGeneratorWfcTest, TheFilledFixtureSetFillsATenCubeWithoutHoles) {
    engine::ContentLoader::ClearCaches();
    engine::Content::SetRoot(std::string(VOLTRIK_TEST_FIXTURES) + "/Locations/Filled");
    auto set = engine::ContentLoader::LoadAsset<Loc::TileSet>("tilesets/Filled.json");
    // Pins the number of candidates each cell starts with, since a smaller set would make the
    // benchmarks measure less work.
    ASSERT_EQ(Loc::LocationGeneratorWfc::MakeVariants(*set).size(), 64u);
    auto* generator = MakeGenerator(set, {10, 10, 10});
    // One generator is reused for the ten seeds, so each run must also replace the thousand tiles
    // of the one before.
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        engine::Random::InitState(seed);
        generator->GenerateNow();
        EXPECT_EQ(generator->LastGeneration()->holeCount, 0) << "seed " << seed;
        EXPECT_EQ(generator->Tiles().size(), 1000u) << "seed " << seed;
    }
}

}  // namespace
}  // namespace VoltrikTest
