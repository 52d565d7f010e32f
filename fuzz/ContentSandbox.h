#pragma once
// ContentSandbox: a content root for readers that only read files. It mirrors the game's data
// folder (folders made, files linked), so a fuzzed file can name the shipped templates, assets,
// models and shaders, and the fuzzed input is written into it at a path of the caller's choice.
// The mirror lives in the system's temporary folder, one per process, made on first use and
// removed at exit.
#include <string>

namespace VoltrikFuzz {

class ContentSandbox {
public:
    static ContentSandbox& Get();

    // Writes `bytes` as the file data/<path> of the sandbox, replacing what was there.
    void Write(const std::string& path, const std::string& bytes) const;
    const std::string& root() const { return root_; }

    ~ContentSandbox();
    ContentSandbox(const ContentSandbox&) = delete;
    ContentSandbox& operator=(const ContentSandbox&) = delete;

private:
    ContentSandbox();

    std::string root_;
};

// Points the content root at the sandbox while alive and restores the previous root after.
class SandboxRootScope {
public:
    SandboxRootScope();
    ~SandboxRootScope();
    SandboxRootScope(const SandboxRootScope&) = delete;
    SandboxRootScope& operator=(const SandboxRootScope&) = delete;

private:
    std::string previous_;
};

}  // namespace VoltrikFuzz
