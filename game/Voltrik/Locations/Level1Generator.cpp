#include "Voltrik/Locations/Level1Generator.h"

#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::Locations {

void Level1Generator::Reflect(engine::FieldVisitor& visitor) {
    LocationGeneratorWfc::Reflect(visitor);
    visitor.Field("startTile", startTile);
    visitor.Field("exitTile", exitTile);
}

engine::Task<void> Level1Generator::Generate() { co_return; }
glm::vec3 Level1Generator::GetStartPosition() { return startPosition; }

}  // namespace Voltrik::Locations
