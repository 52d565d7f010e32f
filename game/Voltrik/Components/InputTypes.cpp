/*
 * Gathers the registration of the components behind player input in one call, covering both the
 * ones in this namespace and the touch controls from the UI namespace. A new input component needs
 * its include and its own line here.
 */
#include "Voltrik/Components/InputTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "Voltrik/Components/InputController.h"
#include "Voltrik/Components/MapWatcher.h"
#include "Voltrik/Components/TrajectoryRenderer.h"
#include "Voltrik/Components/Watcher.h"
#include "Voltrik/Components/WorldCursor.h"
#include "Voltrik/UI/TouchAxis/TouchAxis.h"
#include "Voltrik/UI/TouchAxis/TouchAxisDirection.h"
#include "Voltrik/UI/TouchAxis/TouchAxisMovement.h"

namespace Voltrik::Components {

void RegisterInputTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<InputController>();
    TypeRegistry::RegisterComponent<WorldCursor>();
    TypeRegistry::RegisterComponent<Watcher>();
    TypeRegistry::RegisterComponent<MapWatcher>();
    TypeRegistry::RegisterComponent<TrajectoryRenderer>();
    // The UI prefix resolves to Voltrik::UI through the enclosing namespace, so no using
    // declaration is needed.
    TypeRegistry::RegisterComponent<UI::TouchAxis>();
    TypeRegistry::RegisterComponent<UI::TouchAxisMovement>();
    TypeRegistry::RegisterComponent<UI::TouchAxisDirection>();
}

}  // namespace Voltrik::Components
