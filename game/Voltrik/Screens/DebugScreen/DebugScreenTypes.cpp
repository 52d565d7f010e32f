/*
 * Enters nine component types of the debug screen in the engine's type registry, all through one
 * function. No component is created here: each concrete type is only passed to RegisterComponent
 * as a template argument, which is why the header of every listed panel is included.
 */
#include "Voltrik/Screens/DebugScreen/DebugScreenTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "Voltrik/Screens/DebugScreen/DebugInfo.h"
#include "Voltrik/Screens/DebugScreen/DebugNotification.h"
#include "Voltrik/Screens/DebugScreen/DebugScreen.h"
#include "Voltrik/Screens/DebugScreen/FpsMeter.h"
#include "Voltrik/Screens/DebugScreen/LocalConfigSwitch.h"
#include "Voltrik/Screens/DebugScreen/LogMessage.h"
#include "Voltrik/Screens/DebugScreen/Logs.h"
#include "Voltrik/Screens/DebugScreen/RamStatus.h"
#include "Voltrik/Screens/DebugScreen/TouchShower.h"

namespace Voltrik::Screens {

void RegisterDebugScreenTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<DebugScreen>();
    TypeRegistry::RegisterComponent<UI::Logs>();
    TypeRegistry::RegisterComponent<UI::LogMessage>();
    TypeRegistry::RegisterComponent<UI::DebugNotification>();
    TypeRegistry::RegisterComponent<UI::DebugInfo>();
    TypeRegistry::RegisterComponent<UI::RamStatus>();
    TypeRegistry::RegisterComponent<FpsMeter>();
    TypeRegistry::RegisterComponent<UI::TouchShower>();
    // Its base SettingSwitch is not registered: Switch is pure virtual there, so no instance could
    // be made.
    TypeRegistry::RegisterComponent<UI::LocalConfigSwitch>();
}

}  // namespace Voltrik::Screens
