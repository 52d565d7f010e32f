#pragma once
// ToolSession: the engine as a designer tool runs it: content read from a data folder, every
// component and asset class registered, frames through the real main loop on the null backend.
// Create one session per tool run, on the main thread; while it lives it owns the engine's global
// state. Its end destroys every scene, object, task and cached asset and puts the content root
// and the clocks back, so a process (the test suite) may run one session after another.
#include <string>

#include "engine/app/MainLoop.h"
#include "engine/platform/PlatformBackend.h"

namespace Voltrik::Tools {

class ToolSession {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    // `dataDir` empty keeps the built-in data folder; else every file comes from `dataDir` alone.
    // Throws ToolError when it is no folder that can be read.
    explicit ToolSession(const std::string& dataDir);
    ~ToolSession();
    ToolSession(const ToolSession&) = delete;
    ToolSession& operator=(const ToolSession&) = delete;

    // One frame of FrameSeconds through every phase of the main loop.
    void Frame();

private:
    engine::NullBackend backend_;
    engine::MainLoop loop_{backend_};
    std::string previousRoot_;
};

}  // namespace Voltrik::Tools
