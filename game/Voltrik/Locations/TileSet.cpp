#include "Voltrik/Locations/TileSet.h"

#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::Locations {

void TileSet::Reflect(engine::FieldVisitor& visitor) {
    DataAsset::Reflect(visitor);
    visitor.Field("tileSize", tileSize);
    visitor.Field("tileScale", tileScale);
    visitor.Field("samples", samples);
}

}  // namespace Voltrik::Locations
