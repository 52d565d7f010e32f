// The generator against the literal reference (ReferenceWfc): over many seeds and tile sets, the
// same cell by cell layout, the same number of popped cells, the same holes and the same random
// state afterwards. Covers constraints in the common and per-variant lists, hand-placed tiles,
// contradictions, zero weights, one-tile and empty sets, every turn setting and the planted start
// and exit tiles (also in one cell).
#include <string>
#include <vector>

#include "game/Locations/LocationTestSupport.h"
#include "game/Locations/ReferenceWfc.h"
#include "Voltrik/Locations/FaceTables.h"

namespace VoltrikTest {
namespace {

// What one run leaves behind, in the same shape for the reference and the generator. The random
// state is part of it because two runs can agree on every cell and still have drawn a different
// number of values, which would change whatever draws next.
struct Outcome {
    std::vector<std::string> cells;
    std::int64_t popCount = 0;
    int holeCount = 0;
    engine::Random::State state;
    glm::ivec3 startCell{0};
    glm::ivec3 exitCell{0};
};

// Joins the cells into one line, with a dot for an empty cell, so that a failed comparison prints
// two whole layouts that can be read side by side.
std::string Describe(const std::vector<std::string>& cells) {
    std::string s;
    for (const std::string& c : cells) s += (c.empty() ? "." : c) + " ";
    return s;
}

class WfcEquivalenceTest : public LocationTest {
protected:
    // Seeds the global random state, runs the reference and reads the state back straight after
    // the run. Nothing that draws may come between the run and GetState, or the final states could
    // no longer be compared.
    Outcome Reference(const ReferenceInput& input, std::uint64_t seed) {
        engine::Random::InitState(seed);
        ReferenceWfc reference(input);
        ReferenceResult r = reference.Run();
        return {r.cells, r.popCount, r.holeCount, engine::Random::GetState(), r.startCell, r.exitCell};
    }

    // Seeds just before generating, so whatever happened while the generator was created or set up
    // cannot shift its draws. The snapshot belongs to the generator, and its values are copied
    // into the Outcome so that they outlive it.
    Outcome Generated(Loc::LocationGeneratorWfc* generator, std::uint64_t seed) {
        engine::Random::InitState(seed);
        generator->GenerateNow();
        const Loc::LocationSnapshot& s = *generator->LastGeneration();
        return {s.cells, s.popCount, s.holeCount, engine::Random::GetState(), s.startCell, s.exitCell};
    }

    static void ExpectSame(const Outcome& expected, const Outcome& actual, const std::string& what) {
        EXPECT_EQ(Describe(actual.cells), Describe(expected.cells)) << what;
        EXPECT_EQ(actual.popCount, expected.popCount) << what;
        EXPECT_EQ(actual.holeCount, expected.holeCount) << what;
        EXPECT_TRUE(actual.state == expected.state) << what << ": the generations drew differently";
        EXPECT_EQ(actual.startCell, expected.startCell) << what;
        EXPECT_EQ(actual.exitCell, expected.exitCell) << what;
    }

    // One generation of each kind on a fresh generator, which is destroyed afterwards.
    void Compare(const std::shared_ptr<Loc::TileSet>& set, glm::ivec3 size, std::uint64_t seed, const std::string& what) {
        ReferenceInput input;
        input.size = size;
        // The input holds a raw pointer, so the caller's shared pointer has to keep the set alive
        // through the run.
        input.tileSet = set.get();
        const Outcome expected = Reference(input, seed);
        auto* generator = MakeGenerator(set, size);
        const Outcome actual = Generated(generator, seed);
        ExpectSame(expected, actual, what);
        engine::Object::DestroyImmediate(generator->gameObject());
    }

    // Same steps as Compare, with the level1 switch on for the reference and a Level1Generator on
    // the other side. Both get the same start and exit objects, the reference as raw pointers and
    // the generator as asset references.
    void CompareLevel1(const std::shared_ptr<Loc::TileSet>& set, glm::ivec3 size, std::uint64_t seed,
                       const std::shared_ptr<VoxelTileData>& start, const std::shared_ptr<VoxelTileData>& exit,
                       const std::string& what) {
        ReferenceInput input;
        input.size = size;
        input.tileSet = set.get();
        input.level1 = true;
        input.startTile = start.get();
        input.exitTile = exit.get();
        const Outcome expected = Reference(input, seed);
        auto* generator = MakeGenerator<Loc::Level1Generator>(set, size);
        generator->startTile = engine::AssetRef<VoxelTileData>(start);
        generator->exitTile = engine::AssetRef<VoxelTileData>(exit);
        const Outcome actual = Generated(generator, seed);
        ExpectSame(expected, actual, what);
        engine::Object::DestroyImmediate(generator->gameObject());
    }
};

TEST_F(WfcEquivalenceTest, SeededTileSetsWithConstraintsMatchTheReference) {
    const glm::ivec3 sizes[] = {{4, 3, 4}, {5, 3, 3}, {3, 4, 4}, {6, 2, 4}};
    for (std::uint32_t setSeed = 1; setSeed <= 20; ++setSeed) {
        SyntheticOptions options;
        // Gives 2 to 6 tiles: set 1 has 3 tiles, set 4 has 6 and set 5 drops back to 2.
        options.tileCount = 2 + static_cast<int>(setSeed % 5);
        SyntheticSet s = MakeSyntheticSet(setSeed, options);
        for (std::uint64_t seed = 1; seed <= 2; ++seed) {
            // The two seeds of a set use neighbouring entries of the size table, so each set is
            // tried on two grid shapes. Set 1 takes index 2, {3, 4, 4}, and then index 3, {6, 2,
            // 4}.
            const glm::ivec3 size = sizes[(setSeed + seed) % 4];
            // The factor keeps the run seeds apart: set numbers stop at 20, so no two pairs share
            // a seed. Set 1 with seed 1 runs on 7920, and with seed 2 on 15839.
            Compare(s.set, size, seed * 7919 + setSeed, "set " + std::to_string(setSeed) + " seed " + std::to_string(seed));
        }
        // Stops after the first set that differs, once both of its seeds have run, so that the
        // output is not flooded by later sets.
        if (HasFailure()) return;
    }
}

TEST_F(WfcEquivalenceTest, TheSweepSeesContradictionsAndFullFills) {
    // The comparison above is only worth something if the seeded sets both fill grids and break.
    int withHoles = 0;
    int complete = 0;
    for (std::uint32_t setSeed = 1; setSeed <= 24; ++setSeed) {
        SyntheticOptions options;
        options.tileCount = 2 + static_cast<int>(setSeed % 6);
        SyntheticSet s = MakeSyntheticSet(setSeed, options);
        auto* generator = MakeGenerator(s.set, {4, 3, 4});
        engine::Random::InitState(setSeed);
        generator->GenerateNow();
        (generator->LastGeneration()->holeCount > 0 ? withHoles : complete) += 1;
        engine::Object::DestroyImmediate(generator->gameObject());
    }
    // At least three of the 24 runs must end with holes and at least three without. If a change to
    // the synthetic sets trips this, the sets need retuning, since the solver itself is not
    // compared here.
    EXPECT_GT(withHoles, 2);
    EXPECT_GT(complete, 2);
}

TEST_F(WfcEquivalenceTest, LargerGridsAndManyVariantsMatchTheReference) {
    for (std::uint32_t setSeed : {101u, 102u}) {
        SyntheticOptions options;
        options.tileCount = 8;
        SyntheticSet s = MakeSyntheticSet(setSeed, options);
        Compare(s.set, {7, 3, 7}, setSeed, "large set " + std::to_string(setSeed));
    }
}

TEST_F(WfcEquivalenceTest, BadBoxesWarnTheSameNumberOfTimes) {
    SyntheticOptions options;
    options.badBoxes = true;
    options.tileCount = 4;
    for (std::uint32_t setSeed : {5u, 6u, 7u}) {
        SyntheticSet s = MakeSyntheticSet(setSeed, options);
        auto bad = s.constraints[3];
        // The same constraint object goes into the common list of one tile and the 90 degree list
        // of another, so warnings from both kinds of list are counted.
        s.tiles[0]->constraints.emplace_back(bad);
        s.tiles[1]->constraints90.emplace_back(bad);
        ReferenceInput input;
        input.size = {4, 3, 4};
        input.tileSet = s.set.get();
        engine_test::LogCapture referenceLog;
        const Outcome expected = Reference(input, setSeed);
        // The warnings are copied out before the generator is created, so nothing the generator
        // logs can end up in the reference list.
        const std::vector<std::string> referenceWarnings = referenceLog.OfType(engine::LogType::Warning);
        auto* generator = MakeGenerator(s.set, input.size);
        engine_test::LogCapture log;
        const Outcome actual = Generated(generator, setSeed);
        ExpectSame(expected, actual, "bad boxes, set " + std::to_string(setSeed));
        // Without this check two silent runs would count as equal and the test would prove
        // nothing.
        EXPECT_FALSE(referenceWarnings.empty());
        // Compares whole lists, so the text and the order of the warnings must agree as well as
        // their number.
        EXPECT_EQ(log.OfType(engine::LogType::Warning), referenceWarnings);
        engine::Object::DestroyImmediate(generator->gameObject());
    }
}

TEST_F(WfcEquivalenceTest, TurnSettingsWeightsAndDegenerateSetsMatchTheReference) {
    // Each face is a 2 x 2 grid, stored row by row. Reversing the rows of a, {1, 2, 1, 2}, gives
    // b, {2, 1, 2, 1}, so these two are mirror images. The uniform faces f and u are their own
    // mirrors, while t would become {4, 3, 4, 3}, which no face here holds.
    const std::vector<int> a{1, 2, 1, 2}, b{2, 1, 2, 1}, f{1, 1, 1, 1}, t{3, 4, 3, 4}, u{3, 3, 3, 3};
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<VoxelTileData>> tiles;
    };
    const std::vector<Case> cases = {
        {"single tile", {UniformTile("Solo", 1)}},
        {"empty set", {}},
        {"all weights zero", {MakeTile("Z0", {a, b, a, f, t, t}, 0.0f), MakeTile("Z1", {f, f, f, f, u, u}, 0.0f)}},
        {"one zero weight", {MakeTile("W0", {a, b, a, f, t, t}, 0.0f), MakeTile("W1", {f, f, f, f, u, u}, 0.7f),
                             MakeTile("W2", {b, f, a, a, t, u}, 0.3f)}},
        {"none", {MakeTile("N0", {a, b, f, a, t, u}), MakeTile("N1", {b, a, f, f, u, t}), UniformTile("N2", 1)}},
        {"two", {MakeTile("R0", {a, b, f, a, t, u}, 0.8f, VoxelTileRotations::Two),
                 MakeTile("R1", {f, f, b, a, u, u}, 0.4f, VoxelTileRotations::Two)}},
        {"four", {MakeTile("F0", {a, b, f, a, t, u}, 0.8f, VoxelTileRotations::Four),
                  MakeTile("F1", {f, a, b, f, u, t}, 0.3f, VoxelTileRotations::Four), UniformTile("F2", 1, 0.2f)}},
    };
    for (const Case& c : cases) {
        auto set = MakeSet(c.tiles);
        for (std::uint64_t seed = 1; seed <= 4; ++seed)
            Compare(set, {4, 3, 5}, seed, std::string(c.name) + " seed " + std::to_string(seed));
    }
}

TEST_F(WfcEquivalenceTest, HandPlacedTilesMatchTheReference) {
    for (std::uint32_t setSeed : {11u, 12u, 13u, 14u}) {
        SyntheticSet s = MakeSyntheticSet(setSeed);
        const glm::ivec3 size{5, 3, 4};
        const glm::vec3 origin{2.0f, 0.0f, -1.0f};
        auto* generator = MakeGenerator(s.set, size, origin);
        engine::GameObject* container = engine::GameObject::Create("Placed");
        generator->initialTilesContainer = container->transform();
        // A separate generator picks the placements, so the engine's random state is not used for
        // the setup. Both runs look at the same placed objects, so whatever it picks is the same
        // for both.
        std::mt19937 rng(setSeed);
        // Tiles at cell centres (some nudged down into the cell below), some turned, some with a
        // name no template has, some outside the grid.
        std::vector<const VoxelTile*> placed;
        for (int i = 0; i < 6; ++i) {
            const auto& tile = s.tiles[rng() % s.tiles.size()];
            engine::GameObject* go = engine::GameObject::Create(i == 4 ? "Stranger" : tile->GetName());
            go->AddComponent<VoxelTile>();
            go->transform()->SetParent(container->transform());
            glm::vec3 cell(static_cast<float>(rng() % 5), static_cast<float>(rng() % 3), static_cast<float>(rng() % 4));
            // The grid is 5 cells wide, with x indexes 0 to 4, so 7 is beyond its far edge.
            if (i == 5) cell.x = 7.0f;
            // Goes from the grid's centre to its low corner, then half a cell in, then on by whole
            // cells. For x this is 2 - 2.5 + 0.5 + cell, so cell 0 is centred at 0 and cell 4 at
            // 4.
            glm::vec3 p = origin - glm::vec3(size) / 2.0f + 0.5f + cell;
            if (i == 2) p.y -= 0.01f;
            go->transform()->SetPosition(p);
            go->transform()->SetEulerAngles({0.0f, 90.0f * static_cast<float>(rng() % 4), 0.0f});
            placed.push_back(go->GetComponent<VoxelTile>());
        }
        ReferenceInput input;
        input.size = size;
        input.tileSet = s.set.get();
        input.origin = origin;
        // The reference receives the placed tiles as a list, in the order they were parented,
        // while the generator gets them through the container's transform.
        input.handPlaced = placed;
        const Outcome expected = Reference(input, setSeed);
        // Opened after the reference run, so only messages from the generator's run count towards
        // the lower bound checked below.
        engine_test::LogCapture log;
        const Outcome actual = Generated(generator, setSeed);
        ExpectSame(expected, actual, "hand-placed, set " + std::to_string(setSeed));
        EXPECT_GE(log.OfType(engine::LogType::Log).size(), 2u);
        engine::Object::DestroyImmediate(generator->gameObject());
        // The container was never parented to the generator, so destroying the generator's object
        // does not remove it.
        engine::Object::DestroyImmediate(container);
    }
}

TEST_F(WfcEquivalenceTest, PlantedStartAndExitMatchTheReference) {
    const std::vector<int> f{1, 1, 1, 1}, t{3, 3, 3, 3};
    for (std::uint32_t setSeed = 21; setSeed <= 28; ++setSeed) {
        SyntheticSet s = MakeSyntheticSet(setSeed);
        auto start = MakeTile("Start", {f, f, f, f, t, t}, 0.5f);
        auto exit = MakeTile("Exit", {f, f, f, f, t, t}, 0.5f);
        exit->constraints.emplace_back(Column("ExitColumn", {s.tiles[0]}));
        // Applies to sets 21, 24 and 27. Set 24 is also even, so it combines this constraint with
        // the small grid where start and exit share a cell.
        if (setSeed % 3 == 0) start->constraints.emplace_back(Range("StartHigh", {0, 1, 0}, {-1, -1, -1}));
        // 3 x 3 on the floor puts both in the middle cell: the exit replaces the start.
        const glm::ivec3 size = setSeed % 2 == 0 ? glm::ivec3(3, 3, 3) : glm::ivec3(5, 3, 6);
        CompareLevel1(s.set, size, setSeed, start, exit, "level 1, set " + std::to_string(setSeed));
    }
    // Only the planted tiles when the set is empty.
    auto empty = MakeSet({});
    auto start = UniformTile("Start", 1);
    // One object serves as both start and exit here, so the two roles must not depend on being
    // different tiles.
    CompareLevel1(empty, {4, 2, 4}, 3, start, start, "level 1, empty set");
}

// Solvers share face tables through a cache keyed by the faces: a generation after an edit of a
// face, or of the samples' order, must see the edited set, never the tables of the old one.
TEST_F(WfcEquivalenceTest, SharedFaceTablesFollowEditedTileSets) {
    SyntheticOptions options;
    options.constraints = false;
    for (std::uint32_t setSeed = 1; setSeed <= 12; ++setSeed) {
        options.tileCount = 3 + static_cast<int>(setSeed % 4);
        SyntheticSet s = MakeSyntheticSet(setSeed, options);
        const glm::ivec3 size(4, 3, 4);
        const std::string what = "set " + std::to_string(setSeed);
        Compare(s.set, size, setSeed, what);
        // Read after the first comparison, so the build for this set is already counted. The
        // counter is shared by the whole process, so only the difference between two readings
        // means anything.
        const std::int64_t builds = Loc::FaceTables::BuildCount();
        // The new seed changes the draws but not the faces, and the faces alone should decide
        // whether tables are reused.
        Compare(s.set, size, setSeed + 100, what + " again");
        EXPECT_EQ(Loc::FaceTables::BuildCount(), builds) << what << ": equal faces must reuse the tables";

        // A reference to the tile itself rather than a copy, so the edits below reach the set that
        // the following comparisons use.
        VoxelTileData& edited = *s.tiles[setSeed % s.tiles.size()];
        // Switches between two values so that the face really changes: one that already holds {2,
        // 2, 1, 1} becomes all ones. Writing a fixed value could leave the faces as they were and
        // test nothing.
        edited.right->data = edited.right->data == std::vector<int>{2, 2, 1, 1} ? std::vector<int>{1, 1, 1, 1}
                                                                               : std::vector<int>{2, 2, 1, 1};
        edited.top->data[0] = 4;
        Compare(s.set, size, setSeed, what + " with an edited face");
        // The faces stay the same and only their order changes, so tables matched without regard
        // to order would give wrong indexes here.
        std::swap(s.set->samples.front(), s.set->samples.back());
        Compare(s.set, size, setSeed, what + " reordered");
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace VoltrikTest
