/*
 * Passes the tile set's grid values and tile list to one visitor, then checks the list that
 * visitor has just filled.
 */
#include "Voltrik/Locations/TileSet.h"

#include <string>

#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::Locations {

void TileSet::Reflect(engine::FieldVisitor& visitor) {
    DataAsset::Reflect(visitor);
    visitor.Field("tileSize", tileSize);
    visitor.Field("tileScale", tileScale);
    visitor.Field("samples", samples);
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (!samples[i]) {
            // The index goes into the field name, so a null third entry is reported as samples[2].
            const std::string field = "samples[" + std::to_string(i) + "]";
            visitor.RejectField(field.c_str(), "null: name a tile data file (\"tiles/NAME.json\") or remove the entry");
        }
}

}  // namespace Voltrik::Locations
