#pragma once
// LocalConfigToggle: a toggle whose state is the configuration value `parameter` (read as bool)
// of the root object's LocalConfig. A click writes the value; the configuration's change event
// redraws every toggle bound to the same key, this one included, while they are enabled.
//
// Enabling takes the LocalConfig from the manager registry, redraws from it and subscribes to its
// change event; disabling unsubscribes. A key missing from the configuration fails the enabling
// with the configuration's KeyNotFound; with no root object loaded the toggle throws
// InvalidOperation naming itself.
#include <string>

#include "engine/core/Ref.h"
#include "Voltrik/Managers/LocalConfig.h"
#include "Voltrik/UI/Toggle/Toggle.h"

namespace Voltrik::UI {

class LocalConfigToggle : public Toggle {
public:
    static constexpr const char* ClassName = "Voltrik.UI.LocalConfigToggle";

    std::string parameter;

    bool State() override;
    void SetState(bool value) override;

    Managers::LocalConfig* localConfig() const { return localConfig_.Get(); }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLocalValueChanged(const std::string& key);
    Managers::LocalConfig& Config();

    engine::Ref<Managers::LocalConfig> localConfig_;
    // The configuration whose event is subscribed.
    engine::Ref<Managers::LocalConfig> subscribed_;
};

}  // namespace Voltrik::UI
