/*
 * Derives the target's visibility afresh from the objects' own active flags on enabling and each
 * frame, keeping no state between checks.
 */
#include "Voltrik/UI/ShowWhenNoneShown/ShowWhenNoneShown.h"

#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::UI {

void ShowWhenNoneShown::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("target", target);
    v.Field("objects", objects);
}

void ShowWhenNoneShown::OnEnable() { Refresh(); }

void ShowWhenNoneShown::Update() { Refresh(); }

void ShowWhenNoneShown::Refresh() {
    engine::GameObject* shown = target.Get();
    if (!shown) return;
    bool any = false;
    // References to objects that are gone count as not shown, so an empty list, or one with only
    // such references, shows the target.
    for (const engine::Ref<engine::GameObject>& ref : objects)
        if (const engine::GameObject* go = ref.Get()) any = any || go->activeSelf();
    // Only on a change: activating an active object is not free.
    if (shown->activeSelf() == any) shown->SetActive(!any);
}

}  // namespace Voltrik::UI
