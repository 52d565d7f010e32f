/*
 * Hands the Block class to the component registry; nothing is registered until RegisterBlockTypes
 * runs.
 */
#include "Tessaro/Block/BlockTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "Tessaro/Block/Block.h"

namespace Tessaro::Tessaro1 {

void RegisterBlockTypes() { engine::TypeRegistry::RegisterComponent<Block>(); }

}  // namespace Tessaro::Tessaro1
