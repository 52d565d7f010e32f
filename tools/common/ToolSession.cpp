#include "common/ToolSession.h"

#include "common/ToolError.h"
#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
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
    engine::MainLoop::Shutdown();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Application::Reset();
    engine::Screen::Reset();
    engine::Content::SetRoot(previousRoot_);
}

void ToolSession::Frame() { loop_.Frame(FrameSeconds); }

}  // namespace Voltrik::Tools
