/*
 * Turns the mesh of the MeshFilter on the same object into bounds, a sort key and a draw. All
 * three go through Filter, which remembers the component it finds; a missing filter or mesh gives
 * a box of one point, a null key and no draw.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"

namespace engine {

MeshFilter* MeshRenderer::Filter() const {
    // A lookup that found nothing is repeated on the next call, so a filter added later still
    // counts.
    if (MeshFilter* f = filter_.Get()) return f;
    MeshFilter* f = gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
    filter_ = f;
    return f;
}

Bounds MeshRenderer::WorldBounds(const glm::mat4& localToWorld) const {
    const MeshFilter* f = Filter();
    const std::shared_ptr<Mesh> mesh = f ? f->sharedMesh() : nullptr;
    if (!mesh) {
        const glm::vec3 p(localToWorld[3]);
        return {p, p};
    }
    return TransformBounds(mesh->bounds(), localToWorld);
}

void MeshRenderer::Render(RenderContext& context, const Material& material, const glm::mat4& localToWorld) {
    const MeshFilter* f = Filter();
    if (f == nullptr) return;
    const std::shared_ptr<Mesh> mesh = f->sharedMesh();
    if (mesh) context.DrawMesh(*mesh, localToWorld, material);
}

const void* MeshRenderer::geometryKey() const {
    const MeshFilter* f = Filter();
    return f ? f->sharedMesh().get() : nullptr;
}

std::shared_ptr<Material> MeshRenderer::DefaultMaterial() const { return BuiltinMaterial("Lit"); }

}  // namespace engine
