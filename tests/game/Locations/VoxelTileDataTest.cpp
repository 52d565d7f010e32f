// Tile data: the turn tables, side comparison with and without mirroring, deep copies, missing
// faces and bad sides, and loading tile data, tile sets and constraints from content files.
#include <string>

#include "engine/core/Content.h"
#include "game/Locations/LocationTestSupport.h"

namespace VoltrikTest {
namespace {

// Every face distinct and asymmetric, so that any misplaced grid shows.
std::shared_ptr<VoxelTileData> Distinct() {
    std::vector<std::vector<int>> faces;
    for (int f = 0; f < 6; ++f) {
        std::vector<int> g(9);
        // Back holds 10 to 18, right 20 to 28, and so on to bottom with 60 to 68, so a number
        // tells both its face and its cell.
        for (int i = 0; i < 9; ++i) g[static_cast<std::size_t>(i)] = (f + 1) * 10 + i;
        faces.push_back(g);
    }
    return MakeTile("Distinct", faces);
}

// Same face order as MakeTile takes. All six faces must be present, as each is dereferenced.
std::vector<std::vector<int>> Grids(const VoxelTileData& t) {
    return {t.back->data, t.right->data, t.front->data, t.left->data, t.top->data, t.bottom->data};
}

// Each turn is checked against a written table: which old face stands in each vertical place, and
// where each cell of top and bottom goes.
TEST(VoxelTileDataTest, TurnsMoveTheVerticalFacesAndRearrangeTopAndBottom) {
    const auto original = Distinct();
    const auto g = Grids(*original);
    // Top and bottom: old cell (layer a, position c) of a 3 x 3 grid moves as the tables say.
    auto moved = [](const std::vector<int>& old, auto to) {
        std::vector<int> out(9);
        for (int a = 0; a < 3; ++a)
            for (int c = 0; c < 3; ++c) {
                auto [layer, position] = to(a, c);
                // For Rotate90, old (0, 0) goes to (2, 0), so entry 0 lands at index 6, and old
                // (0, 1) goes to (1, 0), so entry 1 lands at index 3.
                out[static_cast<std::size_t>(layer * 3 + position)] = old[static_cast<std::size_t>(a * 3 + c)];
            }
        return out;
    };
    struct Case {
        const char* name;
        void (VoxelTileData::*turn)();
        int back, right, front, left;  // index of the old face now in each place
        // A plain function pointer; the table's lambdas capture nothing, so they convert to it.
        std::pair<int, int> (*to)(int, int);
        float y;
    };
    // Reading the first row: after Rotate90 the back shows the old right face, right the old
    // front, front the old left and left the old back.
    const Case cases[] = {
        {"Rotate90", &VoxelTileData::Rotate90, 1, 2, 3, 0, [](int a, int c) { return std::pair(2 - c, a); }, 90.0f},
        {"Rotate180", &VoxelTileData::Rotate180, 2, 3, 0, 1, [](int a, int c) { return std::pair(2 - a, 2 - c); }, 180.0f},
        {"Rotate270", &VoxelTileData::Rotate270, 3, 0, 1, 2, [](int a, int c) { return std::pair(c, 2 - a); }, 270.0f},
    };
    for (const Case& c : cases) {
        auto t = original->Clone();
        // Non-zero x and z would reveal a turn that overwrites the whole rotation.
        t->rotation = {5.0f, 0.0f, 7.0f};
        ((*t).*c.turn)();
        const auto now = Grids(*t);
        EXPECT_EQ(now[0], g[static_cast<std::size_t>(c.back)]) << c.name;
        EXPECT_EQ(now[1], g[static_cast<std::size_t>(c.right)]) << c.name;
        EXPECT_EQ(now[2], g[static_cast<std::size_t>(c.front)]) << c.name;
        EXPECT_EQ(now[3], g[static_cast<std::size_t>(c.left)]) << c.name;
        EXPECT_EQ(now[4], moved(g[4], c.to)) << c.name;
        EXPECT_EQ(now[5], moved(g[5], c.to)) << c.name;
        EXPECT_EQ(t->rotation, glm::vec3(5.0f, c.y, 7.0f)) << c.name << ": only y is written";
    }
    EXPECT_EQ(Grids(*original), g) << "turning copies leaves the original alone";
}

// Faces compose like real turns, while the y angle does not add up, since every turn writes its
// own fixed value.
TEST(VoxelTileDataTest, TurnsComposeLikeQuarterTurns) {
    const auto original = Distinct();
    auto four = original->Clone();
    for (int i = 0; i < 4; ++i) four->Rotate90();
    EXPECT_EQ(Grids(*four), Grids(*original));
    // Four turns of 90 still leave 90 here, not 360 or 0.
    EXPECT_EQ(four->rotation.y, 90.0f);

    auto there = original->Clone();
    there->Rotate90();
    there->Rotate270();
    EXPECT_EQ(Grids(*there), Grids(*original));

    auto twice = original->Clone();
    twice->Rotate90();
    twice->Rotate90();
    auto half = original->Clone();
    half->Rotate180();
    // Only the grids are compared: the y angles differ, 90 after two quarter turns and 180 after
    // the half turn.
    EXPECT_EQ(Grids(*twice), Grids(*half));
}

TEST(VoxelTileDataTest, TurnedFacesAreFreshGridsWithoutMirrors) {
    auto t = Distinct();
    const VoxelTileSide* oldRight = &*t->right;
    (void)t->right->Mirrored();
    // The right face was mirrored just before, so its cache is filled when Rotate90 moves that
    // face to the back; a copied cache would show up in the checks below.
    t->Rotate90();
    EXPECT_NE(&*t->back, oldRight);
    EXPECT_FALSE(t->back->HasMirroredCache());
    // Mirroring the moved grid must give what mirroring the right face of an unturned tile gives.
    EXPECT_EQ(t->back->Mirrored(), Distinct()->right->Mirrored());
}

TEST(VoxelTileDataTest, CompareSideUsesTheFacingGridMirroredForVerticalFaces) {
    const std::vector<int> asym{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Each row of three is reversed and the rows keep their order: 1, 2, 3 becomes 3, 2, 1.
    const std::vector<int> mirror{3, 2, 1, 6, 5, 4, 9, 8, 7};
    const std::vector<int> other(9, 0);
    struct Case {
        Side side;
        int facing;  // the target's face index that is compared
        bool mirrored;
    };
    // Back (0) meets front (2), right (1) meets left (3), and top (4) meets bottom (5). Top and
    // bottom are compared entry by entry, without a mirror.
    const Case cases[] = {{Side::Back, 2, true}, {Side::Right, 3, true}, {Side::Front, 0, true},
                          {Side::Left, 1, true}, {Side::Top, 5, false},  {Side::Bottom, 4, false}};
    for (const Case& c : cases) {
        std::vector<std::vector<int>> mine(6, other), theirs(6, other);
        // The side's value doubles as the index into MakeTile's face list, so the enum must keep
        // the order back, right, front, left, top, bottom. The remaining faces are all 0, so
        // reading a wrong face gives a mismatch with the pattern.
        mine[static_cast<std::size_t>(c.side)] = asym;
        theirs[static_cast<std::size_t>(c.facing)] = c.mirrored ? mirror : asym;
        auto a = MakeTile("A", mine);
        auto b = MakeTile("B", theirs);
        EXPECT_TRUE(a->CompareSide(c.side, *b)) << SideName(c.side);
        // The same pair in the opposite orientation must fail, which shows that the mirror is
        // applied exactly where the table says.
        theirs[static_cast<std::size_t>(c.facing)] = c.mirrored ? asym : mirror;
        auto wrong = MakeTile("C", theirs);
        EXPECT_FALSE(a->CompareSide(c.side, *wrong)) << SideName(c.side) << " with the other orientation";
    }
}

TEST(VoxelTileDataTest, ATileMatchesItselfWhenItsFacesAgree) {
    // As rows, l is 1, 2 over 3, 4 and lm is 2, 1 over 4, 3, its mirror. The rows of s are 5, 5
    // and 6, 6, so s is its own mirror.
    const std::vector<int> l{1, 2, 3, 4}, lm{2, 1, 4, 3}, s{5, 5, 6, 6}, z(4, 0);
    // Right equals the mirror of left: it may stand right of itself.
    auto t = MakeTile("Self", {z, lm, z, l, z, z});
    EXPECT_TRUE(t->CompareSide(Side::Right, *t));
    // Here the right face is l and the facing left face is l too; mirrored, that is 2, 1, 4, 3,
    // which differs from 1, 2, 3, 4.
    EXPECT_FALSE(MakeTile("Same", {z, l, z, l, z, z})->CompareSide(Side::Right, *t)) << "right must mirror left";
    // Symmetric faces with right equal to left match across both.
    auto sym = MakeTile("Sym", {s, s, s, s, z, z});
    EXPECT_TRUE(sym->CompareSide(Side::Right, *sym));
    EXPECT_TRUE(sym->CompareSide(Side::Left, *sym));
    // Grids of different sizes never match; empty faces do.
    auto big = UniformTile("Big", 0);
    big->left = VoxelTileSide(3);
    EXPECT_FALSE(MakeTile("Z", {z, z, z, z, z, z})->CompareSide(Side::Right, *big));
    EXPECT_TRUE(UniformTile("E", 0)->CompareSide(Side::Front, *UniformTile("F", 0)));
}

TEST(VoxelTileDataTest, BadSidesAndMissingFacesFailWithClearErrors) {
    auto t = UniformTile("Stone", 1);
    // Caught by hand, not with EXPECT_THROW, because the message is checked as well: it has to
    // name the parameter and the value passed.
    try {
        (void)t->CompareSide(static_cast<Side>(9), *t);
        FAIL() << "expected ArgumentOutOfRange";
    } catch (const engine::ArgumentOutOfRange& e) {
        EXPECT_NE(std::string(e.what()).find("(Parameter 'side')"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Actual value was 9."), std::string::npos) << e.what();
    }
    auto holed = UniformTile("Holed", 1);
    holed->top.reset();
    EXPECT_FALSE(holed->HasAllSides());
    try {
        // A turn rebuilds all faces, so a single missing one stops it, and the error names both
        // the tile and the face.
        holed->Rotate90();
        FAIL() << "expected InvalidOperation";
    } catch (const engine::InvalidOperation& e) {
        EXPECT_NE(std::string(e.what()).find("Holed has no top face"), std::string::npos) << e.what();
    }
    // The bottom of one tile meets the top of the other, which is missing here. Comparing the top
    // reads the other tile's bottom, which is present, so the next call passes.
    EXPECT_THROW((void)t->CompareSide(Side::Bottom, *holed), engine::InvalidOperation);
    EXPECT_NO_THROW((void)t->CompareSide(Side::Top, *holed)) << "only the compared faces are read";
}

// Grids and constraint lists belong to the copy, while the template and the constraint objects in
// the lists are the same ones the original uses.
TEST(VoxelTileDataTest, CloneIsDeepButSharesTemplateAndConstraints) {
    auto t = UniformTile("Stone", 1, 0.3f, VoxelTileRotations::Two);
    auto range = Range("Low", {0, 0, 0}, {-1, 0, -1});
    t->constraints.emplace_back(range);
    t->constraints90.emplace_back(range);
    t->rotation = {0.0f, 90.0f, 0.0f};
    auto copy = t->Clone();
    EXPECT_EQ(copy->GetName(), "Stone");
    EXPECT_TRUE(copy->AssetPath().empty());
    EXPECT_EQ(copy->tile, t->tile);
    EXPECT_EQ(copy->weight, 0.3f);
    EXPECT_EQ(copy->rotations, VoxelTileRotations::Two);
    EXPECT_EQ(copy->rotation, t->rotation);
    EXPECT_NE(&*copy->back, &*t->back);
    EXPECT_EQ(copy->back->data, t->back->data);
    ASSERT_EQ(copy->constraints.size(), 1u);
    // Comparing addresses shows that the constraint itself was not cloned.
    EXPECT_EQ(copy->constraints[0].Get(), range.get());
    // Emptying the copy's list must leave the original's list alone, and the copy's own list for
    // 90 degrees as well.
    copy->constraints.clear();
    EXPECT_EQ(t->constraints.size(), 1u);
    EXPECT_EQ(copy->constraints90.size(), 1u);
}

class TileContentTest : public LocationTest {
protected:
    void SetUp() override {
        LocationTest::SetUp();
        // Assets are shared by path, so anything cached by an earlier test could be returned in
        // place of the files under this content root.
        engine::ContentLoader::ClearCaches();
        engine::Content::SetRoot(std::string(VOLTRIK_SOURCE_DIR) + "/tests/game/Locations/content");
    }
};

TEST_F(TileContentTest, TileDataTileSetsAndConstraintsLoadFromFiles) {
    auto flat = engine::ContentLoader::LoadAsset<VoxelTileData>("tiles/Flat.json");
    EXPECT_EQ(flat->GetName(), "Flat");
    EXPECT_EQ(flat->TileName(), "Flat");
    EXPECT_EQ(flat->weight, 0.8f);
    EXPECT_EQ(flat->rotations, VoxelTileRotations::Four);
    ASSERT_TRUE(flat->HasAllSides());
    EXPECT_EQ(flat->top->size, 2);
    EXPECT_EQ(flat->top->data, (std::vector<int>{3, 3, 4, 4}));
    // ASSERT where the next lines index or dereference: a wrong size or type ends the test there
    // instead of reading past the list or through null.
    ASSERT_EQ(flat->constraints.size(), 1u);
    auto* bottom = dynamic_cast<Loc::Constraints::AllowInRange*>(flat->constraints[0].Get());
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->GetName(), "Bottom");
    EXPECT_EQ(bottom->max, glm::ivec3(-1, 0, -1));
    ASSERT_EQ(flat->constraints90.size(), 1u);
    auto* column = dynamic_cast<Loc::Constraints::AllowInColumn*>(flat->constraints90[0].Get());
    ASSERT_NE(column, nullptr);
    EXPECT_TRUE(column->Allows("Air"));

    auto set = engine::ContentLoader::LoadAsset<Loc::TileSet>("tilesets/Small.json");
    EXPECT_EQ(set->tileScale, 2.0f);
    ASSERT_EQ(set->samples.size(), 2u);
    // Flat.json was loaded above, and the set's first sample must be that same object, not a
    // second copy read from the file.
    EXPECT_EQ(set->samples[0].Get(), flat.get()) << "tile data is shared by path";

    auto open = engine::ContentLoader::LoadAsset<VoxelTileData>("tiles/NoTop.json");
    EXPECT_FALSE(open->top.has_value()) << "an absent face stays absent";
    EXPECT_TRUE(open->bottom.has_value());
}

// The tile holds the constraint and the constraint holds the tile, so loading has to cope with a
// reference to an asset still being loaded, and freeing has to cope with the cycle.
TEST_F(TileContentTest, ATileWhoseColumnConstraintListsTheTileItselfLoads) {
    // Taken before loading, so that objects already alive in the scene do not affect the final
    // comparison.
    const std::size_t objectsBefore = engine::Object::LiveCount();
    {
        auto column = engine::ContentLoader::LoadAsset<VoxelTileData>("tiles/Column.json");
        ASSERT_EQ(column->constraints.size(), 1u);
        auto* only = dynamic_cast<Loc::Constraints::AllowInColumn*>(column->constraints[0].Get());
        ASSERT_NE(only, nullptr);
        ASSERT_EQ(only->GetAllowed().size(), 1u);
        EXPECT_EQ(only->GetAllowed()[0].Get(), column.get()) << "the constraint lists the very same tile";
        EXPECT_TRUE(only->Allows("Column"));
    }
    // The inner block has already dropped the test's own reference to the tile; held until here,
    // it would keep the tile alive and the count too high.
    engine::ContentLoader::ClearCaches();
    EXPECT_EQ(engine::Object::LiveCount(), objectsBefore) << "the tile and its constraint free each other";
}

TEST_F(TileContentTest, AFaceWithTheWrongNumberOfEntriesNamesFileAndField) {
    try {
        engine::ContentLoader::LoadAsset<VoxelTileData>("tiles/BadFace.json");
        FAIL() << "expected ContentError";
    } catch (const engine::ContentError& e) {
        // Looks for a part of the message only: the file and the field must be named, and the rest
        // of the wording is free to change.
        EXPECT_NE(std::string(e.what()).find("data/tiles/BadFace.json: field \"right\""), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace VoltrikTest
