#include "common/ToolSession.h"

#include "common/ToolError.h"
#include "engine/app/EngineTypes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/app/Subsystems.h"
#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "Voltrik/RegisterTypes.h"

namespace Voltrik::Tools {

ToolSession::ToolSession(const std::string& dataDir) : previousRoot_(engine::Content::Root()) {
    if (!dataDir.empty()) {
        try {
            engine::Content::CheckFolder(dataDir);
        } catch (const engine::ContentError& e) {
            throw ToolError(std::string("--data: ") + e.what());
        }
        engine::Content::SetRoot(dataDir);
    }
    // Registering again is harmless, so a session works in a process that already did.
    engine::RegisterEngineTypes();
    Voltrik::RegisterTypes();
    // Tools play no sound: templates with sound sources (units on enemy tiles) must neither
    // touch the sound card nor add a line to a tool's output.
    engine::AudioDevice::SetPreferredDriver("none");
    engine::Log::SetStderrEnabled(false);
    engine::AudioDevice::Open();
    engine::Log::SetStderrEnabled(true);
}

ToolSession::~ToolSession() {
    engine::ResetAll();
    engine::AudioDevice::Shutdown();
    engine::AudioDevice::SetPreferredDriver("");
    engine::Content::SetRoot(previousRoot_);
}

void ToolSession::Frame() { loop_.Frame(FrameSeconds); }

}  // namespace Voltrik::Tools
