/*
 * Holds no logic: it registers the scene's start-up settings as fields, after those of the base
 * behaviour.
 */
#include "Voltrik/Components/SceneData.h"

#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::Components {

void SceneData::Reflect(engine::FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("cameraSpawn", cameraSpawn);
    v.Field("heroSpawnPosition", heroSpawnPosition);
    v.Field("locationGenerator", locationGenerator);
}

}  // namespace Voltrik::Components
