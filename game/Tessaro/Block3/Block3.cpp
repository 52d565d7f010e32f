/*
 * Turns the layer components of one object into shader state. The engine's callbacks lead through
 * RefreshGuarded to Refresh, which stores the size, the layers and the expansion in members and
 * then has SetMaterialProps write them out. The order matters, because layers read the stored size
 * back while their values are being packed. Mesh building runs separately and takes the expansion
 * from the last refresh.
 */
#include "Tessaro/Block3/Block3.h"

#include <algorithm>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "Tessaro/Block/MaterialPropertyWriter.h"
#include "Tessaro/Block3/Image.h"

namespace Tessaro::Tessaro3 {

namespace {

// Compared with squared lengths, so the threshold is an expansion of 1e-5 units and no square root
// is needed.
constexpr float MinSquaredLength = 1e-5f * 1e-5f;

struct Ids {
    int cornersRadius = engine::Shader::PropertyToID("_CornersRadius");
    int size = engine::Shader::PropertyToID("_Size");
    int expansion = engine::Shader::PropertyToID("_Expansion");
};

// The ids are looked up at the first call rather than during static initialisation, then shared by
// all blocks.
const Ids& PropIds() {
    static const Ids ids;
    return ids;
}

}  // namespace

Block3::Block3() = default;
Block3::~Block3() = default;

void Block3::SetCornersRadius(const glm::vec4& value) {
    changed = true;
    cornersRadius_ = value;
}

// A missing shader is not remembered: the next call looks for it again.
engine::Material* Block3::GetMaterial() {
    if (!blockMaterial_) {
        engine::Shader* shader = engine::Shader::Find(ShaderName);
        if (shader == nullptr) return nullptr;
        blockMaterial_ = std::make_unique<engine::Material>(shader);
        blockMaterial_->SetName("Block3");
    }
    return blockMaterial_.get();
}

void Block3::Refresh() {
    // Stored first because Image::GetValues reads it back through size() when the properties are
    // written below.
    const glm::vec4 rect = GetPixelAdjustedRect();
    size_ = {rect.z, rect.w};
    expansion_ = {0.0f, 0.0f};
    layers_.clear();
    if (gameObject() != nullptr)
        for (Layer* layer : gameObject()->GetComponents<Layer>()) layers_.emplace_back(layer);
    // Works per axis from zero: layers reaching (4, 10) and (6, 2) give (6, 10).
    for (const engine::Ref<Layer>& layer : layers_) expansion_ = glm::max(expansion_, layer->GetExpansion());

    engine::Material* own = GetMaterial();
    // By now the size, layers and expansion are already replaced, but no material has been
    // written.
    if (own == nullptr) throw engine::InvalidOperation("[Block3] shader \"" + std::string(ShaderName) + "\" not found");
    const std::size_t sent = std::min(layers_.size(), static_cast<std::size_t>(Slots));
    // Blurring comes before the properties are written, since Image::GetTexture then hands out
    // whatever the blur has ready.
    for (std::size_t k = 0; k < sent; ++k)
        if (auto* image = dynamic_cast<Image*>(layers_[k].Get()); image != nullptr && image->GetEnabling())
            image->UpdateBlur(size_, canvasScale(), *own);
    SetMaterialProps(*own);
    engine::Material* rendering = materialForRendering();
    // The canvas may render with a material other than the block's own, which would otherwise keep
    // its earlier values.
    if (rendering != nullptr && rendering != own) SetMaterialProps(*rendering);

    // The quad depends on the rectangle and the colour, which mark it themselves, and on whether
    // it is pushed out: an unchanged block rebuilds no mesh however often it refreshes.
    const bool pushed = glm::dot(expansion_, expansion_) >= MinSquaredLength;
    // Only crossing the threshold counts. Growing from (4, 4) to (8, 8) changes "_Expansion"
    // alone, as the mesh holds directions and not distances.
    if (pushed != pushed_) {
        pushed_ = pushed;
        SetVerticesDirty();
    }
    SetMaterialDirty();
}

void Block3::SetMaterialProps(engine::Material& material) {
    Tessaro1::MaterialPropertyWriter writer(material);
    SetMaterialProps(writer);
}

void Block3::SetMaterialProps(Tessaro1::PropertyWriter& w) {
    const Ids& ids = PropIds();
    const float most = std::min(size_.x, size_.y) * 0.5f;
    // On a 100 x 40 block the limit is 20, so a radius of 30 is sent as 20. The stored radius
    // stays 30 and takes effect again if the block grows.
    w.SetVector(ids.cornersRadius, glm::min(cornersRadius_, glm::vec4(most)));
    w.SetVector(ids.size, {size_, 0.0f, 0.0f});
    w.SetVector(ids.expansion, {expansion_, 0.0f, 0.0f});
    const int count = static_cast<int>(layers_.size());
    // Every slot is written each time, so one whose layer has been removed is switched off and
    // lets go of its texture.
    for (int k = 0; k < Slots; ++k) {
        const std::string slot = std::to_string(k);
        std::vector<float> values;
        engine::Texture* texture = nullptr;
        bool enabled = false;
        if (k < count) {
            Layer& layer = *layers_[static_cast<std::size_t>(k)];
            values = layer.GetValues();
            texture = layer.GetTexture();
            enabled = layer.GetEnabling();
        } else {
            values.assign(LayerParamsN + 1, 0.0f);
        }
        w.SetKeyword(("LAYER_" + slot).c_str(), enabled);
        w.SetFloatArray(engine::Shader::PropertyToID("_LayerValues" + slot), values);
        w.SetTexture(engine::Shader::PropertyToID("_LayerTexture" + slot), texture);
    }
}

void Block3::GenerateHelperUvs(engine::VertexHelper& builder) {
    static constexpr glm::vec4 directions[4] = {{-1, -1, 0, 0}, {-1, 1, 0, 0}, {1, 1, 0, 0}, {1, -1, 0, 0}};
    for (int i = 0; i < builder.currentVertCount(); ++i) {
        engine::UIVertex v = builder.GetUIVertex(i);
        // Pairs vertices with directions in groups of four, so vertex 5 gets (-1, 1). This relies
        // on the quad's vertices coming in the order of the table.
        v.uv1 = directions[i % 4];
        builder.SetUIVertex(v, i);
    }
}

void Block3::OnPopulateMesh(engine::VertexHelper& builder) {
    // The base class has to fill the builder first, as the directions are added to vertices
    // already in it.
    MaskableGraphic::OnPopulateMesh(builder);
    if (glm::dot(expansion_, expansion_) >= MinSquaredLength) GenerateHelperUvs(builder);
}

void Block3::RefreshGuarded() {
    try {
        Refresh();
        // A success rearms the message, so a later failure is logged again.
        failureLogged_ = false;
    } catch (const engine::Exception& e) {
        // Retried at every pass until it succeeds; said once.
        if (!failureLogged_)
            engine::Log::Error("[Block3] " + (gameObject() ? gameObject()->GetName() : std::string("?")) +
                               ": cannot refresh: " + e.what());
        failureLogged_ = true;
    }
}

void Block3::OnGUI() {
    if (IsChanged()) RefreshGuarded();
}

void Block3::OnRectTransformDimensionsChange() {
    MaskableGraphic::OnRectTransformDimensionsChange();
    // Until a material exists there is nothing to update; the first refresh is left to OnEnable or
    // OnGUI.
    if (enabled() && blockMaterial_) RefreshGuarded();
}

void Block3::OnDidApplyAnimationProperties() {
    MaskableGraphic::OnDidApplyAnimationProperties();
    // Does not ask IsChanged, because an animation can write fields without going through the
    // setters.
    RefreshGuarded();
}

void Block3::OnEnable() {
    MaskableGraphic::OnEnable();
    if (IsChanged()) RefreshGuarded();
}

void Block3::OnDestroy() {
    MaskableGraphic::OnDestroy();
    SetMaterial(nullptr);
}

void Block3::Reflect(engine::FieldVisitor& v) {
    MaskableGraphic::Reflect(v);
    v.Field("cornersRadius", cornersRadius_, engine::FieldRule::NonNegative());
}

}  // namespace Tessaro::Tessaro3
