#pragma once
// FontLibrary: where font files are found, and the font engine's lifetime. Main thread only.
//
// Font files are looked up by file name in an ordered list of directories; the first directory
// that has the file wins. The default list is: $VOLTRIK_FONT_DIR (when set), the data folder's
// fonts/ (fonts shipped with the game), then the system's font directories. A font that is not
// found is reported once with a warning naming the file and the directories searched; text then
// falls back to another face or to boxes (see Font), never to an exception.
//
// The font engine (SDL_ttf) starts with the first face opened and stops when the last one is
// released after Shutdown.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FontLibrary {
public:
    static std::vector<std::string> DefaultSearchPaths();
    // Replaces the search directories. Forgets the cached faces and the warnings already given,
    // and bumps Generation().
    static void SetSearchPaths(std::vector<std::string> directories);
    // Back to DefaultSearchPaths() (re-read, so a changed data root or $VOLTRIK_FONT_DIR counts).
    static void ResetSearchPaths();
    static const std::vector<std::string>& SearchPaths();

    // The full path of `fileName` in the first search directory that has it; empty if none.
    static std::string FindFile(const std::string& fileName);
    // Logs the missing-font warning for `fileName` unless it was already given since the last
    // SetSearchPaths. `consequence` ends the sentence ("text is drawn as boxes").
    static void WarnMissing(const std::string& fileName, const std::string& consequence);
    // Logs `text` as a warning unless a warning under `key` was already given since the last
    // SetSearchPaths.
    static void WarnOnce(const std::string& key, const std::string& text);

    // Changes whenever faces may draw differently (search paths changed, Shutdown): caches of
    // rasterised text compare it to know they are stale.
    static std::uint64_t Generation();

    // Closes the cached faces and, once no Font is held any more, the font engine. Call once at
    // the end of the program (after the last text was drawn); later text use starts it again.
    static void Shutdown();

    // A share in the running font engine, started on the first call; null (with one warning) if
    // it cannot start. Every open face holds one.
    static std::shared_ptr<void> AcquireEngine();
};

}  // namespace engine
