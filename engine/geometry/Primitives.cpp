/*
 * Generates the built-in meshes from formulas. Get fills a cache slot through Create, which picks
 * the Make function for the shape; that function adds faces, grids or caps to a Builder and turns
 * the result into a Mesh with Build. Grids and caps go through Triangle, which corrects the
 * winding from the normals, so their formulas may run in either direction.
 */
#include "engine/geometry/Primitives.h"

#include <cmath>
#include <functional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Collects the geometry of one mesh. The three vertex arrays grow together in Vertex, so one index
// is valid in all of them.
struct Builder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> triangles;

    std::uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }

    // Adds the triangle wound clockwise as seen from the side its vertex normals point to;
    // triangles without area (at the poles of a sphere) are left out.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The squared length is four times the squared area, so this drops slivers whose cross
        // product is shorter than about 1e-6.
        if (glm::dot(face, face) < 1e-12f) return;
        const glm::vec3 outward = normals[a] + normals[b] + normals[c];
        // The face vector points out of the clockwise side. If it opposes the summed normals,
        // swapping b and c flips it.
        if (glm::dot(face, outward) >= 0.0f) triangles.insert(triangles.end(), {a, b, c});
        else triangles.insert(triangles.end(), {a, c, b});
    }

    // A flat face: centre, normal, the face's up direction, half extents.
    void Face(const glm::vec3& centre, const glm::vec3& n, const glm::vec3& up, glm::vec2 half) {
        // For n = (0, 0, -1) and up = (0, 1, 0) this gives (1, 0, 0). Both inputs must be unit
        // length and perpendicular, or the face is skewed or resized.
        const glm::vec3 right = glm::cross(n, up);  // screen right for a viewer facing the face
        const std::uint32_t bl = Vertex(centre - right * half.x - up * half.y, n, {0, 0});
        const std::uint32_t tl = Vertex(centre - right * half.x + up * half.y, n, {0, 1});
        const std::uint32_t tr = Vertex(centre + right * half.x + up * half.y, n, {1, 1});
        const std::uint32_t br = Vertex(centre + right * half.x - up * half.y, n, {1, 0});
        triangles.insert(triangles.end(), {bl, tl, tr, tr, br, bl});
    }

    // A (columns + 1) x (rows + 1) grid of vertices from `at(u, v)` (position and normal), quads
    // between neighbours.
    void Grid(int columns, int rows, const std::function<void(float, float, glm::vec3&, glm::vec3&)>& at,
              const std::function<glm::vec2(float, float)>& uvAt) {
        // Indices are offset by the vertices already present, so a grid can be added to a builder
        // that holds other parts.
        const std::uint32_t first = static_cast<std::uint32_t>(positions.size());
        // Both loops include the end value. On a closed shape the last column repeats the first
        // position with u = 1, so the texture doesn't run backwards across the seam.
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                const float u = static_cast<float>(c) / static_cast<float>(columns);
                const float v = static_cast<float>(r) / static_cast<float>(rows);
                glm::vec3 p, n;
                at(u, v, p, n);
                Vertex(p, n, uvAt(u, v));
            }
        const std::uint32_t stride = static_cast<std::uint32_t>(columns + 1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // With 24 columns the stride is 25; in an empty builder, row 1, column 2 gives a =
                // 27, b = 52, cc = 53 and d = 28.
                const std::uint32_t a = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
                const std::uint32_t b = a + stride, cc = a + stride + 1, d = a + 1;
                Triangle(a, b, cc);
                Triangle(cc, d, a);
            }
    }

    // A disc of `segments` around the y axis at height y, facing +y or -y.
    void Cap(float y, float radius, int segments, bool up) {
        const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
        // The cap has vertices of its own even where it meets a side wall, because its normals
        // point along y and the edge must stay sharp.
        const std::uint32_t centre = Vertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
        const std::uint32_t ring = static_cast<std::uint32_t>(positions.size());
        // The ring repeats its first point at the end, so the triangle loop can use s + 1 without
        // wrapping.
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 p(std::sin(a) * radius, y, std::cos(a) * radius);
            Vertex(p, n, {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
        }
        for (int s = 0; s < segments; ++s)
            Triangle(centre, ring + static_cast<std::uint32_t>(s), ring + static_cast<std::uint32_t>(s) + 1);
    }

    // Vertices must be set before triangles, since SetTriangles checks against them. The arrays
    // are moved out, so a builder yields one mesh.
    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = name;
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uvs));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// Steps around the y axis, 15 degrees each; the sphere uses half as many from pole to pole, which
// is also 15 degrees.
constexpr int Segments = 24;

// Unit vector for angles in radians: longitude 0 faces +z and pi/2 faces +x, while latitude runs
// from -pi/2 at the bottom to pi/2 at the top.
glm::vec3 OnSphere(float longitude, float latitude) {
    return {std::cos(latitude) * std::sin(longitude), std::sin(latitude), std::cos(latitude) * std::cos(longitude)};
}

std::shared_ptr<Mesh> MakeCube() {
    Builder b;
    const glm::vec2 half(0.5f);
    // Each face brings four vertices of its own, 24 in all, because a corner needs a different
    // normal for each of its three faces.
    b.Face({0, 0, -0.5f}, {0, 0, -1}, {0, 1, 0}, half);
    b.Face({0, 0, 0.5f}, {0, 0, 1}, {0, 1, 0}, half);
    b.Face({-0.5f, 0, 0}, {-1, 0, 0}, {0, 1, 0}, half);
    b.Face({0.5f, 0, 0}, {1, 0, 0}, {0, 1, 0}, half);
    b.Face({0, 0.5f, 0}, {0, 1, 0}, {0, 0, 1}, half);
    b.Face({0, -0.5f, 0}, {0, -1, 0}, {0, 0, -1}, half);
    return b.Build("Cube");
}

std::shared_ptr<Mesh> MakeSphere() {
    Builder b;
    b.Grid(
        Segments, Segments / 2,
        [](float u, float v, glm::vec3& p, glm::vec3& n) {
            // On a sphere around the origin the normal is also the direction to the point, so half
            // of it gives the 0.5 radius.
            n = OnSphere(u * glm::two_pi<float>(), (v - 0.5f) * glm::pi<float>());
            p = n * 0.5f;
        },
        [](float u, float v) { return glm::vec2(u, v); });
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> MakeCylinder() {
    Builder b;
    b.Grid(
        Segments, 1,
        [](float u, float v, glm::vec3& p, glm::vec3& n) {
            const float a = u * glm::two_pi<float>();
            n = {std::sin(a), 0.0f, std::cos(a)};
            // With a single row v is only 0 or 1, which puts the two rings at y = -1 and y = 1.
            p = n * 0.5f + glm::vec3(0.0f, v * 2.0f - 1.0f, 0.0f);
        },
        [](float u, float v) { return glm::vec2(u, v); });
    b.Cap(1.0f, 0.5f, Segments, true);
    b.Cap(-1.0f, 0.5f, Segments, false);
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> MakeCapsule() {
    Builder b;
    // Two hemispheres half a unit above and below the centre; the rows at the equator repeat, so
    // the quads between them are the straight middle.
    constexpr int half = Segments / 4;
    b.Grid(
        Segments, half * 2 + 1,
        [](float u, float v, glm::vec3& p, glm::vec3& n) {
            // Recovers the row number from v; rounding absorbs the float error of the division in
            // Grid. With half = 6 there are rows 0 to 13. Rows 6 and 7 both get r = 6, latitude 0,
            // but are shifted to y = -0.5 and y = 0.5.
            const int row = static_cast<int>(std::lround(v * (half * 2 + 1)));
            const bool top = row > half;
            const int r = top ? row - 1 : row;
            const float latitude = (static_cast<float>(r) / static_cast<float>(half * 2) - 0.5f) * glm::pi<float>();
            n = OnSphere(u * glm::two_pi<float>(), latitude);
            p = n * 0.5f + glm::vec3(0.0f, top ? 0.5f : -0.5f, 0.0f);
        },
        [](float u, float v) { return glm::vec2(u, v); });
    // uv.y follows the height for an even texture along the body.
    auto mesh = b.Build("Capsule");
    std::vector<glm::vec2> uv = mesh->uv();
    // Maps y from -1..1 to 0..1. The equator rows land at 0.25 and 0.75, where the row-based v
    // would squeeze the straight middle into 6/13 to 7/13.
    for (std::size_t i = 0; i < uv.size(); ++i) uv[i].y = (mesh->vertices()[i].y + 1.0f) * 0.5f;
    mesh->SetUV(std::move(uv));
    return mesh;
}

std::shared_ptr<Mesh> MakePlane() {
    Builder b;
    b.Grid(
        10, 10,
        [](float u, float v, glm::vec3& p, glm::vec3& n) {
            // Eleven vertices a side span -5 to 5, one unit apart.
            p = {(u - 0.5f) * 10.0f, 0.0f, (v - 0.5f) * 10.0f};
            n = {0.0f, 1.0f, 0.0f};
        },
        [](float u, float v) { return glm::vec2(u, v); });
    return b.Build("Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
    Builder b;
    b.Face({0, 0, 0}, {0, 0, -1}, {0, 1, 0}, glm::vec2(0.5f));
    return b.Build("Quad");
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::None: return nullptr;
        case PrimitiveType::Cube: return MakeCube();
        case PrimitiveType::Sphere: return MakeSphere();
        case PrimitiveType::Capsule: return MakeCapsule();
        case PrimitiveType::Cylinder: return MakeCylinder();
        case PrimitiveType::Plane: return MakePlane();
        case PrimitiveType::Quad: return MakeQuad();
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return nullptr;
}

std::shared_ptr<Mesh> Primitives::Get(PrimitiveType type) {
    // Slots are indexed by the enum value, so a new primitive needs both this size and the range
    // check below raised. The cache keeps its meshes alive after callers drop theirs.
    static std::shared_ptr<Mesh> cache[7];
    const int i = static_cast<int>(type);
    if (i <= 0 || i >= 7) return nullptr;
    if (!cache[i]) cache[i] = Create(type);
    return cache[i];
}

}  // namespace engine
