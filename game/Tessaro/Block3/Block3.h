#pragma once
// Block3: a procedural rounded rectangle whose layers are components on its own scene object
// (SolidColor, GradientColor, Image, Border, GradientBorder, Shadow), drawn by the shader
// "UI/Block2" with one private material per block; the order of the layer components on the
// object is the slot order, the first at the bottom.
//
// Refresh reads the rectangle's size, collects the layer components anew, takes as expansion the
// per-axis maximum of every layer's expansion (drawn or not, never below 0), blurs each image
// layer among the first ten that is not blurred so yet (Tessaro2::ImageBlur), and writes to its
// own material, then to the material the canvas renders with:
//   "_CornersRadius"  the radii, each clamped to half the shorter side, x top-right,
//                     y bottom-right, z top-left, w bottom-left
//   "_Size", "_Expansion"
//   per slot k of 0..9: keyword "LAYER_k" (on when layer k exists and GetEnabling says so),
//   float array "_LayerValues{k}" (its ten values, 11 zeros past the layers) and texture
//   "_LayerTexture{k}" (null past the layers). Layers after the tenth are not sent; their
//   expansion counts.
// It then marks the material dirty, and the mesh when its corner directions come or go.
//
// `changed` starts raised and every setter (the block's and its layers') raises it again;
// nothing lowers it, so the block refreshes whenever it is enabled and at every GUI pass, and
// also after animated properties were applied and when its rectangle's size changes. A refresh
// that fails there (an image sizing out of range) is logged once and tried again at the next
// pass. The mesh is the default quad; with a non-zero expansion its second texture coordinates
// hold each corner's outward direction, which the shader pushes out by "_Expansion".
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "Tessaro/Block3/Layer.h"

namespace engine {
class Material;
}

namespace Tessaro::Tessaro1 {
class PropertyWriter;
}

namespace Tessaro::Tessaro3 {

class Block3 : public engine::MaskableGraphic {
public:
    static constexpr const char* ClassName = "Tessaro.Tessaro3.Block3";
    static constexpr const char* ShaderName = "UI/Block2";
    static constexpr int LayerParamsN = Layer::LayerParamsN;
    static constexpr int Slots = 10;

    Block3();
    ~Block3() override;

    // Raised by every setter; nothing lowers it.
    bool changed = true;

    // X - top-right; Y - bottom-right; Z - top-left; W - bottom-left
    const glm::vec4& CornersRadius() const { return cornersRadius_; }
    void SetCornersRadius(const glm::vec4& value);

    // Rebuilds all material state now (see above); throws what a layer throws.
    void Refresh();
    virtual bool IsChanged() { return changed; }
    // Writes each vertex's corner direction into its second texture coordinates (the quad).
    virtual void GenerateHelperUvs(engine::VertexHelper& builder);
    // Writes the material contract in its order.
    void SetMaterialProps(Tessaro1::PropertyWriter& writer);
    void SetMaterialProps(engine::Material& material);

    // The layer components found by the last refresh, in slot order.
    const std::vector<engine::Ref<Layer>>& layers() const { return layers_; }
    glm::vec2 size() const { return size_; }
    glm::vec2 expansion() const { return expansion_; }

    // The block's own material ("UI/Block2"), made on the first call; null without the shader.
    engine::Material* GetMaterial() override;
    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnGUI() override;
    void OnPopulateMesh(engine::VertexHelper& builder) override;
    void OnRectTransformDimensionsChange() override;
    void OnDidApplyAnimationProperties() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void RefreshGuarded();

    glm::vec4 cornersRadius_{0.0f};  // each at least 0
    std::vector<engine::Ref<Layer>> layers_;
    std::unique_ptr<engine::Material> blockMaterial_;
    glm::vec2 size_{0.0f};
    glm::vec2 expansion_{0.0f};
    bool pushed_ = false;
    bool failureLogged_ = false;
};

}  // namespace Tessaro::Tessaro3
