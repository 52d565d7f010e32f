// The sound loader on one fuzzed WAV file: read, measured and converted for the (dummy) device.
#include <string>

#include "ContentSandbox.h"
#include "FuzzTarget.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Exceptions.h"

namespace VoltrikFuzz {

bool RunSound(const std::string& input) {
    const std::string path = "sounds/Fuzz.wav";
    SandboxRootScope root;
    ContentSandbox::Get().Write(path, input);
    try {
        engine::AudioClip::FromFile(path);
        return true;
    } catch (const engine::ContentError&) {
        return false;
    }
}

}  // namespace VoltrikFuzz
