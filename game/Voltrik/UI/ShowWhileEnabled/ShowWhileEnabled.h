#pragma once
// ShowWhileEnabled: shows scene objects that live outside the interface (the world cursor) exactly
// while this component is enabled: each of `objects` is activated at enabling and deactivated at
// disabling. Placed on a screen, it ties those objects to the screen being shown. Objects that are
// gone are skipped.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Voltrik::UI {

class ShowWhileEnabled : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.ShowWhileEnabled";

    // ---- authored ----
    std::vector<engine::Ref<engine::GameObject>> objects;

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool state);
};

}  // namespace Voltrik::UI
