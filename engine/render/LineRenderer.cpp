/*
 * Turns a list of points into a flat ribbon that faces the camera. Render moves the points to
 * world space, measures the distance along them, and gives each point two vertices, one on either
 * side, joined to the next pair by two triangles. Distance, not point index, drives colour, width
 * and the U coordinate. WorldBounds must cover the same ribbon, so its padding follows the width
 * formula in Render.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {
// Scratch shared by all line renderers to save allocations; the contents hold only within one
// Render call, which must not run on two threads at once.
std::vector<glm::vec3>& points() {
    static std::vector<glm::vec3> p;
    return p;
}
std::vector<float>& distances() {
    static std::vector<float> d;
    return d;
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void LineRenderer::CheckIndex(int index) const {
    if (index < 0 || index >= positionCount())
        throw ArgumentOutOfRange("[LineRenderer] " + (gameObject() ? gameObject()->GetName() + ": " : std::string()) + "point " +
                                 std::to_string(index) + " does not exist; the line has " + std::to_string(positionCount()) +
                                 " (set positionCount first)");
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) throw ArgumentOutOfRange("[LineRenderer] positionCount " + std::to_string(count) + ": at least 0");
    // Growing adds points at the origin and keeps the existing ones; shrinking cuts from the end.
    positions_.resize(static_cast<std::size_t>(count), glm::vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    CheckIndex(index);
    positions_[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    CheckIndex(index);
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const glm::vec3> positions) { positions_.assign(positions.begin(), positions.end()); }

void LineRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    v.Field("positions", positions_);
    v.Field("useWorldSpace", useWorldSpace);
    v.Field("loop", loop);
    v.Field("startWidth", startWidth, FieldRule::NonNegative());
    v.Field("endWidth", endWidth, FieldRule::NonNegative());
    v.Field("widthMultiplier", widthMultiplier, FieldRule::NonNegative());
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
}

Bounds LineRenderer::WorldBounds(const glm::mat4& m) const {
    // Without points the loop below would leave the inverted start box, so a zero-sized box at the
    // object's position is returned instead.
    if (positions_.empty()) {
        const glm::vec3 p(m[3]);
        return {p, p};
    }
    Bounds b{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    for (const glm::vec3& p : positions_) {
        const glm::vec3 w = useWorldSpace ? p : glm::vec3(m * glm::vec4(p, 1.0f));
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    // Half of the widest end, on every axis, since the ribbon can turn any way with the camera.
    // Widths 0.2 and 0.4 with multiplier 2 give 0.4 * 2 * 0.5 = 0.4.
    const float pad = std::max(std::abs(startWidth), std::abs(endWidth)) * std::abs(widthMultiplier) * 0.5f;
    b.min -= glm::vec3(pad);
    b.max += glm::vec3(pad);
    return b;
}

void LineRenderer::Render(RenderContext& context, const Material& material, const glm::mat4& m) {
    std::vector<glm::vec3>& p = points();
    p.clear();
    for (const glm::vec3& q : positions_) p.push_back(useWorldSpace ? q : glm::vec3(m * glm::vec4(q, 1.0f)));
    // Closing repeats the first point: three points become four entries and three segments. Two
    // points stay open, as closing them would only retrace the same segment.
    if (loop && p.size() > 2) p.push_back(p.front());
    if (p.size() < 2) return;

    std::vector<float>& d = distances();
    d.assign(p.size(), 0.0f);
    for (std::size_t i = 1; i < p.size(); ++i) d[i] = d[i - 1] + glm::length(p[i] - p[i - 1]);
    // If all points coincide the length is 0; dividing by 1 instead keeps t at 0 rather than NaN.
    const float total = d.back() > 0.0f ? d.back() : 1.0f;

    context.vertices.clear();
    context.indices.clear();
    for (std::size_t i = 0; i < p.size(); ++i) {
        glm::vec3 tangent;
        if (i == 0) tangent = p[1] - p[0];
        else if (i + 1 == p.size()) tangent = p[i] - p[i - 1];
        else {
            const glm::vec3 in = p[i] - p[i - 1], out = p[i + 1] - p[i];
            const float li = glm::length(in), lo = glm::length(out);
            // Each direction is normalised first so that a long segment doesn't outweigh a short
            // one at the joint. A zero-length segment adds nothing, and an exact reversal cancels
            // to zero, which the length test below catches.
            tangent = (li > 0.0f ? in / li : in) + (lo > 0.0f ? out / lo : out);
        }
        const glm::vec3 view = context.orthographic ? context.cameraForward : p[i] - context.cameraPosition;
        // Perpendicular to both the line and the view direction, so the ribbon shows its flat side
        // to the camera.
        glm::vec3 side = glm::cross(tangent, view);
        const float len = glm::length(side);
        // A segment pointing at the camera has no side that faces it; any screen direction does.
        side = len > 1e-6f ? side / len : context.cameraUp;
        // For distances 0, 3 and 4 this gives t = 0, 0.75 and 1.
        const float t = d[i] / total;
        const float half = (startWidth + (endWidth - startWidth) * t) * widthMultiplier * 0.5f;
        const std::uint32_t c = VertexLayout::PackColor(Lerp(startColor, endColor, t));
        context.vertices.push_back({p[i] - side * half, {t, 0.0f}, c});
        context.vertices.push_back({p[i] + side * half, {t, 1.0f}, c});
        if (i + 1 < p.size()) {
            // Point i owns vertices 2i and 2i + 1, so the segment from point 1 uses 2, 3, 5 and 5,
            // 4, 2. The last point starts no segment.
            const std::uint32_t a = static_cast<std::uint32_t>(i * 2);
            context.indices.insert(context.indices.end(), {a, a + 1, a + 3, a + 3, a + 2, a});
        }
    }
    context.DrawDynamic(context.vertices, context.indices, material);
}

std::shared_ptr<Material> LineRenderer::DefaultMaterial() const { return BuiltinMaterial("Sprite"); }

}  // namespace engine
