/*
 * Fills the engine's type registry with the game's classes in a single pass. Some classes are
 * handed over one at a time as template arguments, the others through group functions that the
 * modules provide. Nothing is returned or kept here; the only result is the changed state of the
 * registry, which is why this has to run before content is loaded.
 */
#include "Voltrik/RegisterTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "Tessaro/Block/BlockTypes.h"
#include "Tessaro/Block2/Block2Types.h"
#include "Voltrik/Components/AttractTypes.h"
#include "Voltrik/Components/BotTypes.h"
#include "Tessaro/Block3/Block3Types.h"
#include "Voltrik/Components/Controller.h"
#include "Voltrik/Components/Hover.h"
#include "Voltrik/Components/InputTypes.h"
#include "Voltrik/Components/ItemSocket.h"
#include "Voltrik/Components/ObjectLink.h"
#include "Voltrik/Components/SceneData.h"
#include "Voltrik/Components/WorldTypes.h"
#include "Voltrik/Editor/EditorTypes.h"
#include "Voltrik/Locations/LocationTypes.h"
#include "Voltrik/Locations/Voxel/VoxelTypes.h"
#include "Voltrik/Managers/DebugManager.h"
#include "Voltrik/Managers/GameManager.h"
#include "Voltrik/Managers/InputManager.h"
#include "Voltrik/Managers/LocalConfig.h"
#include "Voltrik/Managers/MainManager.h"
#include "Voltrik/Managers/ObjectStorage.h"
#include "Voltrik/Managers/UIManager.h"
#include "Voltrik/Objects/Items/Guns/WeaponTypes.h"
#include "Voltrik/Objects/Obj.h"
#include "Voltrik/Objects/Units/Unit.h"
#include "Voltrik/Screens/DebugScreen/DebugScreenTypes.h"
#include "Voltrik/Screens/LoadingScreen.h"
#include "Voltrik/Screens/ScreenTypes.h"
#include "Voltrik/Screens/UIScreen.h"
#include "Voltrik/UI/DisplayModeSelect/DisplayModeSelect.h"
#include "Voltrik/UI/FullScreenButton.h"
#include "Voltrik/UI/ProgressBar.h"
#include "Voltrik/UI/ResolutionSelect/ResolutionSelect.h"
#include "Voltrik/UI/Select/DropdownItem.h"
#include "Voltrik/UI/Select/Select.h"
#include "Voltrik/UI/WidgetTypes.h"

namespace Voltrik {

void RegisterTypes() {
    using engine::TypeRegistry;
    // The class is a template argument, so a new line in this list also needs the header of its
    // class among the includes above.
    TypeRegistry::RegisterComponent<Managers::MainManager>();
    TypeRegistry::RegisterComponent<Managers::UIManager>();
    TypeRegistry::RegisterComponent<Managers::GameManager>();
    TypeRegistry::RegisterComponent<Managers::InputManager>();
    TypeRegistry::RegisterComponent<Managers::LocalConfig>();
    TypeRegistry::RegisterComponent<Managers::ObjectStorage>();
    TypeRegistry::RegisterComponent<Managers::DebugManager>();
    TypeRegistry::RegisterComponent<Screens::UIScreen>();
    TypeRegistry::RegisterComponent<Screens::LoadingScreen>();
    TypeRegistry::RegisterComponent<Obj>();
    // Unit derives from Obj but needs its own call, since a template call for a base class cannot
    // find the classes derived from it.
    TypeRegistry::RegisterComponent<Unit>();
    TypeRegistry::RegisterComponent<Components::Hover>();
    TypeRegistry::RegisterComponent<Components::ObjectLink>();
    TypeRegistry::RegisterComponent<Components::Controller>();
    TypeRegistry::RegisterComponent<Components::ItemSocket>();
    TypeRegistry::RegisterComponent<Components::SceneData>();
    TypeRegistry::RegisterComponent<UI::ProgressBar>();
    TypeRegistry::RegisterComponent<UI::Select>();
    TypeRegistry::RegisterComponent<UI::DropdownItem>();
    TypeRegistry::RegisterComponent<UI::ResolutionSelect>();
    TypeRegistry::RegisterComponent<UI::DisplayModeSelect>();
    TypeRegistry::RegisterComponent<UI::FullScreenButton>();
    // From here on each call brings in a whole group, so a class that belongs to one of them is
    // added in that group's function and not in the list above. A forgotten call still compiles;
    // it shows only when content names a class of that group.
    Components::RegisterWorldTypes();
    Screens::RegisterScreenTypes();
    Screens::RegisterDebugScreenTypes();
    RegisterWeaponTypes();
    Locations::RegisterLocationTypes();
    Locations::RegisterVoxelTypes();
    Editor::RegisterEditorTypes();
    // The namespaces count from 1, while the first function carries no number: Tessaro1 goes with
    // RegisterBlockTypes, Tessaro2 with RegisterBlock2Types and Tessaro3 with RegisterBlock3Types
    // further down.
    Tessaro::Tessaro1::RegisterBlockTypes();
    Tessaro::Tessaro2::RegisterBlock2Types();
    Components::RegisterBotTypes();
    Tessaro::Tessaro3::RegisterBlock3Types();
    UI::RegisterWidgetTypes();
    Components::RegisterInputTypes();
    Components::RegisterAttractTypes();
}

}  // namespace Voltrik
