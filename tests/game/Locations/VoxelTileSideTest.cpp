// Face grids: construction, the cached mirror image, copying, and the diagnostic dump.
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "Voltrik/Locations/VoxelTileSide.h"

namespace VoltrikTest {
namespace {

using Voltrik::Locations::VoxelTileSide;

TEST(VoxelTileSideTest, ANewGridHoldsZerosAndNoMirror) {
    VoxelTileSide side(3);
    EXPECT_EQ(side.size, 3);
    EXPECT_EQ(side.data, std::vector<int>(9, 0));
    EXPECT_FALSE(side.HasMirroredCache());
}

TEST(VoxelTileSideTest, MirroredReversesEachLayerOnceAndKeepsTheSameGrid) {
    VoxelTileSide side(3);
    side.data = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<int>& mirrored = side.Mirrored();
    EXPECT_EQ(mirrored, (std::vector<int>{3, 2, 1, 6, 5, 4, 9, 8, 7}));
    EXPECT_EQ(&side.Mirrored(), &mirrored) << "the second call returns the cached grid itself";
    // The cache is never refreshed, and copies do not take it.
    side.data[0] = 100;
    // Mirroring turned the first row {1, 2, 3} into {3, 2, 1}, so index 2 of the mirror came from
    // data[0]. It still reads 1 although data[0] is now 100.
    EXPECT_EQ(side.Mirrored()[2], 1);
    const VoxelTileSide copy = side;
    EXPECT_FALSE(copy.HasMirroredCache());
    // The copy builds its own mirror from the data as it stands now, so the new 100 shows up at
    // index 2.
    EXPECT_EQ(copy.Mirrored()[2], 100);
}

TEST(VoxelTileSideTest, CopyToFillsFromTheStartAndRefusesAShortTarget) {
    VoxelTileSide small(2);
    small.data = {1, 2, 3, 4};
    VoxelTileSide large(3);
    small.CopyTo(large);
    // The copy is flat, not row by row: the small grid's second row {3, 4} lands at indexes 2 and
    // 3, across the row boundary of the 3-wide target.
    EXPECT_EQ(large.data, (std::vector<int>{1, 2, 3, 4, 0, 0, 0, 0, 0}));
    VoxelTileSide tiny(1);
    EXPECT_THROW(small.CopyTo(tiny), engine::ArgumentOutOfRange);
}

TEST(VoxelTileSideTest, LogWritesTheTopLayerFirstWithPaddedEntries) {
    VoxelTileSide side(2);
    side.data = {1, 2, 30, 456};
    EXPECT_EQ(side.Log(), "\n[030] [456] \n[001] [002] \n");
    EXPECT_EQ(VoxelTileSide(0).Log(), "\n");
    side.data = {-5, 1000, 0, 7};
    // Padding gives at least three digits after the sign, and longer numbers are not cut.
    EXPECT_EQ(side.Log(), "\n[000] [007] \n[-005] [1000] \n");
}

}  // namespace
}  // namespace VoltrikTest
