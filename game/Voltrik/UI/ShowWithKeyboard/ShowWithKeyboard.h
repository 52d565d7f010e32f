#pragma once
// ShowWithKeyboard: shows `target` (a hint naming keys and mouse buttons) exactly on the platforms
// played with a keyboard and a mouse, desktops and browsers; on phones it stays hidden. Decided
// when this component is enabled. Put it on an object that stays active (the target's parent).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Voltrik::UI {

class ShowWithKeyboard : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.ShowWithKeyboard";

    // ---- authored ----
    engine::Ref<engine::GameObject> target;

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
};

}  // namespace Voltrik::UI
