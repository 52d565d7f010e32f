/*
 * Registers the widget components with the TypeRegistry in one call, one line per class.
 */
#include "Voltrik/UI/WidgetTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "Voltrik/UI/Bar.h"
#include "Voltrik/UI/Gallery/GalleryDemo.h"
#include "Voltrik/UI/Gallery/GalleryLayout.h"
#include "Voltrik/UI/MapView/MapView.h"
#include "Voltrik/UI/SafeArea/SafeArea.h"
#include "Voltrik/UI/ShowWhenNoneShown/ShowWhenNoneShown.h"
#include "Voltrik/UI/ShowWhileEnabled/ShowWhileEnabled.h"
#include "Voltrik/UI/ShowWithKeyboard/ShowWithKeyboard.h"
#include "Voltrik/UI/Tabs/Tab.h"
#include "Voltrik/UI/Tabs/Tabs.h"
#include "Voltrik/UI/Toggle/LocalConfigToggle.h"
#include "Voltrik/UI/Toggle/Toggle.h"

namespace Voltrik::UI {

// A further widget needs its header included above and its own line here. The touch sticks are not
// in this list, so this call does not register them.
void RegisterWidgetTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Toggle>();
    TypeRegistry::RegisterComponent<LocalConfigToggle>();
    TypeRegistry::RegisterComponent<Tabs::Tab>();
    // The first Tabs is the namespace and the second the class inside it, which is why the name is
    // doubled here and Tab needs the same prefix.
    TypeRegistry::RegisterComponent<Tabs::Tabs>();
    TypeRegistry::RegisterComponent<Bar>();
    TypeRegistry::RegisterComponent<GalleryLayout>();
    TypeRegistry::RegisterComponent<GalleryDemo>();
    TypeRegistry::RegisterComponent<SafeArea>();
    TypeRegistry::RegisterComponent<MapView>();
    TypeRegistry::RegisterComponent<ShowWhileEnabled>();
    TypeRegistry::RegisterComponent<ShowWhenNoneShown>();
    TypeRegistry::RegisterComponent<ShowWithKeyboard>();
}

}  // namespace Voltrik::UI
