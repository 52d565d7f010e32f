#include "engine/app/EngineTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

// The platform, task, geometry and text modules have no classes content can name.
void RegisterEngineTypes() {
    RegisterCoreTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterUiTypes();
}

}  // namespace engine
