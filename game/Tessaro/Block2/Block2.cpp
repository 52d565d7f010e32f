/*
 * Draws a rectangle whose look comes from a list of layers, all sent to one material. Refresh
 * measures the rectangle, gathers the layers' expansion, updates image blurs and writes the
 * material; the mesh is a single quad that changes only with the rectangle, the colour or whether
 * it is pushed out. Engine callbacks go through RefreshGuarded, so an engine exception is logged
 * instead of leaving the callback.
 */
#include "Tessaro/Block2/Block2.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"

namespace Tessaro::Tessaro2 {

namespace {

struct Ids {
    int cornersRadius = engine::Shader::PropertyToID("_CornersRadius");
    int size = engine::Shader::PropertyToID("_Size");
    int expansion = engine::Shader::PropertyToID("_Expansion");
};

const Ids& PropIds() {
    // Built on the first call, so the names are resolved when a block first writes its properties
    // and not during static initialisation.
    static const Ids ids;
    return ids;
}

}  // namespace

Block2::Block2() = default;
Block2::~Block2() = default;

engine::Material* Block2::GetMaterial() {
    if (!blockMaterial_) {
        engine::Shader* shader = engine::Shader::Find("UI/Block2");
        // Throws before anything is stored, so a later call looks for the shader again.
        if (shader == nullptr) throw engine::InvalidOperation("shader \"UI/Block2\" not found");
        blockMaterial_ = std::make_unique<engine::Material>(shader);
        blockMaterial_->SetName("Block2");
    }
    return blockMaterial_.get();
}

// Returns the first layer with that name, or null if there is none. The pointer refers into
// `layers`, so do not keep it while layers are added or removed.
BlockLayer* Block2::GetLayer(const std::string& name) {
    const auto it = std::find_if(layers.begin(), layers.end(), [&](const BlockLayer& l) { return l.name == name; });
    return it == layers.end() ? nullptr : &*it;
}

void Block2::Refresh() {
    const glm::vec4 rect = GetPixelAdjustedRect();
    size_ = {rect.z, rect.w};
    expansion_ = {0.0f, 0.0f};
    // Takes the largest value per axis, starting from zero, so neither component can end up
    // negative.
    for (BlockLayer& layer : layers) expansion_ = glm::max(expansion_, layer.GetExpansion());
    engine::Material* own = GetMaterial();
    const std::size_t sent = std::min(layers.size(), static_cast<std::size_t>(Slots));
    // Blurs are updated before SetMaterialProps asks each layer for its texture. Only layers that
    // fit a slot are worth the work.
    for (std::size_t k = 0; k < sent; ++k)
        if (layers[k].type == BlockLayerType::Image) layers[k].image.UpdateBlur(*this, canvasScale(), *own);
    SetMaterialProps(*own);
    engine::Material* rendering = materialForRendering();
    // The canvas may render with a different material object than the block's own; without this
    // second write that one would keep older values.
    if (rendering != nullptr && rendering != own) SetMaterialProps(*rendering);
    // The quad depends on the rectangle and the colour, which mark it themselves, and on whether
    // it is pushed out: an unchanged block rebuilds no mesh however often it refreshes.
    const bool pushed = expansion_ != glm::vec2(0.0f);
    // Going from (0, 0) to (4, 4) rebuilds the quad, while (4, 4) to (8, 8) only changes the
    // "_Expansion" vector.
    if (pushed != pushed_) {
        pushed_ = pushed;
        SetVerticesDirty();
    }
    SetMaterialDirty();
}

void Block2::SetMaterialProps(engine::Material& m) {
    const Ids& ids = PropIds();
    m.SetVector(ids.cornersRadius, cornersRadius);
    m.SetVector(ids.size, {size_, 0.0f, 0.0f});
    m.SetVector(ids.expansion, {expansion_, 0.0f, 0.0f});
    const int count = static_cast<int>(layers.size());
    // Every slot is written each time, used or not. With two layers, slots 0 and 1 get their
    // values and the others are switched off, zeroed and given a null texture, so a removed layer
    // leaves nothing behind.
    for (int k = 0; k < Slots; ++k) {
        const std::string slot = std::to_string(k);
        std::vector<float> values;
        engine::Texture* texture = nullptr;
        bool enabled = false;
        if (k < count) {
            BlockLayer& layer = layers[static_cast<std::size_t>(k)];
            values = layer.GetValues(*this);
            texture = layer.GetTexture();
            enabled = layer.GetEnabling();
        } else {
            values.assign(LayerParamsN + 1, 0.0f);
        }
        m.SetKeyword("LAYER_" + slot, enabled);
        m.SetFloatArray("_LayerValues" + slot, std::move(values));
        m.SetTexture("_LayerTexture" + slot, texture);
    }
}

void Block2::OnPopulateMesh(engine::VertexHelper& builder) {
    const glm::vec4 r = GetPixelAdjustedRect();
    const bool push = expansion_ != glm::vec2(0.0f);
    // Holds only the sign of each corner, never the distance, which is why the mesh can stay when
    // the amount changes.
    auto direction = [&](float x, float y) { return push ? glm::vec4(x, y, 0.0f, 0.0f) : glm::vec4(0.0f); };
    // The rectangle is x, y, width, height: (-50, -20, 100, 40) gives corners from (-50, -20) to
    // (50, 20).
    const engine::UIVertex quad[4] = {
        {{r.x, r.y, 0.0f}, color_, {0.0f, 0.0f}, direction(-1, -1)},
        {{r.x, r.y + r.w, 0.0f}, color_, {0.0f, 1.0f}, direction(-1, 1)},
        {{r.x + r.z, r.y + r.w, 0.0f}, color_, {1.0f, 1.0f}, direction(1, 1)},
        {{r.x + r.z, r.y, 0.0f}, color_, {1.0f, 0.0f}, direction(1, -1)},
    };
    builder.AddUIVertexQuad(quad);
}

void Block2::RefreshGuarded() {
    try {
        Refresh();
        // Reset on success, so a failure after a good refresh is logged again.
        failureLogged_ = false;
    } catch (const engine::Exception& e) {
        // The canvas refreshes every frame: said once, tried again at every pass, and the rest
        // of the UI still draws.
        if (!failureLogged_)
            engine::Log::Error("[Block2] " + (gameObject() ? gameObject()->GetName() : std::string("?")) +
                               ": cannot refresh: " + e.what());
        failureLogged_ = true;
    }
}

void Block2::OnRectTransformDimensionsChange() {
    MaskableGraphic::OnRectTransformDimensionsChange();
    // Before the first refresh has made the material there is nothing to update; OnEnable does a
    // full refresh anyway.
    if (enabled() && blockMaterial_) RefreshGuarded();
}

void Block2::OnDidApplyAnimationProperties() {
    MaskableGraphic::OnDidApplyAnimationProperties();
    RefreshGuarded();
}

// Refreshes without a change check, so edits made through GetLayer need no notification and show
// at the next pass.
void Block2::OnGUI() { RefreshGuarded(); }

void Block2::OnEnable() {
    MaskableGraphic::OnEnable();
    RefreshGuarded();
}

void Block2::OnDestroy() {
    MaskableGraphic::OnDestroy();
    SetMaterial(nullptr);
}

void Block2::Reflect(engine::FieldVisitor& v) {
    MaskableGraphic::Reflect(v);
    v.Field("cornersRadius", cornersRadius, engine::FieldRule::NonNegative());
    v.Field("layers", layers);
}

}  // namespace Tessaro::Tessaro2
