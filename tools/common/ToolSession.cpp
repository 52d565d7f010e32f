#include "common/ToolSession.h"

#include "common/ToolError.h"
#include "engine/app/EngineTypes.h"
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
}

ToolSession::~ToolSession() {
    engine::ResetAll();
    engine::Content::SetRoot(previousRoot_);
}

void ToolSession::Frame() { loop_.Frame(FrameSeconds); }

}  // namespace Voltrik::Tools
