// The input-script parser on one fuzzed script; what it accepts must be playable.
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzTarget.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/InputScript.h"

namespace VoltrikFuzz {

// Returns false only for the parser's own Format error. A broken promise in an accepted script
// throws logic_error, which escapes to the caller as a fault.
bool RunInputScript(const std::string& input) {
    engine::InputScript script;
    try {
        script = engine::InputScript::Parse(input, "Fuzz.script");
    } catch (const engine::Format&) {
        return false;
    }
    // Starting at 0 also rejects a negative first frame. Equal frames pass: 0, 3, 3 is fine, 3, 2
    // throws.
    std::int64_t frame = 0;
    for (const engine::ScriptedInputEvent& e : script.events()) {
        const std::string at = "line " + std::to_string(e.line) + ": ";
        if (!std::isfinite(e.value.x) || !std::isfinite(e.value.y))
            throw std::logic_error(at + "accepted a position or scroll that is no finite number");
        if (e.frame < frame) throw std::logic_error(at + "accepted a frame before the previous line's");
        frame = e.frame;
    }
    return true;
}

}  // namespace VoltrikFuzz
