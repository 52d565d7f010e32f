/*
 * Makes the module's component types and its material asset known to the TypeRegistry in a single
 * call; the concrete renderers are listed one by one, while their base Renderer is left out, being
 * abstract and so impossible to create.
 */
#include "engine/render/RenderTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderTypes() {
    TypeRegistry::RegisterComponent<Camera>();
    TypeRegistry::RegisterComponent<Light>();
    TypeRegistry::RegisterComponent<RenderSettings>();
    TypeRegistry::RegisterComponent<MeshFilter>();
    TypeRegistry::RegisterComponent<MeshRenderer>();
    TypeRegistry::RegisterComponent<SpriteRenderer>();
    TypeRegistry::RegisterComponent<LineRenderer>();
    TypeRegistry::RegisterComponent<ParticleSystem>();
    TypeRegistry::RegisterAsset<MaterialAsset>();
}

}  // namespace engine
