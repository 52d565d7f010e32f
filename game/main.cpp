// voltrik: the game. Sets up the engine from the command line, loads the boot scene and runs the
// main loop until the game quits.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "Voltrik/RegisterTypes.h"

namespace {

const char* kUsage =
    "Usage: voltrik [options]\n"
    "\n"
    "  --headless           run without a window\n"
    "  --frames N           quit (through the normal quit path) after N frames\n"
    "  --seed N             seed the shared random generator with N (default: from the clock)\n"
    "  --platform NAME      act as platform NAME: linux, windows, macos, android, ios, webgl\n"
    "  --screen WxH[@DPI]   size and density of the virtual display, e.g. 1080x2400@420\n"
    "  --scene NAME         boot into data/scenes/NAME.json instead of Boot\n"
    "  --data DIR           read content from DIR instead of the built-in data folder\n"
    "  --pace               hold the target frame rate in real time even when headless\n"
    "  --help               show this text\n";

struct Options {
    bool headless = false;
    long long frames = -1;
    std::optional<std::uint64_t> seed;
    std::optional<engine::RuntimePlatform> platform;
    int screenW = 1280, screenH = 720;
    float dpi = engine::Screen::DefaultDpi;
    std::string scene = "Boot";
    std::string data;
    bool pace = false;
};

[[noreturn]] void Usage(const std::string& problem) {
    std::fprintf(stderr, "voltrik: %s\n\n%s", problem.c_str(), kUsage);
    std::exit(2);
}

std::uint64_t ParseUnsigned(const std::string& flag, const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        Usage(flag + " needs a whole number, not \"" + text + "\"");
    try {
        return std::stoull(text);
    } catch (const std::exception&) {
        Usage(flag + " value \"" + text + "\" is too large");
    }
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            o.frames = static_cast<long long>(ParseUnsigned(arg, value()));
        } else if (arg == "--seed") {
            o.seed = ParseUnsigned(arg, value());
        } else if (arg == "--platform") {
            const std::string name = value();
            o.platform = engine::ParseRuntimePlatform(name);
            if (!o.platform) Usage("unknown platform \"" + name + "\"");
        } else if (arg == "--screen") {
            const std::string s = value();
            unsigned w = 0, h = 0;
            float dpi = engine::Screen::DefaultDpi;
            char tail = 0;
            const int n = std::sscanf(s.c_str(), "%ux%u@%f%c", &w, &h, &dpi, &tail);
            if (!(n == 2 || n == 3) || w == 0 || h == 0 || w > 16384 || h > 16384 || dpi <= 0)
                Usage("--screen expects WIDTHxHEIGHT or WIDTHxHEIGHT@DPI, not \"" + s + "\"");
            o.screenW = static_cast<int>(w);
            o.screenH = static_cast<int>(h);
            o.dpi = dpi;
        } else if (arg == "--scene") {
            o.scene = value();
        } else if (arg == "--data") {
            o.data = value();
        } else if (arg == "--pace") {
            o.pace = true;
        } else {
            Usage("unknown option \"" + arg + "\"");
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);

    // ---- initialise ----------------------------------------------------------------------------
    if (!options.data.empty()) engine::Content::SetRoot(options.data);
    engine::RegisterEngineTypes();
    Voltrik::RegisterTypes();
    if (options.platform) engine::Application::platform = *options.platform;
    engine::Screen::SetVirtual(options.screenW, options.screenH, options.dpi);

    const std::uint64_t seed = options.seed ? *options.seed
                                            : static_cast<std::uint64_t>(
                                                  std::chrono::system_clock::now().time_since_epoch().count());
    engine::Random::InitState(seed);
    engine::Log::Info("[Voltrik] Seed: " + std::to_string(seed));
    engine::Log::Info(std::string("[Voltrik] Platform: ") + engine::RuntimePlatformName(engine::Application::platform));

    // The window and renderer backends arrive with the renderer; until then every run is headless.
    engine::NullBackend backend;
    engine::MainLoop loop(backend);
    try {
        engine::SceneManager::LoadScene(options.scene);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        engine::MainLoop::Shutdown();
        return 1;
    }

    // ---- loop ----------------------------------------------------------------------------------
    engine::MainLoopOptions run;
    run.maxFrames = options.frames;
    run.pace = options.pace;
    const int code = loop.Run(run);

    // ---- shut down -----------------------------------------------------------------------------
    engine::MainLoop::Shutdown();
    return code;
}
