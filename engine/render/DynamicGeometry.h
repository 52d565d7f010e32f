#pragma once
// DynamicGeometry: one streaming vertex and index buffer for geometry the renderer rebuilds on
// the CPU for every draw (sprites, lines, particle billboards). Renderer internal; one shared
// instance.
#include <cstdint>
#include <span>

#include <glad/gl.h>

#include "engine/render/GpuResource.h"
#include "engine/render/VertexArrayBuffers.h"
#include "engine/render/VertexLayout.h"

namespace engine {

class DynamicGeometry final : public GpuResource {
public:
    static DynamicGeometry& Shared();
    ~DynamicGeometry() override;

    // Uploads and draws the triangles (a material pass and the object matrices must be set).
    void Draw(std::span<const DynamicVertex> vertices, std::span<const std::uint32_t> indices);

protected:
    void ReleaseGpu() override;

private:
    DynamicGeometry() = default;
    VertexArrayBuffers buffers_;
};

}  // namespace engine
