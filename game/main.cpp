// voltrik: the game. Sets up the engine from the command line, loads the boot scene and runs the
// main loop until the game quits.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// On Windows, SDL2main's WinMain (or main) starts the program: it passes the command line on as
// UTF-8 and calls the main below, which this header renames SDL_main there.
#include <SDL_main.h>
#if defined(_WIN32)
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#endif

#include "engine/app/Backend.h"
#include "engine/app/EngineTypes.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Subsystems.h"
#include "engine/core/CharConv.h"
#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/DetachedLog.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/InputScriptPlayer.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/platform/SafeAreaInsets.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlBackend.h"
#include "Voltrik/Managers/LocalConfigOverrides.h"
#include "Voltrik/Managers/MainManager.h"
#include "Voltrik/RegisterTypes.h"

namespace {

// Printed to stdout by --help and to stderr after a problem by Usage. The option names, defaults
// and limits are written out by hand, so a change in Parse, Options or the constants below has to
// be repeated here.
const char* kUsage =
    "Usage: voltrik [options]\n"
    "\n"
    "  --headless           run without a window: offscreen rendering where a GL context can be\n"
    "                       made, else the null backend (no GL)\n"
    "  --backend NAME       force a backend: sdl (a window), offscreen (GL, no window), null\n"
    "                       (no GL); without --headless or --backend the game opens a window\n"
    "  --frames N           quit (through the normal quit path) after N frames, 1 to 2147483647\n"
    "  --seed N             seed the shared random generator with N (default: from the clock)\n"
    "  --platform NAME      act as platform NAME: linux, windows, macos, android, ios, webgl\n"
    "  --screen WxH[@DPI]   window size in pixels, or the virtual display headless (default\n"
    "                       1280x720@96), e.g. 1080x2400@420; a DPI also overrides a window's;\n"
    "                       sides 1 to 16384, DPI 10 to 2000\n"
    "  --safe-area L,T,R,B  pixels at the left, top, right and bottom edges that notches and\n"
    "                       system bars cover (default none; android and ios with --screen:\n"
    "                       a status bar and a gesture bar)\n"
    "  --script FILE        play the timed input events of FILE (format: data/README.md)\n"
    "  --screenshot F:PATH  save frame F as a PNG at PATH once it is drawn (repeatable; needs\n"
    "                       a window or offscreen rendering)\n"
    "  --scene NAME         boot into data/scenes/NAME.json instead of Boot\n"
    "  --play               start in a level instead of the main menu (the boot scene's start-up\n"
    "                       runs the level flow in place of the menu flow)\n"
    "  --autoplay           the hero steers itself: it fights like a medium bot and travels to\n"
    "                       each level's exit (for soak runs; combine with --play)\n"
    "  --data DIR           read all content from DIR instead of the built-in data folder (no\n"
    "                       file is looked for in the built-in one)\n"
    "  --frame-stats F      from frame F on, time each frame's work and log a summary at the\n"
    "                       end (mean, median, 95th percentile; for benchmark runs)\n"
    "  --pace               hold the target frame rate in real time even when headless\n"
    "  --config KEY=VALUE   start with the configuration value KEY (one of the defaults in\n"
    "                       config/local_config_defaults.json) set to true or false, e.g.\n"
    "                       console=true to open the debug console (repeatable)\n"
    "  --help               show this text\n";

using engine::BackendChoice;

// One --screenshot option after parsing. The frame is at least 1, and the request waits here until
// a backend that can render has been opened.
struct ScreenshotRequest {
    std::int64_t frame;
    std::string path;
};

// The result of Parse, whose initial values are what a run without options uses. The Given flags
// tell a value that was typed from a default that happens to be equal: --screen 1280x720 changes
// neither side but still sets screenGiven.
struct Options {
    BackendChoice backend = BackendChoice::Window;
    bool backendGiven = false;
    // -1 stands for an option that was not given. It cannot clash with a typed number, as
    // ParseWhole accepts digits only.
    long long frames = -1;
    long long frameStats = -1;
    // Optional because 0 is a valid seed, so no number is free to mean that none was given.
    std::optional<std::uint64_t> seed;
    std::optional<engine::RuntimePlatform> platform;
    int screenW = 1280, screenH = 720;
    float dpi = engine::Screen::DefaultDpi;
    bool dpiGiven = false;
    bool screenGiven = false;
    // Kept as text until all options are read, because the insets are parsed against the final
    // screen size.
    std::optional<std::string> safeArea;
    engine::SafeAreaInsets insets;
    std::string scene = "Boot";
    std::string data;
    bool pace = false;
    bool play = false;
    bool autoplay = false;
    std::string script;
    std::vector<ScreenshotRequest> screenshots;
    std::vector<Voltrik::Managers::LocalConfigOverride> config;
};

// Does not return, so callers go on after a failed check without an else branch. std::exit runs no
// destructors of main's local objects, which fits its use here: each call comes before a backend
// is opened.
[[noreturn]] void Usage(const std::string& problem) {
    std::fprintf(stderr, "voltrik: %s\n\n%s", problem.c_str(), kUsage);
    std::exit(2);
}

// About 400 days at 60 frames a second: beyond any run anyone waits for, and inside every counter.
constexpr std::uint64_t MaxFrames = 2147483647;
// Small enough that the casts to int in ParseScreen cannot overflow.
constexpr std::uint64_t MaxScreenSide = 16384;
constexpr float MinDpi = 10.0f;
constexpr float MaxDpi = 2000.0f;

// Rules out signs, spaces and the empty text. Without this test std::from_chars would read "12abc"
// as 12 and report success.
bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A whole number from `min` to `max`, written in digits only.
std::uint64_t ParseWhole(const std::string& what, const std::string& text, std::uint64_t min, std::uint64_t max) {
    if (!AllDigits(text)) Usage(what + " needs a whole number, not \"" + text + "\"");
    std::uint64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code has to be tested as well as the range. For 99999999999999999999, which is too
    // large for 64 bits, value stays 0, and --seed allows 0 as its minimum.
    if (ec != std::errc() || value < min || value > max)
        Usage(what + " must be from " + std::to_string(min) + " to " + std::to_string(max) + ", not " + text);
    return value;
}

// An empty dpi means that the text had no @ part, which Parse keeps apart from a typed density.
struct ScreenOption {
    int width = 0, height = 0;
    std::optional<float> dpi;
};

// WIDTHxHEIGHT[@DPI]: sides in digits, a density in digits with at most one decimal point.
ScreenOption ParseScreen(const std::string& text) {
    const std::string form = "--screen expects WIDTHxHEIGHT or WIDTHxHEIGHT@DPI, e.g. 1080x2400@420, not \"" + text + "\"";
    const std::size_t x = text.find('x');
    const std::size_t at = text.find('@');
    // An @ ahead of the x is refused, as the length at - x - 1 below would otherwise wrap around.
    if (x == std::string::npos || (at != std::string::npos && at < x)) Usage(form);
    const std::string w = text.substr(0, x);
    // For 1080x2400@420, x is 4 and at is 9, so the height is the 4 characters from index 5,
    // "2400".
    const std::string h = text.substr(x + 1, at == std::string::npos ? std::string::npos : at - x - 1);
    if (!AllDigits(w) || !AllDigits(h)) Usage(form);
    ScreenOption screen;
    screen.width = static_cast<int>(ParseWhole("--screen width", w, 1, MaxScreenSide));
    screen.height = static_cast<int>(ParseWhole("--screen height", h, 1, MaxScreenSide));
    if (at == std::string::npos) return screen;
    const std::string d = text.substr(at + 1);
    const std::size_t point = d.find('.');
    // Dropping the first point lets AllDigits check the rest: 160.5 becomes 1605 and passes, while
    // a second point would remain and fail. The next line also refuses a point at either end, as
    // in .5 or 160. with nothing after it.
    const std::string digits = point == std::string::npos ? d : d.substr(0, point) + d.substr(point + 1);
    if (!AllDigits(digits) || point == 0 || point + 1 == d.size()) Usage(form);
    float dpi = 0.0f;
    const auto [ptr, ec] = engine::FromChars(d.data(), d.data() + d.size(), dpi, std::chars_format::fixed);
    // The conversion must use up the whole text. The range is written as a negated test so that a
    // NaN would fail it too.
    if (ec != std::errc() || ptr != d.data() + d.size() || !(dpi >= MinDpi && dpi <= MaxDpi))
        Usage("--screen DPI must be from " + std::to_string(static_cast<int>(MinDpi)) + " to " +
              std::to_string(static_cast<int>(MaxDpi)) + ", not " + d);
    screen.dpi = dpi;
    return screen;
}

// A value that names something (a scene, a file, a folder) is never empty.
std::string Named(const std::string& flag, const std::string& value, const char* what) {
    // Emptiness matters to the callers: main takes an empty data or script as an option that was
    // not given, so an empty value typed by the user would otherwise be ignored silently.
    if (value.empty()) Usage(flag + " needs " + what + ", not an empty text");
    return value;
}

// Reads the arguments from left to right in one pass. A repeated option replaces its earlier
// value, except that --screenshot and --config add to their lists and --backend refuses a
// different choice. Errors and --help end the program at the argument where they are met, so a
// mistake after --help goes unreported.
Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps i past the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like: --scene --play asks for a scene named
        // "--play".
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (arg == "--headless" || arg == "--backend") {
            BackendChoice choice = BackendChoice::Headless;
            if (arg == "--backend") {
                const std::string name = value();
                if (name == "sdl") choice = BackendChoice::Sdl;
                else if (name == "offscreen") choice = BackendChoice::Offscreen;
                else if (name == "null") choice = BackendChoice::Null;
                else Usage("unknown backend \"" + name + "\"; use sdl, offscreen or null");
            }
            // Repeating the same choice passes. --headless followed by --backend null does not, as
            // Headless and Null are different choices.
            if (o.backendGiven && o.backend != choice) Usage("give one of --headless and --backend, once");
            o.backend = choice;
            o.backendGiven = true;
        } else if (arg == "--frames") {
            o.frames = static_cast<long long>(ParseWhole(arg, value(), 1, MaxFrames));
        } else if (arg == "--frame-stats") {
            o.frameStats = static_cast<long long>(ParseWhole(arg, value(), 0, MaxFrames));
        } else if (arg == "--seed") {
            o.seed = ParseWhole(arg, value(), 0, UINT64_MAX);
        } else if (arg == "--platform") {
            const std::string name = value();
            o.platform = engine::ParseRuntimePlatform(name);
            if (!o.platform) Usage("unknown platform \"" + name + "\"");
        } else if (arg == "--screen") {
            const ScreenOption screen = ParseScreen(value());
            o.screenW = screen.width;
            o.screenH = screen.height;
            // Both density fields are written each time, so a second --screen without a DPI also
            // cancels the density of the first.
            o.dpi = screen.dpi.value_or(engine::Screen::DefaultDpi);
            o.dpiGiven = screen.dpi.has_value();
            o.screenGiven = true;
        } else if (arg == "--safe-area") {
            o.safeArea = value();
        } else if (arg == "--scene") {
            o.scene = Named(arg, value(), "a scene name");
        } else if (arg == "--data") {
            o.data = Named(arg, value(), "a folder");
            // The folder is checked while parsing, so a ContentError from it turns into a usage
            // message instead of leaving main as an uncaught exception.
            try {
                engine::Content::CheckFolder(o.data);
            } catch (const engine::ContentError& e) {
                Usage("--data: " + std::string(e.what()));
            }
        } else if (arg == "--pace") {
            o.pace = true;
        } else if (arg == "--play") {
            o.play = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--script") {
            o.script = Named(arg, value(), "a file");
        } else if (arg == "--screenshot") {
            const std::string v = value();
            // Only the first colon separates, so the path may hold more of them: 60:C:/shot.png is
            // frame 60 and the path C:/shot.png. A missing path, as in 60:, is refused here, and a
            // missing frame by ParseWhole.
            const std::size_t colon = v.find(':');
            if (colon == std::string::npos || colon + 1 >= v.size())
                Usage("--screenshot expects FRAME:PATH, e.g. 60:shot.png, not \"" + v + "\"");
            const std::uint64_t frame = ParseWhole("--screenshot frame", v.substr(0, colon), 1, MaxFrames);
            o.screenshots.push_back({static_cast<std::int64_t>(frame), v.substr(colon + 1)});
        } else if (arg == "--config") {
            try {
                o.config.push_back(Voltrik::Managers::LocalConfigOverrides::Parse(value()));
            } catch (const engine::Format& e) {
                Usage("--config " + std::string(e.what()));
            }
        } else {
            Usage("unknown option \"" + arg + "\"");
        }
    }
    // Checked against the screen, whichever of the two came first.
    if (o.safeArea) {
        std::string error;
        const std::optional<engine::SafeAreaInsets> insets =
            engine::SafeAreaInsets::Parse(*o.safeArea, o.screenW, o.screenH, error);
        // The parser explains a refusal through error, which completes the message here.
        if (!insets) Usage("--safe-area " + error);
        o.insets = *insets;
    } else if (o.screenGiven && (o.platform == engine::RuntimePlatform::Android ||
                                 o.platform == engine::RuntimePlatform::IPhone)) {
        // An empty platform compares unequal to both names, so the phone insets need --platform as
        // well as --screen. The density used is the default one when --screen had none.
        o.insets = engine::SafeAreaInsets::PhoneDefault(o.screenW, o.screenH, o.dpi);
    }
    return o;
}

#if defined(_WIN32)
// A Windows build ships as a folder that runs where it is unpacked: its content is the data folder
// beside the program, not the source tree it was built from.
std::string DataBesideProgram() {
    // SDL hands over a string that the caller must free, and it ends in a path separator, so
    // "data" can be appended directly. Without a base path the result is relative and depends on
    // the working directory.
    char* base = SDL_GetBasePath();
    if (base == nullptr) return "data";
    std::string dir = std::string(base) + "data";
    SDL_free(base);
    return dir;
}
#endif

}  // namespace

// Settings go first, then the backend, the boot scene and the loop. Start flow, autoplay and
// configuration overrides are stored with MainManager before LoadScene, so that they are in place
// when the scene starts up. The exit code is 2 for a usage error and 1 for a failed script,
// backend, screenshot or scene load; otherwise it is what the loop returns.
int main(int argc, char** argv) {
    // Comes ahead of Parse, which may print and exit. The returned name is empty when there is no
    // log file to report.
    const std::string logFile = engine::DetachedLog::OpenIfDetached("voltrik.log", "Voltrik");
    const Options options = Parse(argc, argv);

    // ---- initialise ----------------------------------------------------------------------------
    if (!options.data.empty()) engine::Content::SetRoot(options.data);
#if defined(_WIN32)
    else engine::Content::SetRoot(DataBesideProgram());
#endif
    engine::RegisterEngineTypes();
    Voltrik::RegisterTypes();
    // Without --platform the value that Application already holds stays in force.
    if (options.platform) engine::Application::platform = *options.platform;
    engine::Screen::SetVirtual(options.screenW, options.screenH, options.dpi);
    engine::Screen::SetSafeAreaInsets(options.insets);
    Voltrik::Managers::MainManager::SetStartFlow(options.play ? Voltrik::Managers::MainManager::StartFlow::Level
                                                              : Voltrik::Managers::MainManager::StartFlow::MainMenu);
    Voltrik::Managers::MainManager::SetAutoplay(options.autoplay);
    // Checked here and not in Parse, because the known keys come from the content folder, whose
    // root is settled only above. Either exception becomes a usage error with code 2.
    try {
        Voltrik::Managers::LocalConfigOverrides::CheckKeys(options.config);
    } catch (const engine::Format& e) {
        Usage("--config: " + std::string(e.what()));
    } catch (const engine::ContentError& e) {
        Usage("--config: " + std::string(e.what()));
    }
    Voltrik::Managers::MainManager::SetConfigOverrides(options.config);

    const std::uint64_t seed = options.seed ? *options.seed
                                            : static_cast<std::uint64_t>(
                                                  std::chrono::system_clock::now().time_since_epoch().count());
    engine::Random::InitState(seed);
    // A run seeded from the clock can be started again with the same seed by passing this number
    // to --seed.
    engine::Log::Info("[Voltrik] Seed: " + std::to_string(seed));
    if (!logFile.empty()) engine::Log::Info("[Voltrik] Log: " + logFile);
    engine::Log::Info("[Voltrik] Data: " + engine::Content::Root());
    engine::Log::Info(std::string("[Voltrik] Platform: ") + engine::RuntimePlatformName(engine::Application::platform));

    std::optional<engine::InputScript> script;
    // Loaded before the backend, so a malformed script ends the run without a window having been
    // opened.
    if (!options.script.empty()) {
        try {
            script = engine::InputScript::Load(options.script);
        } catch (const engine::Format& e) {
            engine::Log::Error(std::string("[Voltrik] Bad input script: ") + e.what());
            return 1;
        }
    }

    // ---- backend -------------------------------------------------------------------------------
    engine::SdlBackendOptions sdlOptions;
    sdlOptions.width = options.screenW;
    sdlOptions.height = options.screenH;
    // 0 tells the window backend that no density was typed, while Screen::SetVirtual above was
    // given the default one.
    sdlOptions.dpi = options.dpiGiven ? options.dpi : 0.0f;
    // Owns the backend for the rest of main. The sdl pointer, the device reference, the player and
    // the loop all borrow from it, and being declared later they go out of use before it is
    // destroyed.
    const std::unique_ptr<engine::Backend> opened = engine::Backend::Open(options.backend, sdlOptions);
    if (!opened) {
        engine::Log::Error(options.backend == BackendChoice::Sdl
                               ? "[Voltrik] --backend sdl: no window could be opened"
                               : "[Voltrik] --backend offscreen: no offscreen GL context could be made");
        return 1;
    }
    engine::SdlBackend* sdl = opened->sdl();
    engine::PlatformBackend& device = opened->device();
    engine::Log::Info(std::string("[Voltrik] Backend: ") + device.Name());
    if (!options.screenshots.empty()) {
        if (!sdl) {
            engine::Log::Error("[Voltrik] --screenshot needs rendering, and the null backend draws nothing; use "
                               "--backend offscreen or a window");
            return 1;
        }
        // Requested before the loop starts, so that even frame 1 can be captured.
        for (const ScreenshotRequest& r : options.screenshots) sdl->RequestScreenshot(r.frame, r.path);
    }
    std::optional<engine::InputScriptPlayer> player;
    // The player is built around the device and takes the script over, so script must not be read
    // after this.
    if (script) player.emplace(device, std::move(*script));
    // The loop sees only this reference: the player in front of the device when there is a script,
    // else the device itself.
    engine::PlatformBackend& backend = player ? static_cast<engine::PlatformBackend&>(*player) : device;

    engine::MainLoop loop(backend);
    try {
        engine::SceneManager::LoadScene(options.scene);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        // Loading may have stopped halfway, so the engine is shut down here too; the shutDown
        // helper below does not exist yet at this point.
        engine::ShutdownAll();
        return 1;
    }

    // ---- loop ----------------------------------------------------------------------------------
    engine::MainLoopOptions run;
    // -1 is passed on when --frames was not given, and likewise for the statistics below.
    run.maxFrames = options.frames;
    run.statsFromFrame = options.frameStats;
    run.pace = options.pace;
    // A window runs on real time; headless runs on a fixed frame time, so they are reproducible.
    run.fixedFrameTime = !opened->windowed();
    // ---- shut down -----------------------------------------------------------------------------
    const auto shutDown = [sdl](int code) {
        // A missing picture makes the run fail even if the loop ended with 0, so a script that
        // calls the program can rely on the exit code. Failed screenshots change the code without
        // a message from here; those still pending are counted in one.
        if (sdl && (sdl->pendingScreenshots() > 0 || sdl->failedScreenshots() > 0)) {
            if (sdl->pendingScreenshots() > 0)
                engine::Log::Error("[Voltrik] " + std::to_string(sdl->pendingScreenshots()) +
                                   " screenshot(s) not taken: the run ended before their frame");
            code = 1;
        }
        // The screenshot counts are read before this call, and opened still owns the backend while
        // it runs.
        engine::ShutdownAll();
        return code;
    };
    // In a browser Run hands the frames to the page and this stack stays put: the run ends there.
    run.hostedRunEnded = [shutDown](int code) { shutDown(code); };
    // The loop's code passes through shutDown, so a normal end and an ended hosted run share the
    // same screenshot check and engine shutdown.
    return shutDown(loop.Run(run));
}
