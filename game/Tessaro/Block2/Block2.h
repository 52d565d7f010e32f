#pragma once
// Block2: a procedural rounded rectangle drawn as an ordered list of layers by the shader
// "UI/Block2", in one private material.
//
// Refresh recomputes `size` (the rectangle) and `expansion` (the per-axis maximum of every
// layer's expansion, never below 0), then writes to its own material and, when it differs, to
// the rendering material: "_CornersRadius" as authored, "_Size", "_Expansion", and for each slot
// k of 0..9 the keyword "LAYER_k" (on when layer k exists and is enabled), the float array
// "_LayerValues{k}" (the layer's packed values, 11 zeros for a slot past the list) and the
// texture "_LayerTexture{k}" (null past the list). Layers after the tenth are not drawn, yet
// their expansion counts. Before writing, each image layer among the first ten with a blur is
// blurred once into a copy of its own (ImageBlur), which the slot then carries. It then marks
// the material dirty, and the mesh when its corner directions come or go.
//
// It refreshes when enabled, at every frame's GUI pass (fields changed by code show on the next
// frame), after animated properties were applied and when the rectangle's size changed. A
// refresh that fails there (a layer of no known kind, an image sizing out of range) is logged
// once and tried again at the next pass. The mesh is one quad over the rectangle; with a
// non-zero expansion its second texture coordinates carry each corner's outward direction so
// the shader can push the quad out.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "Tessaro/Block2/BlockLayer.h"

namespace Tessaro::Tessaro2 {

class Block2 : public engine::MaskableGraphic {
public:
    static constexpr const char* ClassName = "Tessaro.Tessaro2.Block2";
    static constexpr int LayerParamsN = LayerData::LayerParamsN;
    static constexpr int Slots = 10;

    // X - top-right; Y - bottom-right; Z - top-left; W - bottom-left
    glm::vec4 cornersRadius{0.0f};
    // The layers in slot order.
    std::vector<BlockLayer> layers;

    Block2();
    ~Block2() override;

    void Refresh();
    // The first layer named exactly `name`, or null.
    BlockLayer* GetLayer(const std::string& name);

    glm::vec2 size() const { return size_; }
    glm::vec2 expansion() const { return expansion_; }

    engine::Material* GetMaterial() override;
    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnPopulateMesh(engine::VertexHelper& builder) override;
    void OnRectTransformDimensionsChange() override;
    void OnDidApplyAnimationProperties() override;
    void OnGUI() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetMaterialProps(engine::Material& material);
    void RefreshGuarded();

    std::unique_ptr<engine::Material> blockMaterial_;
    glm::vec2 size_{0.0f};
    glm::vec2 expansion_{0.0f};
    bool pushed_ = false;
    bool failureLogged_ = false;
};

}  // namespace Tessaro::Tessaro2
