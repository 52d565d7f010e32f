/*
 * Draws a rectangle by building four corners on the CPU for each Render call and handing them to
 * the context's dynamic draw. WorldBounds uses the same half size, so the bounds match what is
 * drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/render/RenderContext.h"

namespace engine {

void SpriteRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    v.Field("color", color);
    v.Field("size", size, FieldRule::NonNegative());
}

Bounds SpriteRenderer::WorldBounds(const glm::mat4& localToWorld) const {
    const glm::vec3 half(size * 0.5f, 0.0f);
    return TransformBounds({-half, half}, localToWorld);
}

void SpriteRenderer::Render(RenderContext& context, const Material& material, const glm::mat4& m) {
    const float x = size.x * 0.5f, y = size.y * 0.5f;
    const std::uint32_t c = VertexLayout::PackColor(color);
    // Corners are already transformed by the object matrix here, so the material's shader must not
    // apply it again.
    auto at = [&m](float px, float py) { return glm::vec3(m * glm::vec4(px, py, 0.0f, 1.0f)); };
    context.vertices.clear();
    context.vertices.push_back({at(-x, -y), {0, 0}, c});
    context.vertices.push_back({at(-x, y), {0, 1}, c});
    context.vertices.push_back({at(x, y), {1, 1}, c});
    context.vertices.push_back({at(x, -y), {1, 0}, c});
    // Two triangles share the diagonal from corner 0 to corner 2.
    context.indices.assign({0, 1, 2, 2, 3, 0});
    context.DrawDynamic(context.vertices, context.indices, material);
}

std::shared_ptr<Material> SpriteRenderer::DefaultMaterial() const { return BuiltinMaterial("Sprite"); }

}  // namespace engine
