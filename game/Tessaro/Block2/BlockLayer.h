#pragma once
// BlockLayer: one named layer of a Block2. It holds a data object of every kind; only the one
// its `type` selects is used, the others keep their values. GetValues, GetTexture, GetExpansion
// and GetEnabling forward to that one; a `type` outside BlockLayerType throws
// KeyNotFound naming the value.
#include <map>
#include <string>

#include "engine/reflect/FieldVisitor.h"
#include "Tessaro/Block2/BlockLayerType.h"
#include "Tessaro/Block2/Border.h"
#include "Tessaro/Block2/GradientBorder.h"
#include "Tessaro/Block2/GradientColor.h"
#include "Tessaro/Block2/Image.h"
#include "Tessaro/Block2/Shadow.h"
#include "Tessaro/Block2/SolidColor.h"

namespace Tessaro::Tessaro2 {

class BlockLayer {
public:
    std::string name;
    BlockLayerType type = BlockLayerType::SolidColor;
    SolidColor solidColor;
    GradientColor gradientColor;
    Image image;
    Border border;
    GradientBorder gradientBorder;
    Shadow shadow;

    BlockLayer();
    // Copies keep their own map onto their own data objects.
    BlockLayer(const BlockLayer& other);
    BlockLayer& operator=(const BlockLayer& other);

    std::vector<float> GetValues(const Block2& parent) { return Data().GetValues(parent); }
    engine::Texture* GetTexture() { return Data().GetTexture(); }
    glm::vec2 GetExpansion() { return Data().GetExpansion(); }
    bool GetEnabling() { return Data().GetEnabling(); }

    void Reflect(engine::FieldVisitor& v);

private:
    ILayerData& Data();
    void MapTypes();

    std::map<BlockLayerType, ILayerData*> types_;
};

}  // namespace Tessaro::Tessaro2
