/*
 * Gathers the registration of this group of components in one call, so a new bot or spawner type
 * needs its include and its own line here.
 */
#include "Voltrik/Components/BotTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "Voltrik/Components/Autopilot.h"
#include "Voltrik/Components/Bot.h"
#include "Voltrik/Components/BotEasy.h"
#include "Voltrik/Components/BotMedium.h"
#include "Voltrik/Components/MobileSpawner.h"
#include "Voltrik/Objects/Units/Spawner/Spawner.h"

namespace Voltrik::Components {

void RegisterBotTypes() {
    using engine::TypeRegistry;
    // Each call names one class; registering a base does not cover the classes derived from it.
    TypeRegistry::RegisterComponent<Bot>();
    TypeRegistry::RegisterComponent<BotEasy>();
    TypeRegistry::RegisterComponent<BotMedium>();
    TypeRegistry::RegisterComponent<MobileSpawner>();
    TypeRegistry::RegisterComponent<Autopilot>();
    TypeRegistry::RegisterComponent<Spawner>();
}

}  // namespace Voltrik::Components
