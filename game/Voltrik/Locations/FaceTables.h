#pragma once
// FaceTables: which tile variants may stand next to which, per side, as bit sets over the
// variants. Built from the six face grids of a list of variants and nothing else, so two lists
// whose faces are equal entry for entry, in the same order, have the same tables.
//
// For(variants) returns shared, immutable tables and keeps the last few in a cache keyed by the
// faces themselves: a hit needs every face of every variant to equal the stored copy, so a tile
// set whose faces changed in any way (another sample, a turned sample, a rebaked or edited grid)
// can never be served stale tables. Vertical faces are compared through their mirror images as
// CompareSide does, with the same caveat: a grid must not change after it has been mirrored.
//
// Rows: on each side, the variants are grouped by their own face grid; a row is the set of
// variants allowed across that side of a tile with that grid. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Voltrik::Locations {

class VoxelTileData;

class FaceTables {
public:
    // The tables of `variants`, from the cache when it holds tables of the very same faces.
    // Every variant must be non-null and have all six faces (RequireSide throws otherwise).
    static std::shared_ptr<const FaceTables> For(const std::vector<std::shared_ptr<VoxelTileData>>& variants);
    // Drops every cached table (memory only; results never depend on the cache).
    static void ClearCache();
    // Tables built since the process started (cache misses), for tests and benchmarks.
    static std::int64_t BuildCount();

    ~FaceTables();
    FaceTables(const FaceTables&) = delete;
    FaceTables& operator=(const FaceTables&) = delete;

    int VariantCount() const { return variantCount_; }
    // 64-bit words of a set over the variants.
    int Words() const { return words_; }
    int RowCount(int side) const { return rowCount_[side]; }
    // The row of variant `t`'s own face on `side`.
    int RowOf(int side, int t) const { return rowOf_[side][static_cast<std::size_t>(t)]; }
    // The variants allowed across `side` of a tile whose face there gives row `r`.
    const std::uint64_t* Row(int side, int r) const { return rows_[side].data() + static_cast<std::size_t>(r) * words_; }
    // The variants whose own face on `side` gives row `r`.
    const std::uint64_t* Members(int side, int r) const {
        return members_[side].data() + static_cast<std::size_t>(r) * words_;
    }
    // The variants allowed across `side` of `tile` (any tile data with all faces, a variant or
    // not), written to `out` (Words() words).
    void AllowedNextTo(const VoxelTileData& tile, int side, std::uint64_t* out) const;

private:
    struct Keys;
    explicit FaceTables(const std::vector<std::shared_ptr<VoxelTileData>>& variants);
    bool HasFacesOf(const std::vector<std::shared_ptr<VoxelTileData>>& variants) const;

    int variantCount_ = 0;
    int words_ = 1;
    std::unique_ptr<Keys> keys_;
    std::vector<int> targetKey_[6];  // per variant: the key a neighbour's own face must have
    std::vector<int> rowOf_[6];
    std::vector<std::uint64_t> rows_[6];
    std::vector<std::uint64_t> members_[6];
    int rowCount_[6] = {};
    // Every face of every variant in order, each preceded by its length: the cache key.
    std::vector<int> faces_;
};

}  // namespace Voltrik::Locations
