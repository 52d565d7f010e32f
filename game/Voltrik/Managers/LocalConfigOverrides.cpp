/*
 * Turns KEY=true or KEY=false arguments into pairs of key and boolean, and checks the keys against
 * the configuration defaults. Parse() looks at the text alone, while CheckKeys() loads a
 * LocalConfig of its own and leaves the running game's table alone. A malformed argument and an
 * unknown key both end as engine::Format.
 */
#include "Voltrik/Managers/LocalConfigOverrides.h"

#include <memory>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "Voltrik/Managers/LocalConfig.h"

namespace Voltrik::Managers {

namespace {

bool EqualsIgnoringCase(const std::string& a, const char* b) {
    const std::string other(b);
    if (a.size() != other.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(other[i])) return false;
    }
    return true;
}

}  // namespace

// Splits at the first "=", so "a=b=true" has the key "a" and the refused value "b=true". Blanks
// are not trimmed on either side.
LocalConfigOverride LocalConfigOverrides::Parse(const std::string& text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        throw engine::Format("expects KEY=true or KEY=false, e.g. console=true, not " + engine::JsonText::Quote(text));
    LocalConfigOverride o;
    o.key = text.substr(0, equals);
    const std::string value = text.substr(equals + 1);
    if (EqualsIgnoringCase(value, "true")) {
        o.value = true;
    } else if (EqualsIgnoringCase(value, "false")) {
        o.value = false;
    } else {
        throw engine::Format(o.key + ": the value must be true or false, not " + engine::JsonText::Quote(value));
    }
    return o;
}

void LocalConfigOverrides::CheckKeys(const std::vector<LocalConfigOverride>& overrides) {
    // Without overrides the defaults are not read, so trouble in them does not show here.
    if (overrides.empty()) return;
    // The table the game will start from, read the way the game reads it.
    const std::unique_ptr<engine::GameObject> holder = engine::GameObject::CreateDetached("LocalConfigOverrides");
    LocalConfig* defaults = holder->AddComponent<LocalConfig>();
    defaults->Init();
    for (const LocalConfigOverride& o : overrides) {
        // Read as std::string because that accepts whatever text is stored, and a null too: only
        // the key's presence is tested, not that its value is boolean.
        try {
            (void)defaults->Get<std::string>(o.key);
        } catch (const engine::KeyNotFound&) {
            throw engine::Format("no configuration value " + engine::JsonText::Quote(o.key) +
                                 " in the defaults (config/local_config_defaults.json)");
        }
    }
}

}  // namespace Voltrik::Managers
