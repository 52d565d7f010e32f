/*
 * Routes a layer's calls to whichever of its data objects `type` selects, through a map of raw
 * pointers into the layer itself. Both constructors fill that map, and Data looks `type` up in it
 * on each call, so a changed `type` takes effect at once. The map must not travel with a copy,
 * because its pointers would lead into the other layer.
 */
#include "Tessaro/Block2/BlockLayer.h"

#include "engine/core/Exceptions.h"

namespace Tessaro::Tessaro2 {

BlockLayer::BlockLayer() { MapTypes(); }

// Declaring this suppresses the implicit move, so a growing vector of layers also comes through
// here and maps the new addresses.
BlockLayer::BlockLayer(const BlockLayer& other)
    : name(other.name),
      type(other.type),
      solidColor(other.solidColor),
      gradientColor(other.gradientColor),
      image(other.image),
      border(other.border),
      gradientBorder(other.gradientBorder),
      shadow(other.shadow) {
    MapTypes();
}

BlockLayer& BlockLayer::operator=(const BlockLayer& other) {
    name = other.name;
    type = other.type;
    solidColor = other.solidColor;
    gradientColor = other.gradientColor;
    image = other.image;
    border = other.border;
    gradientBorder = other.gradientBorder;
    shadow = other.shadow;
    // types_ is left alone: this layer's members keep their addresses, so its map still holds.
    return *this;
}

void BlockLayer::MapTypes() {
    types_ = {{BlockLayerType::SolidColor, &solidColor},         {BlockLayerType::GradientColor, &gradientColor},
              {BlockLayerType::Image, &image},                   {BlockLayerType::Border, &border},
              {BlockLayerType::GradientBorder, &gradientBorder}, {BlockLayerType::Shadow, &shadow}};
}

ILayerData& BlockLayer::Data() {
    const auto it = types_.find(type);
    if (it == types_.end())
        throw engine::KeyNotFound("layer \"" + name + "\": type " + std::to_string(static_cast<std::int32_t>(type)) +
                                       " is not a BlockLayerType");
    return *it->second;
}

void BlockLayer::Reflect(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("type", type);
    v.Field("solidColor", solidColor);
    v.Field("gradientColor", gradientColor);
    v.Field("image", image);
    v.Field("border", border);
    v.Field("gradientBorder", gradientBorder);
    v.Field("shadow", shadow);
}

}  // namespace Tessaro::Tessaro2
