/*
 * Maps platforms to lower-case names and back. Parsing lower-cases its input and compares it with
 * what RuntimePlatformName returns, so those names are spelled in one place.
 */
#include "engine/platform/RuntimePlatform.h"

#include <algorithm>
#include <cctype>

namespace engine {

const char* RuntimePlatformName(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::Linux: return "linux";
        case RuntimePlatform::Windows: return "windows";
        case RuntimePlatform::MacOS: return "macos";
        case RuntimePlatform::Android: return "android";
        case RuntimePlatform::IPhone: return "ios";
        case RuntimePlatform::WebGL: return "webgl";
    }
    // Reached only by a value that is none of the enumerators.
    return "linux";
}

std::optional<RuntimePlatform> ParseRuntimePlatform(const std::string& name) {
    std::string n = name;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A new platform needs an entry here as well as in the switch, or its name will not parse.
    for (RuntimePlatform p : {RuntimePlatform::Linux, RuntimePlatform::Windows, RuntimePlatform::MacOS,
                              RuntimePlatform::Android, RuntimePlatform::IPhone, RuntimePlatform::WebGL})
        if (n == RuntimePlatformName(p)) return p;
    // A second accepted spelling; the name given back is still "ios".
    if (n == "iphone") return RuntimePlatform::IPhone;
    return std::nullopt;
}

}  // namespace engine
