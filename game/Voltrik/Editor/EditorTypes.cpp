/*
 * Makes the orbit camera and the level preview known to the TypeRegistry through one call, one
 * registration per type.
 */
#include "Voltrik/Editor/EditorTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "Voltrik/Editor/LevelPreview.h"
#include "Voltrik/Editor/OrbitCamera.h"

namespace Voltrik::Editor {

void RegisterEditorTypes() {
    engine::TypeRegistry::RegisterComponent<OrbitCamera>();
    engine::TypeRegistry::RegisterComponent<LevelPreview>();
}

}  // namespace Voltrik::Editor
