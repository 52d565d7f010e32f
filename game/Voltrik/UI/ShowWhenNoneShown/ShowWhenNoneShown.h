#pragma once
// ShowWhenNoneShown: shows `target` exactly when none of `objects` is shown (active), checked when
// enabled and every frame after: a "nothing to set here" note in place of controls the platform
// hides. Put it on an object that stays active (the target's parent), not on the target itself.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Voltrik::UI {

class ShowWhenNoneShown : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.ShowWhenNoneShown";

    // ---- authored ----
    engine::Ref<engine::GameObject> target;
    std::vector<engine::Ref<engine::GameObject>> objects;

    // Shows or hides the target now.
    void Refresh();

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace Voltrik::UI
