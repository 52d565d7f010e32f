#include "Voltrik/Components/InputTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "Voltrik/Components/InputController.h"
#include "Voltrik/Components/Watcher.h"
#include "Voltrik/Components/WorldCursor.h"

namespace Voltrik::Components {

void RegisterInputTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<InputController>();
    TypeRegistry::RegisterComponent<WorldCursor>();
    TypeRegistry::RegisterComponent<Watcher>();
}

}  // namespace Voltrik::Components
