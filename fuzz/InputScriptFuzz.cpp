// The input-script parser on one fuzzed script.
#include <string>

#include "FuzzTarget.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/InputScript.h"

namespace VoltrikFuzz {

bool RunInputScript(const std::string& input) {
    try {
        engine::InputScript::Parse(input, "Fuzz.script");
        return true;
    } catch (const engine::Format&) {
        return false;
    }
}

}  // namespace VoltrikFuzz
