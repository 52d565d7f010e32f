#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object with its material (default: the
// "Lit" shader, white). Without a filter or a mesh it draws nothing.
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    static constexpr const char* ClassName = "Engine.MeshRenderer";

    Bounds WorldBounds(const glm::mat4& localToWorld) const override;
    void Render(RenderContext& context, const Material& material, const glm::mat4& localToWorld) override;
    const void* geometryKey() const override;

protected:
    std::shared_ptr<Material> DefaultMaterial() const override;

private:
    MeshFilter* Filter() const;
    mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
