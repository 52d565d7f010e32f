/*
 * Registers the transform, canvas and camera components directly, then has the physics, render and
 * platform modules add theirs. Content loading rejects component types the registry doesn't know,
 * so this must run before content that uses them is loaded.
 */
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/PlatformTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Camera.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RegisterEngineTypes() {
    TypeRegistry::RegisterComponent<Transform>();
    TypeRegistry::RegisterComponent<RectTransform>();
    TypeRegistry::RegisterComponent<Canvas>();
    TypeRegistry::RegisterComponent<CanvasScaler>();
    TypeRegistry::RegisterComponent<Camera>();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterPlatformTypes();
}

}  // namespace engine
