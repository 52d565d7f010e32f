#pragma once
// LocalConfigOverrides: boolean configuration values given on the command line
// (`--config console=true`), which the start-up sequence writes over the defaults right after
// they load, so they are in place before anything reads them.
#include <string>
#include <vector>

namespace Voltrik::Managers {

struct LocalConfigOverride {
    std::string key;
    bool value = false;
};

class LocalConfigOverrides {
public:
    // "KEY=true" or "KEY=false" (the value in any letter case). Throws engine::Format with the
    // reason otherwise: no "=", an empty key, another value.
    static LocalConfigOverride Parse(const std::string& text);

    // Throws engine::Format naming the first key that the configuration defaults do not have, or
    // engine::ContentError when the defaults cannot be read. Reads the defaults from the current
    // content root.
    static void CheckKeys(const std::vector<LocalConfigOverride>& overrides);
};

}  // namespace Voltrik::Managers
