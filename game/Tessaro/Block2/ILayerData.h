#pragma once
// ILayerData: what a Block2 asks of one layer's data when it refreshes: the packed values for its
// shader slot, the texture for that slot (or null), how far the layer reaches beyond the block
// (canvas units per axis), and whether the shader should draw the slot at all.
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Texture;
}

namespace Tessaro::Tessaro2 {

class Block2;

class ILayerData {
public:
    virtual ~ILayerData() = default;
    virtual std::vector<float> GetValues(const Block2& parent) = 0;
    virtual engine::Texture* GetTexture() = 0;
    virtual glm::vec2 GetExpansion() = 0;
    virtual bool GetEnabling() = 0;
};

}  // namespace Tessaro::Tessaro2
