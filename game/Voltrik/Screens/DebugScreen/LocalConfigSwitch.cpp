/*
 * Binds the generic switch to one boolean key of LocalConfig. OnReady finds the configuration,
 * reads the key once and then subscribes to value changes. A click only writes the negated value;
 * the border colour follows when the change event comes back through OnLocalValueChanged.
 */
#include "Voltrik/Screens/DebugScreen/LocalConfigSwitch.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Managers/MainManager.h"

namespace Voltrik::UI {

void LocalConfigSwitch::Reflect(engine::FieldVisitor& v) {
    SettingSwitch::Reflect(v);
    v.Field("parameter", parameter);
}

bool LocalConfigSwitch::State() const {
    const Managers::LocalConfig* config = localConfig.Get();
    // Without a LocalConfig this gives false instead of throwing, so the switch is still wired,
    // shows disabledColor and its clicks write nothing.
    return config && config->Get<bool>(parameter);
}

void LocalConfigSwitch::SetState(bool value) {
    if (Managers::LocalConfig* config = localConfig.Get()) config->Set<bool>(parameter, value);
}

void LocalConfigSwitch::OnReady() {
    localConfig = Managers::MainManager::GetManager<Managers::LocalConfig>();
    // This runs inside the ready signal, where a throw would end the start-up: a key that is
    // missing or not a boolean is logged here, and the switch stays grey and unwired.
    bool value = false;
    try {
        // Read before the base OnReady, so a throw leaves the button without a listener.
        value = State();
    } catch (const std::exception& e) {
        // The base OnReady, which otherwise drops this subscription, is not reached on this path.
        StopWaitingForReady();
        engine::Log::Error("[" + gameObject()->GetName() + "][LocalConfigSwitch] \"" + parameter +
                           "\" cannot be read as a boolean: " + e.what());
        return;
    }
    SettingSwitch::OnReady();
    Refresh(value);
    // Removing the earlier listener first keeps a repeated OnReady from subscribing twice.
    if (Managers::LocalConfig* config = subscribed_.Get())
        config->OnLocalValueChanged.Unsubscribe(this, &LocalConfigSwitch::OnLocalValueChanged);
    subscribed_ = localConfig;
    if (Managers::LocalConfig* config = subscribed_.Get())
        config->OnLocalValueChanged.Subscribe(this, &LocalConfigSwitch::OnLocalValueChanged);
}

void LocalConfigSwitch::OnDisable() {
    SettingSwitch::OnDisable();
    if (Managers::LocalConfig* config = subscribed_.Get())
        config->OnLocalValueChanged.Unsubscribe(this, &LocalConfigSwitch::OnLocalValueChanged);
    subscribed_ = nullptr;
}

void LocalConfigSwitch::OnLocalValueChanged(const std::string& key) {
    if (key == parameter) Refresh(State());
}

void LocalConfigSwitch::Switch() { SetState(!State()); }

}  // namespace Voltrik::UI
