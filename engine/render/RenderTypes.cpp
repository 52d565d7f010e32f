#include "engine/render/RenderTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterRenderTypes() {}

}  // namespace engine
