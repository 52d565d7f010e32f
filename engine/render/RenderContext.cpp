/*
 * Issues one draw per material pass: the pass is selected first, because it yields the shader
 * variant that takes the matrices, and then the geometry is drawn. A pass without a variant is
 * skipped and not counted.
 */
#include "engine/render/RenderContext.h"

#include "engine/geometry/Mesh.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGpu.h"
#include "engine/render/ShaderVariant.h"

namespace engine {

void RenderContext::DrawMesh(const Mesh& mesh, const glm::mat4& localToWorld, const Material& material) {
    MeshGpu& gpu = MeshGpu::Of(mesh);
    const int passes = material.passCount();
    for (int p = 0; p < passes; ++p) {
        ShaderVariant* variant = material.SetPass(p);
        if (variant == nullptr) continue;
        variant->SetObjectMatrices(localToWorld, viewProjection);
        // A failed bind concerns the mesh, not the pass, so the remaining passes are given up too.
        if (!gpu.Bind(mesh)) return;
        gpu.Draw();
        ++drawCalls;
    }
}

void RenderContext::DrawDynamic(std::span<const DynamicVertex> vertexSpan, std::span<const std::uint32_t> indexSpan,
                                const Material& material) {
    if (vertexSpan.empty() || indexSpan.empty()) return;
    const int passes = material.passCount();
    for (int p = 0; p < passes; ++p) {
        ShaderVariant* variant = material.SetPass(p);
        if (variant == nullptr) continue;
        // The vertices are already in world space, hence the identity as object matrix.
        variant->SetObjectMatrices(glm::mat4(1.0f), viewProjection);
        DynamicGeometry::Shared().Draw(vertexSpan, indexSpan);
        ++drawCalls;
    }
}

}  // namespace engine
