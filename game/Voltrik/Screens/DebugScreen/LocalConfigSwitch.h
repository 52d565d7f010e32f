#pragma once
// LocalConfigSwitch: a setting switch for the boolean configuration value `parameter` of the root
// object's LocalConfig. Once ready it shows the value and follows every change of that key (from
// any writer) until disabled; a click writes the negated value, and the change event then redraws
// every switch and toggle bound to the key. A key missing from the configuration, or a value that
// is not a boolean, is logged as an error naming the switch and the key; the switch stays grey.
#include <string>

#include "engine/core/Ref.h"
#include "Voltrik/Managers/LocalConfig.h"
#include "Voltrik/Screens/DebugScreen/SettingSwitch.h"

namespace Voltrik::UI {

class LocalConfigSwitch : public SettingSwitch {
public:
    static constexpr const char* ClassName = "Voltrik.UI.LocalConfigSwitch";

    // ---- authored ----
    std::string parameter;

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnReady() override;
    void OnDisable() override;
    void Switch() override;

private:
    bool State() const;
    void SetState(bool value);
    void OnLocalValueChanged(const std::string& key);

    engine::Ref<Managers::LocalConfig> localConfig;
    // The configuration whose change event is subscribed.
    engine::Ref<Managers::LocalConfig> subscribed_;
};

}  // namespace Voltrik::UI
