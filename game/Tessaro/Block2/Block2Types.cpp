/*
 * Hands Block2 to the engine's type registry when its one function is called.
 */
#include "Tessaro/Block2/Block2Types.h"

#include "engine/reflect/TypeRegistry.h"
#include "Tessaro/Block2/Block2.h"

namespace Tessaro::Tessaro2 {

void RegisterBlock2Types() { engine::TypeRegistry::RegisterComponent<Block2>(); }

}  // namespace Tessaro::Tessaro2
