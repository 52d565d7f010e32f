#include "Voltrik/Locations/Voxel/LevelChunks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <typeinfo>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "Voltrik/Locations/Voxel/VoxelMesher.h"
#include "Voltrik/Locations/Voxel/VoxelModel.h"

namespace Voltrik::Locations {

namespace {

// A tile that can merge, in its parent's space.
struct Placed {
    VoxelTile* tile = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::MeshCollider* collider = nullptr;
    const VoxelVolume* volume = nullptr;
    int n = 0;                         // voxels along each edge
    std::array<std::array<int, 3>, 3> turn{};  // turn[row][col]: model axes to parent axes
    glm::vec3 corner{0.0f};            // lowest corner of the tile cube
    glm::ivec3 lattice{0};             // the corner on the group's voxel lattice
};

struct GroupKey {
    float voxelSize;
    int layer;
    const engine::Material* material;
    bool operator<(const GroupKey& o) const {
        return std::tie(voxelSize, layer, material) < std::tie(o.voxelSize, o.layer, o.material);
    }
};

bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

template <class T>
bool Is(const engine::Component* c) {
    return c && typeid(*c) == typeid(T);
}

// Whether `tile` is a plain voxel tile directly under `parent`; fills `out` when it is.
bool Mergeable(VoxelTile& tile, const engine::Transform& parent, Placed& out) {
    engine::GameObject& object = *tile.gameObject();
    engine::Transform& t = *object.transform();
    if (t.Parent() != &parent || t.ChildCount() != 0 || !object.activeInHierarchy() || !tile.enabled()) return false;
    if (!Is<engine::Transform>(&t)) return false;

    const VoxelModel* model = nullptr;
    engine::MeshFilter* filter = nullptr;
    int tiles = 0;
    for (engine::Component* c : object.GetAllComponents()) {
        if (c == &t) continue;
        if (Is<VoxelTile>(c) && ++tiles == 1) continue;
        if (Is<VoxelModel>(c) && !model) {
            model = static_cast<const VoxelModel*>(c);
        } else if (Is<engine::MeshFilter>(c) && !filter) {
            filter = static_cast<engine::MeshFilter*>(c);
        } else if (Is<engine::MeshRenderer>(c) && !out.renderer) {
            out.renderer = static_cast<engine::MeshRenderer*>(c);
        } else if (Is<engine::MeshCollider>(c) && !out.collider) {
            out.collider = static_cast<engine::MeshCollider*>(c);
        } else {
            return false;
        }
    }
    if (!model || !filter || !out.renderer || !out.collider) return false;
    if (!model->mesh() || !model->volume()) return false;
    if (filter->sharedMesh() != model->mesh() || out.collider->sharedMesh() != model->mesh()) return false;
    if (!out.renderer->enabled() || !out.collider->enabled() || out.collider->isTrigger()) return false;
    if (out.renderer->HasMaterialInstance() || !out.renderer->sharedMaterial()) return false;

    const glm::ivec3 size = model->volume()->size();
    const int n = tile.TileDimension();
    if (size.x != n || size.y != n || size.z != n || !(tile.TileSize() > 0.0f)) return false;

    const glm::vec3 scale = t.LocalScale();
    if (!(scale.x > 0.0f) || !Near(scale.y, scale.x, 1e-5f * scale.x) || !Near(scale.z, scale.x, 1e-5f * scale.x))
        return false;
    const glm::mat3 m = glm::mat3_cast(t.LocalRotation());
    for (int row = 0; row < 3; ++row) {
        int ones = 0;
        for (int col = 0; col < 3; ++col) {
            const float e = m[col][row];
            const float r = std::round(e);
            if (!Near(e, r, 1e-4f)) return false;
            out.turn[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = static_cast<int>(r);
            ones += r != 0.0f;
        }
        if (ones != 1) return false;
    }

    out.tile = &tile;
    out.volume = model->volume().get();
    out.n = n;
    const float voxel = tile.TileSize() / static_cast<float>(n) * scale.x;
    out.corner = t.LocalPosition() - voxel * static_cast<float>(n) * 0.5f;
    return true;
}

// Writes the tile's voxels that fall into the box [lo, lo + volume size) into `volume`.
void Stamp(const Placed& p, glm::ivec3 lo, VoxelVolume& volume) {
    const VoxelVolume& src = *p.volume;
    const int n = p.n;
    for (int y = 0; y < n; ++y)
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) {
                const std::uint8_t index = src.Get({x, y, z});
                if (index == 0) continue;
                // Doubled offsets from the cube's centre stay whole for odd and even edges alike.
                const int d[3] = {2 * x + 1 - n, 2 * y + 1 - n, 2 * z + 1 - n};
                glm::ivec3 target;
                for (int row = 0; row < 3; ++row) {
                    const auto& r = p.turn[static_cast<std::size_t>(row)];
                    const int turned = r[0] * d[0] + r[1] * d[1] + r[2] * d[2];
                    target[row] = p.lattice[row] + (turned + n - 1) / 2 - lo[row];
                }
                if (volume.Contains(target)) volume.Set(target, index);
            }
}

// The shape mesh joins faces of different colours, so a hit's colour is read from the voxel the
// face belongs to: the one half a voxel behind the surface.
engine::MeshCollider::TextureLookup PaletteLookup(std::shared_ptr<const VoxelVolume> volume, glm::vec3 corner,
                                                  float voxel) {
    return [volume = std::move(volume), corner, voxel](const glm::vec3& point,
                                                       const glm::vec3& normal) -> std::optional<glm::vec2> {
        const glm::vec3 inside = glm::floor((point - normal * (0.5f * voxel) - corner) / voxel);
        const glm::vec3 size(volume->size());
        if (!(glm::all(glm::greaterThanEqual(inside, glm::vec3(0.0f))) && glm::all(glm::lessThan(inside, size))))
            return std::nullopt;
        const int index = volume->Get(glm::ivec3(inside));
        if (index == 0) return std::nullopt;
        return glm::vec2(VoxelMesher::PaletteU(index), 0.5f);
    };
}

}  // namespace

LevelChunks::Result LevelChunks::Build(engine::Transform& parent, std::span<const engine::Ref<VoxelTile>> tiles,
                                       glm::ivec3 chunkCells) {
    Result result;
    chunkCells = glm::max(chunkCells, glm::ivec3(1));

    // Group the mergeable tiles; each group's lattice starts at its first tile's corner.
    // Groups stay in the order of their first tile, so the same tiles give the same chunks.
    struct Group {
        GroupKey key;
        glm::vec3 origin;
        std::vector<Placed> members;
    };
    std::vector<Group> groups;
    std::map<GroupKey, std::size_t> groupOf;
    for (const engine::Ref<VoxelTile>& ref : tiles) {
        VoxelTile* tile = ref.Get();
        Placed placed;
        if (!tile || !Mergeable(*tile, parent, placed)) continue;
        const float voxel = tile->TileSize() / static_cast<float>(placed.n) * tile->transform()->LocalScale().x;
        const GroupKey key{voxel, tile->gameObject()->layer, placed.renderer->sharedMaterial().get()};
        const auto [slot, added] = groupOf.emplace(key, groups.size());
        if (added) groups.push_back({key, placed.corner, {}});
        Group& group = groups[slot->second];
        const glm::vec3 origin = group.origin;
        const glm::vec3 steps = (placed.corner - origin) / voxel;
        bool onLattice = true;
        for (int a = 0; a < 3; ++a) {
            const float r = std::round(steps[a]);
            onLattice = onLattice && Near(steps[a], r, 1e-3f) && std::fabs(r) < 1e7f;
            placed.lattice[a] = onLattice ? static_cast<int>(r) : 0;
        }
        if (onLattice) group.members.push_back(placed);
    }

    for (const Group& group : groups) {
        const GroupKey& key = group.key;
        const glm::vec3 origin = group.origin;
        const std::vector<Placed>& members = group.members;
        if (members.empty()) continue;
        glm::ivec3 lowest = members.front().lattice, highest = lowest;
        for (const Placed& p : members) {
            lowest = glm::min(lowest, p.lattice);
            highest = glm::max(highest, p.lattice + glm::ivec3(p.n));
        }
        // Chunk edges in voxels: no larger than the group itself, nor than MaxChunkVoxels (a chunk's
        // voxel grid is built whole), but always a whole tile.
        glm::ivec3 span;
        const int n = members.front().n;
        for (int a = 0; a < 3; ++a) {
            const std::int64_t wanted = std::int64_t{chunkCells[a]} * n;
            const std::int64_t cap = std::max<std::int64_t>(n, MaxChunkVoxels / n * n);
            span[a] = static_cast<int>(std::min({wanted, cap, std::int64_t{highest[a]} - lowest[a]}));
        }

        // Every chunk lists the tiles that reach into it or touch it: those decide which of its
        // faces are hidden.
        glm::ivec3 lastChunk;
        for (int a = 0; a < 3; ++a) lastChunk[a] = (highest[a] - lowest[a] - 1) / span[a];
        using ChunkIndex = std::tuple<int, int, int>;  // y, z, x: the order of the cell walk
        std::map<ChunkIndex, std::vector<const Placed*>> chunks;
        for (const Placed& p : members) {
            glm::ivec3 first, last;
            for (int a = 0; a < 3; ++a) {
                first[a] = std::max(0, static_cast<int>((std::int64_t{p.lattice[a]} - 1 - lowest[a]) / span[a]));
                last[a] = std::min(lastChunk[a], static_cast<int>((std::int64_t{p.lattice[a]} + p.n - lowest[a]) / span[a]));
            }
            for (int y = first.y; y <= last.y; ++y)
                for (int z = first.z; z <= last.z; ++z)
                    for (int x = first.x; x <= last.x; ++x) chunks[{y, z, x}].push_back(&p);
        }

        for (const auto& [index, near] : chunks) {
            const glm::ivec3 cell(std::get<2>(index), std::get<0>(index), std::get<1>(index));
            const glm::ivec3 lo = lowest + cell * span;
            const glm::ivec3 hi = glm::min(lo + span, highest);
            // One voxel of border around the chunk holds the neighbours' voxels.
            auto volume = std::make_shared<VoxelVolume>(hi - lo + 2);
            for (const Placed* p : near) Stamp(*p, lo - 1, *volume);
            const std::string name = "Chunk " + std::to_string(cell.x) + " " + std::to_string(cell.y) + " " +
                                     std::to_string(cell.z);
            const glm::vec3 corner = origin + glm::vec3(lo - 1) * key.voxelSize;
            // The drawn faces keep to their tiles: rectangles joined across tile borders would end
            // in the middle of a neighbour's edges, and such T-junctions show as pixel cracks.
            // Collision has no such concern and takes the fewest triangles.
            const glm::ivec3 phase = ((lo - 1 - lowest) % n + n) % n;
            std::shared_ptr<engine::Mesh> drawn = VoxelMesher::BuildRegion(
                *volume, glm::ivec3(1), hi - lo + 1, corner, key.voxelSize, VoxelMesher::Faces::Merged, name, n, phase);
            if (drawn->triangleCount() == 0) continue;
            std::shared_ptr<engine::Mesh> shape = VoxelMesher::BuildRegion(
                *volume, glm::ivec3(1), hi - lo + 1, corner, key.voxelSize, VoxelMesher::Faces::Shape, name);
            result.drawnTriangles += static_cast<int>(drawn->triangleCount());
            result.shapeTriangles += static_cast<int>(shape->triangleCount());

            engine::GameObject* chunk = engine::GameObject::Create(name);
            chunk->layer = key.layer;
            chunk->transform()->SetParent(&parent, false);
            chunk->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(drawn));
            chunk->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(members.front().renderer->sharedMaterial());
            auto* collider = chunk->AddComponent<engine::MeshCollider>();
            collider->SetSharedMesh(std::move(shape));
            collider->SetTextureLookup(PaletteLookup(std::move(volume), corner, key.voxelSize));
            result.chunks.push_back(chunk);
        }

        for (const Placed& p : members) {
            p.renderer->SetEnabled(false);
            p.collider->SetEnabled(false);
        }
        result.mergedTiles += static_cast<int>(members.size());
    }
    return result;
}

}  // namespace Voltrik::Locations
