/*
 * Turns the solid voxels of a box into rectangles on their exposed sides and packs those into one
 * mesh. Build centres a whole volume and hands it to BuildRegion, which fills a mask per slice,
 * cuts the mask into rectangles and passes each to a local Builder. The Builder collects vertices
 * and triangle indices until they are moved into the mesh at the end. The face mode decides how
 * far rectangles grow and whether corners are shared.
 */
#include "Voltrik/Locations/Voxel/VoxelMesher.h"

#include <array>
#include <map>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Voltrik::Locations {

namespace {

struct Builder {
    // Welded: corners at the same position share one vertex and the mesh has no normals or uvs.
    bool weld = false;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> triangles;
    // Used only when welding, and shared by all six directions: a lone voxel gives 8 vertices
    // welded and 24 otherwise, since three faces meet at each corner.
    std::map<std::array<float, 3>, std::uint32_t> welded;

    // Returns the index of the corner. Without welding the three vertex arrays grow together, so
    // one index fits them all; with welding only positions grows, and a corner already in the map
    // adds nothing.
    std::uint32_t Vertex(const glm::vec3& c, const glm::vec3& normal, const glm::vec2& uv) {
        const auto next = static_cast<std::uint32_t>(positions.size());
        if (weld) {
            // Corners are computed the same way wherever they recur, so equal means bit-equal.
            const auto [it, added] = welded.emplace(std::array<float, 3>{c.x, c.y, c.z}, next);
            if (!added) return it->second;
        } else {
            normals.push_back(normal);
            uvs.push_back(uv);
        }
        positions.push_back(c);
        return next;
    }

    // The corners must go round the rectangle in order, because both triangles share the diagonal
    // from corner 0 to corner 2.
    void Quad(const glm::vec3 (&corners)[4], const glm::vec3& normal, int index) {
        const glm::vec2 uv(VoxelMesher::PaletteU(index), 0.5f);
        std::uint32_t v[4];
        for (int k = 0; k < 4; ++k) v[k] = Vertex(corners[k], normal, uv);
        // Corners go round the rectangle; pick the order that is clockwise seen from outside,
        // the same test the engine's primitives use.
        const glm::vec3 face = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
        if (glm::dot(face, normal) >= 0.0f)
            triangles.insert(triangles.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
        else
            triangles.insert(triangles.end(), {v[0], v[2], v[1], v[0], v[3], v[2]});
    }
};

}  // namespace

std::shared_ptr<engine::Mesh> VoxelMesher::Build(const VoxelVolume& volume, float voxelSize, Faces faces,
                                                 const std::string& name) {
    const glm::ivec3 size = volume.size();
    // Half the extent is subtracted: 10 voxels of 0.1 start at -0.5 and end at 0.5. The default
    // block of 0 lets rectangles grow across the whole volume.
    return BuildRegion(volume, glm::ivec3(0), size, -glm::vec3(size) * voxelSize * 0.5f, voxelSize, faces, name);
}

std::shared_ptr<engine::Mesh> VoxelMesher::BuildRegion(const VoxelVolume& volume, glm::ivec3 lo, glm::ivec3 hi,
                                                       glm::vec3 origin, float voxelSize, Faces faces,
                                                       const std::string& name, int block, glm::ivec3 blockPhase) {
    Builder b;
    b.weld = faces == Faces::Shape;
    lo = glm::max(lo, glm::ivec3(0));
    // Keeping hi at or above lo makes an empty or fully outside box a size of 0, so the loops emit
    // nothing and the mesh has no vertices.
    hi = glm::max(glm::min(hi, volume.size()), lo);
    const glm::ivec3 size = hi - lo;

    // Each of the six directions is swept slice by slice along its axis; within a slice the
    // visible faces form a 2D mask over the other two axes, which is then cut into rectangles.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        // The axes are taken in cyclic order, so u cross w points along +axis. Quad therefore
        // keeps the corner order for positive sides and reverses it for negative ones.
        const int w = (axis + 2) % 3;
        // Whether the cell at mask position k along `a` starts a new block.
        auto starts = [&](int a, int k) {
            if (block <= 0) return false;
            // The phase shifts voxel indices onto the tile grid. With a border voxel in front, lo
            // 1, block 10 and phase 9, k = 0 gives 10 and starts a block, and so does k = 10.
            return ((lo[a] + k + blockPhase[a]) % block + block) % block == 0;
        };
        for (int sign : {-1, 1}) {
            glm::vec3 normal(0.0f);
            normal[axis] = static_cast<float>(sign);
            std::vector<int> mask(static_cast<std::size_t>(size[u]) * static_cast<std::size_t>(size[w]));
            for (int slice = 0; slice < size[axis]; ++slice) {
                for (int j = 0; j < size[w]; ++j)
                    for (int i = 0; i < size[u]; ++i) {
                        glm::ivec3 p = lo;
                        p[axis] += slice;
                        p[u] += i;
                        p[w] += j;
                        glm::ivec3 next = p;
                        next[axis] += sign;
                        const int here = volume.Get(p);
                        // The neighbour is read from the volume, not the box, so a solid voxel
                        // just outside the box still hides this face. The mask keeps the palette
                        // index, with 0 for no face.
                        mask[static_cast<std::size_t>(j * size[u] + i)] = (here != 0 && volume.Get(next) == 0) ? here : 0;
                    }
                // The positive side lies one voxel further: with origin -0.5, voxels of 0.1 and
                // index 3, the planes are at -0.2 and -0.1. Multiplying a whole index, as corner
                // does below, instead of adding up steps gives meeting faces identical
                // coordinates, which welding relies on.
                const float plane = origin[axis] + static_cast<float>(lo[axis] + slice + (sign > 0 ? 1 : 0)) * voxelSize;
                for (int j = 0; j < size[w]; ++j)
                    for (int i = 0; i < size[u];) {
                        const int index = mask[static_cast<std::size_t>(j * size[u] + i)];
                        if (index == 0) {
                            ++i;
                            continue;
                        }
                        int width = 1, height = 1;
                        if (faces != Faces::PerVoxel) {
                            const bool anyColour = faces == Faces::Shape;
                            auto joins = [&](int value) { return anyColour ? value != 0 : value == index; };
                            // Width grows first and stays fixed while whole rows are added. Rows 5
                            // 5 0 and 5 5 5 give a 2 x 2 rectangle, then a single face for the
                            // last 5.
                            while (i + width < size[u] && !starts(u, i + width) &&
                                   joins(mask[static_cast<std::size_t>(j * size[u] + i + width)]))
                                ++width;
                            for (bool grow = true; grow && j + height < size[w] && !starts(w, j + height);) {
                                for (int k = 0; k < width; ++k)
                                    if (!joins(mask[static_cast<std::size_t>((j + height) * size[u] + i + k)])) {
                                        grow = false;
                                        break;
                                    }
                                if (grow) ++height;
                            }
                        }
                        // Clearing the covered cells keeps later rows from emitting the same faces
                        // again.
                        for (int dj = 0; dj < height; ++dj)
                            for (int di = 0; di < width; ++di) mask[static_cast<std::size_t>((j + dj) * size[u] + i + di)] = 0;
                        auto corner = [&](int ci, int cj) {
                            glm::vec3 c(0.0f);
                            c[axis] = plane;
                            c[u] = origin[u] + static_cast<float>(lo[u] + ci) * voxelSize;
                            c[w] = origin[w] + static_cast<float>(lo[w] + cj) * voxelSize;
                            return c;
                        };
                        const glm::vec3 corners[4] = {corner(i, j), corner(i + width, j), corner(i + width, j + height),
                                                      corner(i, j + height)};
                        // A Shape rectangle may span several colours; index is then just its first
                        // cell's, and the welding Builder drops the uv made from it.
                        b.Quad(corners, normal, index);
                        i += width;
                    }
            }
        }
    }

    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    mesh->SetVertices(std::move(b.positions));
    // Both arrays are empty for a welded mesh.
    mesh->SetNormals(std::move(b.normals));
    mesh->SetUV(std::move(b.uvs));
    mesh->SetTriangles(std::move(b.triangles));
    return mesh;
}

}  // namespace Voltrik::Locations
