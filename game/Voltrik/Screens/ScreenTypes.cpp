/*
 * Makes the five navigation screen classes known to the type registry as components. UIScreen and
 * LoadingScreen are not registered here, and a further navigation screen needs its own include and
 * registration line.
 */
#include "Voltrik/Screens/ScreenTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "Voltrik/Screens/DeathScreen/DeathScreen.h"
#include "Voltrik/Screens/GameScreen/GameScreen.h"
#include "Voltrik/Screens/OptionsScreen/OptionsScreen.h"
#include "Voltrik/Screens/PauseScreen/PauseScreen.h"
#include "Voltrik/Screens/RootScreen/RootScreen.h"

namespace Voltrik::Screens {

void RegisterScreenTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<RootScreen>();
    TypeRegistry::RegisterComponent<GameScreen>();
    TypeRegistry::RegisterComponent<PauseScreen>();
    TypeRegistry::RegisterComponent<DeathScreen>();
    TypeRegistry::RegisterComponent<OptionsScreen>();
}

}  // namespace Voltrik::Screens
