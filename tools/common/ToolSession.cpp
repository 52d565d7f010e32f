#include "common/ToolSession.h"

#include <filesystem>

#include "common/ToolError.h"
#include "engine/app/EngineTypes.h"
#include "engine/app/Subsystems.h"
#include "engine/core/Content.h"
#include "Voltrik/RegisterTypes.h"

namespace Voltrik::Tools {

ToolSession::ToolSession(const std::string& dataDir) : previousRoot_(engine::Content::Root()) {
    if (!dataDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(dataDir, ec)) throw ToolError("--data: no folder " + dataDir);
        engine::Content::SetRoot(dataDir);
    }
    // Registering again is harmless, so a session works in a process that already did.
    engine::RegisterEngineTypes();
    Voltrik::RegisterTypes();
}

ToolSession::~ToolSession() {
    engine::ResetAll();
    engine::Content::SetRoot(previousRoot_);
}

void ToolSession::Frame() { loop_.Frame(FrameSeconds); }

}  // namespace Voltrik::Tools
