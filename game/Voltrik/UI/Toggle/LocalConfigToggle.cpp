/*
 * Moves the state of a toggle into a LocalConfig entry. Reads go through Config(), and a write
 * travels to the configuration and comes back as a change event that calls Refresh. The
 * configuration in use and the one subscribed to are held in separate references, so disabling
 * detaches from the object that was attached.
 */
#include "Voltrik/UI/Toggle/LocalConfigToggle.h"

#include "engine/core/Exceptions.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Managers/MainManager.h"

namespace Voltrik::UI {

void LocalConfigToggle::Reflect(engine::FieldVisitor& v) {
    Toggle::Reflect(v);
    v.Field("parameter", parameter);
}

Managers::LocalConfig& LocalConfigToggle::Config() {
    Managers::LocalConfig* config = localConfig_.Get();
    if (!config)
        throw engine::InvalidOperation(Tag() + "has no LocalConfig to bind \"" + parameter +
                                       "\" to: no root object with its managers is loaded");
    return *config;
}

bool LocalConfigToggle::State() { return Config().Get<bool>(parameter); }

// No redraw here: the change event that Set raises redraws every toggle on the key.
void LocalConfigToggle::SetState(bool value) { Config().Set<bool>(parameter, value); }

void LocalConfigToggle::OnEnable() {
    // Fetched before the base enabling, whose Refresh reads State() and so needs Config() to find
    // it.
    localConfig_ = Managers::MainManager::GetManager<Managers::LocalConfig>();
    Toggle::OnEnable();
    // Subscribing comes last: if the redraw throws, no subscription is left behind.
    subscribed_ = localConfig_;
    if (Managers::LocalConfig* config = subscribed_.Get())
        config->OnLocalValueChanged.Subscribe(this, &LocalConfigToggle::OnLocalValueChanged);
}

void LocalConfigToggle::OnDisable() {
    Toggle::OnDisable();
    if (Managers::LocalConfig* config = subscribed_.Get())
        config->OnLocalValueChanged.Unsubscribe(this, &LocalConfigToggle::OnLocalValueChanged);
    subscribed_ = nullptr;
}

void LocalConfigToggle::OnLocalValueChanged(const std::string& key) {
    if (key == parameter) Refresh();
}

}  // namespace Voltrik::UI
