/*
 * Switches a list of objects on and off with this component's own enabling and disabling.
 */
#include "Voltrik/UI/ShowWhileEnabled/ShowWhileEnabled.h"

#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::UI {

void ShowWhileEnabled::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("objects", objects);
}

void ShowWhileEnabled::OnEnable() { Show(true); }

void ShowWhileEnabled::OnDisable() { Show(false); }

// No earlier state is remembered: disabling also hides objects that were active before enabling.
void ShowWhileEnabled::Show(bool state) {
    for (const engine::Ref<engine::GameObject>& ref : objects)
        if (engine::GameObject* go = ref.Get()) go->SetActive(state);
}

}  // namespace Voltrik::UI
