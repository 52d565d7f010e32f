#pragma once
// The platform identity the game checks (touch control on phones, the exit button on desktops,
// full-screen buttons in browsers). Linux, Windows and macOS players all count as desktops.
#include <optional>
#include <string>

namespace engine {

enum class RuntimePlatform { Linux, Windows, MacOS, Android, IPhone, WebGL };

const char* RuntimePlatformName(RuntimePlatform p);
// The platform this program was compiled for: what Application::platform starts as.
constexpr RuntimePlatform NativeRuntimePlatform() {
#if defined(_WIN32)
    return RuntimePlatform::Windows;
#elif defined(__EMSCRIPTEN__)
    return RuntimePlatform::WebGL;
#else
    return RuntimePlatform::Linux;
#endif
}
// "android", "ios", "webgl", "windows", "linux", "macos" (any letter case); empty if unknown.
std::optional<RuntimePlatform> ParseRuntimePlatform(const std::string& name);

}  // namespace engine
