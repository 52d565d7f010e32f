#include "engine/platform/DetachedLog.h"

#include "engine/core/Log.h"

#if defined(_WIN32)
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdio>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace engine {

#if defined(_WIN32)
namespace {

bool HasStandardError() {
    const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// SDL names folders in UTF-8; the C runtime opens such a name only in its wide form.
std::FILE* OpenUtf8(const std::string& path) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    if (length <= 0) return nullptr;
    std::vector<wchar_t> wide(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), length);
    return _wfopen(wide.data(), L"w");
}

std::string Take(char* sdlText) {
    if (sdlText == nullptr) return {};
    std::string text = sdlText;
    SDL_free(sdlText);
    return text;
}

}  // namespace

std::string DetachedLog::OpenIfDetached(const std::string& fileName, const std::string& application) {
    if (HasStandardError()) return {};
    std::string path = Take(SDL_GetBasePath()) + fileName;
    std::FILE* file = OpenUtf8(path);
    if (file == nullptr) {
        // The application data folder is made on asking, so only when the program's own is read-only.
        const std::string prefs = Take(SDL_GetPrefPath(application.c_str(), application.c_str()));
        if (prefs.empty()) return {};
        path = prefs + fileName;
        file = OpenUtf8(path);
    }
    if (file == nullptr) return {};
    // Open until the process ends: the log writes to it up to the last message.
    Log::SetOutput(file);
    return path;
}
#else
std::string DetachedLog::OpenIfDetached(const std::string&, const std::string&) { return {}; }
#endif

}  // namespace engine
