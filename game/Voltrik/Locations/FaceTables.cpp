/*
 * Precomputes which tile variants may stand next to each other, as bitsets with one bit per
 * variant. Each face grid gets a small integer key, so matching two faces becomes an integer
 * comparison. For returns shared tables from a small cache, recognising a variant list by the
 * contents of its faces, and builds them only when no entry matches. AllowedNextTo answers the
 * same question for a tile that need not be among the variants.
 */
#include "Voltrik/Locations/FaceTables.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "Voltrik/Locations/VoxelTileData.h"

namespace Voltrik::Locations {

namespace {

using Side = VoxelTile::Side;

// Sides pair up as 0 with 2, 1 with 3 and 4 with 5.
constexpr int Opposite[6] = {2, 3, 0, 1, 5, 4};
// Enough for the tile sets of the levels one run plays and the tools' checks, small enough that
// the key copies stay a few megabytes at most.
constexpr std::size_t CacheCapacity = 4;

// Ordered from most to least recently used, which For maintains and relies on when it evicts the
// last entry.
std::vector<std::shared_ptr<const FaceTables>>& Cache() {
    static std::vector<std::shared_ptr<const FaceTables>> cache;
    return cache;
}

// Counts table builds over the whole run; cache hits leave it alone and ClearCache does not reset
// it.
std::int64_t builds = 0;

}  // namespace

// Face grids turned into small integers: two faces match exactly when their keys are equal.
struct FaceTables::Keys {
    struct Hash {
        // A collision costs only time, because the map still compares whole grids before it treats
        // two as equal.
        std::size_t operator()(const std::vector<int>& grid) const noexcept {
            std::uint64_t h = 1469598103934665603ull ^ grid.size();
            for (int v : grid) h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
            return static_cast<std::size_t>(h);
        }
    };
    std::unordered_map<std::vector<int>, int, Hash> ids;
    // Keys are numbered from 0 in the order grids first appear; a known grid keeps its key and the
    // new number is dropped.
    int Of(const std::vector<int>& grid) {
        auto [it, added] = ids.try_emplace(grid, static_cast<int>(ids.size()));
        return it->second;
    }
    // Unlike Of, this adds nothing, so finished tables stay unchanged; -1 means the grid was never
    // seen.
    int Find(const std::vector<int>& grid) const {
        auto it = ids.find(grid);
        return it == ids.end() ? -1 : it->second;
    }
};

std::shared_ptr<const FaceTables> FaceTables::For(const std::vector<std::shared_ptr<VoxelTileData>>& variants) {
    auto& cache = Cache();
    for (std::size_t i = 0; i < cache.size(); ++i) {
        if (!cache[i]->HasFacesOf(variants)) continue;
        // The pointer is copied before the rotation, which moves another entry into slot i.
        // Entries ahead of the hit shift back by one and keep their order.
        std::shared_ptr<const FaceTables> hit = cache[i];
        std::rotate(cache.begin(), cache.begin() + static_cast<std::ptrdiff_t>(i), cache.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return hit;
    }
    std::shared_ptr<const FaceTables> built(new FaceTables(variants));
    ++builds;
    // Eviction drops only the cache's share; a caller that still holds the tables keeps them
    // alive.
    if (cache.size() == CacheCapacity) cache.pop_back();
    cache.insert(cache.begin(), built);
    return built;
}

void FaceTables::ClearCache() { Cache().clear(); }

std::int64_t FaceTables::BuildCount() { return builds; }

FaceTables::FaceTables(const std::vector<std::shared_ptr<VoxelTileData>>& variants)
    : variantCount_(static_cast<int>(variants.size())),
      words_(std::max(1, (variantCount_ + 63) / 64)),
      keys_(std::make_unique<Keys>()) {
    for (const std::shared_ptr<VoxelTileData>& v : variants)
        for (int s = 0; s < 6; ++s) {
            const std::vector<int>& data = v->RequireSide(static_cast<Side>(s)).data;
            // The length goes in front of each face so that boundaries count in the comparison:
            // [1, 2], [3] and [1], [2, 3] would otherwise look the same.
            faces_.push_back(static_cast<int>(data.size()));
            faces_.insert(faces_.end(), data.begin(), data.end());
        }
    for (int s = 0; s < 6; ++s) {
        targetKey_[s].resize(static_cast<std::size_t>(variantCount_));
        rowOf_[s].resize(static_cast<std::size_t>(variantCount_));
    }
    // This pass must finish for every variant before the next one, which scans all target keys to
    // fill a row.
    for (int t = 0; t < variantCount_; ++t) {
        const VoxelTileData& v = *variants[static_cast<std::size_t>(t)];
        for (int s = 0; s < 6; ++s) {
            // What a neighbour's own face across s must equal for t to stand there. The mirror is
            // taken from a copy so that the tables depend on the grids alone, not on a cache.
            const VoxelTileSide facing = v.RequireSide(static_cast<Side>(Opposite[s]));
            // Faces on sides 0 to 3 are seen from opposite directions by the two neighbours, hence
            // the mirror; sides 4 and 5 are compared as they are.
            targetKey_[s][static_cast<std::size_t>(t)] = keys_->Of(s < 4 ? facing.Mirrored() : facing.data);
        }
    }
    std::unordered_map<int, int> rowOfKey[6];
    for (int t = 0; t < variantCount_; ++t) {
        const VoxelTileData& v = *variants[static_cast<std::size_t>(t)];
        for (int s = 0; s < 6; ++s) {
            const int key = keys_->Of(v.RequireSide(static_cast<Side>(s)).data);
            // Variants with the same face on side s share one row, so its neighbour set is
            // computed only once.
            auto [it, added] = rowOfKey[s].try_emplace(key, rowCount_[s]);
            if (added) {
                ++rowCount_[s];
                rows_[s].resize(static_cast<std::size_t>(rowCount_[s]) * words_, 0);
                members_[s].resize(static_cast<std::size_t>(rowCount_[s]) * words_, 0);
                // Taken after the resize, which may move the storage. Variant 70 is bit 6 of word
                // 1.
                std::uint64_t* row = rows_[s].data() + static_cast<std::size_t>(it->second) * words_;
                for (int u = 0; u < variantCount_; ++u)
                    if (targetKey_[s][static_cast<std::size_t>(u)] == key) row[u / 64] |= std::uint64_t{1} << (u % 64);
            }
            rowOf_[s][static_cast<std::size_t>(t)] = it->second;
            // `rows_` holds the variants allowed beside a face, while `members_` holds those that
            // carry the face themselves, so every variant adds its bit here even when the row
            // already exists.
            members_[s][static_cast<std::size_t>(it->second) * words_ + static_cast<std::size_t>(t / 64)] |=
                std::uint64_t{1} << (t % 64);
        }
    }
}

FaceTables::~FaceTables() = default;

// Walks the stored faces in the order the constructor wrote them. A missing variant or side counts
// as a mismatch, and the final check requires that every stored value was used.
bool FaceTables::HasFacesOf(const std::vector<std::shared_ptr<VoxelTileData>>& variants) const {
    if (static_cast<int>(variants.size()) != variantCount_) return false;
    std::size_t at = 0;
    for (const std::shared_ptr<VoxelTileData>& v : variants) {
        if (!v) return false;
        for (int s = 0; s < 6; ++s) {
            const VoxelTileSide* face = v->GetSide(static_cast<Side>(s));
            if (!face) return false;
            const std::size_t n = face->data.size();
            // The bounds test comes first so that the stored length is not read past the end.
            if (at + 1 + n > faces_.size() || faces_[at] != static_cast<int>(n)) return false;
            // Empty faces skip memcmp, whose pointers must be valid even for length zero.
            if (n && std::memcmp(faces_.data() + at + 1, face->data.data(), n * sizeof(int)) != 0) return false;
            at += 1 + n;
        }
    }
    return at == faces_.size();
}

// `out` must have room for `words_` words and is cleared first. A face without a key equals no
// target, so the set stays empty.
void FaceTables::AllowedNextTo(const VoxelTileData& tile, int side, std::uint64_t* out) const {
    std::fill_n(out, words_, 0);
    const int key = keys_->Find(tile.RequireSide(static_cast<Side>(side)).data);
    if (key < 0) return;
    const std::vector<int>& targets = targetKey_[side];
    for (int t = 0; t < variantCount_; ++t)
        if (targets[static_cast<std::size_t>(t)] == key) out[t / 64] |= std::uint64_t{1} << (t % 64);
}

}  // namespace Voltrik::Locations
