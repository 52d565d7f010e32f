// Placement constraints: the range box with negative components, its three warnings, and the
// column rule matched by variant name.
#include <string>

#include "game/Locations/LocationTestSupport.h"

namespace VoltrikTest {
namespace {

// A grid that only has lengths, as the range check reads it.
class Lengths final : public Loc::LocationGrid {
public:
    explicit Lengths(glm::ivec3 size) : size_(size) {}
    int GetLength(int d) const override { return size_[d]; }
    int CandidateCount(glm::ivec3) const override { return 0; }
    const VoxelTileData* GetCandidate(glm::ivec3, int) const override { return nullptr; }

private:
    glm::ivec3 size_;
};

// How many cells of the grid the constraint allows, and whether it allows `probe`.
int Allowed(Loc::Constraints::AllowInRange& c, const Lengths& grid) {
    int n = 0;
    const glm::ivec3 s = grid.Size();
    for (int y = 0; y < s.y; ++y)
        for (int z = 0; z < s.z; ++z)
            for (int x = 0; x < s.x; ++x) n += c.Check(grid, {x, y, z}) ? 1 : 0;
    return n;
}

TEST(AllowInRangeTest, BoxesResolveNegativeComponentsFromTheEnd) {
    struct Case {
        const char* name;
        glm::ivec3 min, max;
        int allowed;  // cells of a 10 x 10 x 10 grid
    };
    const Case cases[] = {
        {"code defaults", {0, 0, 0}, {-1, -1, -1}, 1000},
        {"bottom layer", {0, 0, 0}, {-1, 0, -1}, 100},
        {"inner box", {1, 1, 1}, {-2, -2, -2}, 512},
        {"below -length stays negative", {-20, 0, 0}, {-1, -1, -1}, 1000},
        {"-length is the first cell", {-10, 0, 0}, {-10, -1, -1}, 100},
        {"beyond the grid stays", {8, 0, 0}, {15, -1, -1}, 200},
        {"one cell", {3, 4, 5}, {3, 4, 5}, 1},
    };
    const Lengths grid({10, 10, 10});
    engine_test::LogCapture log;
    for (const Case& c : cases) {
        auto range = Range(c.name, c.min, c.max);
        EXPECT_EQ(Allowed(*range, grid), c.allowed) << c.name;
    }
    EXPECT_TRUE(log.OfType(engine::LogType::Warning).empty());
    auto bottom = Range("Bottom", {0, 0, 0}, {-1, 0, -1});
    EXPECT_TRUE(bottom->Check(grid, {9, 0, 9}));
    EXPECT_FALSE(bottom->Check(grid, {0, 1, 0}));
}

TEST(AllowInRangeTest, ABadBoxWarnsOnEveryCheckAndAllowsEverything) {
    const Lengths grid({10, 10, 10});
    struct Case {
        glm::ivec3 min, max;
        std::string warning;
    };
    const Case cases[] = {
        {{5, 0, 0}, {3, -1, -1},
         "Wide Constraint Error: Min X cannot be greater than Max X. Min: (5, 0, 0); Max: (3, 9, 9)."},
        {{0, 4, 0}, {-1, 2, -1},
         "Wide Constraint Error: Min Y cannot be greater than Max Y. Min: (0, 4, 0); Max: (9, 2, 9)."},
        {{0, 0, -1}, {-1, -1, -3},
         "Wide Constraint Error: Min Z cannot be greater than Max Z. Min: (0, 0, 9); Max: (9, 9, 7)."},
        // X is tested first.
        {{5, 5, 5}, {1, 1, 1},
         "Wide Constraint Error: Min X cannot be greater than Max X. Min: (5, 5, 5); Max: (1, 1, 1)."},
    };
    for (const Case& c : cases) {
        auto range = Range("Wide", c.min, c.max);
        engine_test::LogCapture log;
        EXPECT_TRUE(range->Check(grid, {0, 0, 0}));
        EXPECT_TRUE(range->Check(grid, {9, 9, 9}));
        EXPECT_EQ(log.OfType(engine::LogType::Warning), (std::vector<std::string>{c.warning, c.warning}));
        EXPECT_FALSE(range->ResolvedBox(grid.Size()).has_value());
    }
}

TEST(AllowInColumnTest, OnlyTheOwnersColumnIsFilteredByName) {
    auto pillar = UniformTile("Pillar", 1);
    auto rock = UniformTile("Rock", 2);
    auto column = Column("PillarsOnly", {pillar});
    const glm::ivec3 start{4, 0, 4};
    // Beside the column anything goes.
    EXPECT_TRUE(column->Apply(*rock, {5, 0, 4}, start));
    EXPECT_TRUE(column->Apply(*rock, {4, 3, 5}, start));
    // Above or below: only names on the list; identity does not matter, a turned name never matches.
    EXPECT_TRUE(column->Apply(*pillar, {4, 1, 4}, start));
    EXPECT_TRUE(column->Apply(*UniformTile("Pillar", 9), {4, 7, 4}, start));
    EXPECT_FALSE(column->Apply(*rock, {4, 1, 4}, start));
    auto turned = pillar->Clone();
    turned->SetName("Pillar-90");
    EXPECT_FALSE(column->Apply(*turned, {4, 2, 4}, start));
    // Without entries nothing stands in the column.
    auto none = Column("Nothing", {});
    EXPECT_FALSE(none->Apply(*pillar, {4, 1, 4}, start));
    EXPECT_TRUE(none->Apply(*pillar, {3, 1, 4}, start));
}

}  // namespace
}  // namespace VoltrikTest
