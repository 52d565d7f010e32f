/*
 * Resolves font file names to full paths and keeps the SDL_ttf engine running while a share of it
 * is held. The functions work on one process-wide state: the directory list, the keys of warnings
 * already given, a generation counter and a weak reference to the engine. The list fills itself on
 * first use, so a lookup needs no setup call. Replacing the list and shutting down both go through
 * one helper, which bumps the counter, clears the warning keys and drops the cached faces
 * together.
 */
#include "engine/text/FontLibrary.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/PathText.h"
#include "engine/text/Font.h"

namespace engine {

namespace {
struct State {
    bool pathsSet = false;
    std::vector<std::string> paths;
    std::set<std::string> warned;
    // Starts at 1 so that a cache whose own counter starts at 0 sees itself as stale on first use.
    std::uint64_t generation = 1;
    // Weak, so this state never keeps the engine alive; the shares handed out decide when it
    // stops.
    std::weak_ptr<void> engine;
    // Kept apart from `warned`, so changing the search paths does not repeat the engine warning.
    bool engineFailureWarned = false;
};

State& state() {
    static State s;
    return s;
}

void ChangeGeneration() {
    State& s = state();
    ++s.generation;
    s.warned.clear();
    Font::ForgetAll();
}
}  // namespace

std::vector<std::string> FontLibrary::DefaultSearchPaths() {
    std::vector<std::string> dirs;
    if (const char* env = std::getenv("VOLTRIK_FONT_DIR"); env && *env) dirs.emplace_back(env);
    dirs.push_back(Utf8FromPath(PathFromUtf8(Content::Root()) / "fonts"));
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto",
                            "/usr/share/fonts/TTF", "/usr/share/fonts/noto", "/usr/local/share/fonts"})
        dirs.emplace_back(dir);
    return dirs;
}

void FontLibrary::SetSearchPaths(std::vector<std::string> directories) {
    State& s = state();
    s.paths = std::move(directories);
    s.pathsSet = true;
    ChangeGeneration();
}

void FontLibrary::ResetSearchPaths() { SetSearchPaths(DefaultSearchPaths()); }

const std::vector<std::string>& FontLibrary::SearchPaths() {
    State& s = state();
    if (!s.pathsSet) {
        s.paths = DefaultSearchPaths();
        s.pathsSet = true;
    }
    return s.paths;
}

std::string FontLibrary::FindFile(const std::string& fileName) {
    for (const std::string& dir : SearchPaths()) {
        const std::filesystem::path candidate = PathFromUtf8(dir) / PathFromUtf8(fileName);
        // The error_code overload reports a missing file through the status instead of throwing,
        // so the search can go on to the next directory.
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::status(candidate, ec);
        if (std::filesystem::is_regular_file(status)) return Utf8FromPath(candidate);
        if (std::filesystem::exists(status))
            WarnOnce("notfile:" + Utf8FromPath(candidate),
                     "[Text] \"" + Utf8FromPath(candidate) + "\" is not a font file (a folder?); looking further.");
    }
    return {};
}

void FontLibrary::WarnOnce(const std::string& key, const std::string& text) {
    if (state().warned.insert(key).second) Log::Warning(text);
}

void FontLibrary::WarnMissing(const std::string& fileName, const std::string& consequence) {
    std::string dirs;
    for (const std::string& dir : SearchPaths()) dirs += (dirs.empty() ? "" : ", ") + dir;
    WarnOnce("missing:" + fileName, "[Text] Font \"" + fileName + "\" not found in " +
                                        (dirs.empty() ? "(no directories)" : dirs) + "; " + consequence +
                                        ". Install it, or put it into data/fonts or $VOLTRIK_FONT_DIR.");
}

std::uint64_t FontLibrary::Generation() { return state().generation; }

void FontLibrary::Shutdown() {
    ChangeGeneration();
    // The next SearchPaths() call rebuilds the default list, so directories given to
    // SetSearchPaths do not survive a shutdown.
    state().pathsSet = false;
}

std::shared_ptr<void> FontLibrary::AcquireEngine() {
    State& s = state();
    if (std::shared_ptr<void> running = s.engine.lock()) return running;
    if (TTF_Init() != 0) {
        if (!s.engineFailureWarned) Log::Warning(std::string("[Text] The font engine failed to start (") + TTF_GetError() + "); text is drawn as boxes.");
        // Only the warning is remembered, not the failure: the next call tries TTF_Init again.
        s.engineFailureWarned = true;
        return nullptr;
    }
    // TTF_Init and TTF_Quit count, so this share pairs with exactly one TTF_Init. It points at a
    // token because an owning shared_ptr holding null still reads as empty.
    static int token = 0;
    std::shared_ptr<void> running(&token, [](void*) { TTF_Quit(); });
    s.engine = running;
    return running;
}

}  // namespace engine
