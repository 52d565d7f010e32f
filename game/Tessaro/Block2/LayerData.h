#pragma once
// LayerData: the defaults every layer kind starts from: ten zeros, no texture, no expansion,
// enabled.
#include "Tessaro/Block2/ILayerData.h"
#include "Tessaro/Block2/LayerPacking.h"

namespace Tessaro::Tessaro2 {

class LayerData : public ILayerData {
public:
    // Floats per packed layer.
    static constexpr int LayerParamsN = LayerPacking::LayerParamsN;

    std::vector<float> GetValues(const Block2&) override { return std::vector<float>(LayerParamsN, 0.0f); }
    engine::Texture* GetTexture() override { return nullptr; }
    glm::vec2 GetExpansion() override { return {0.0f, 0.0f}; }
    bool GetEnabling() override { return true; }
};

}  // namespace Tessaro::Tessaro2
