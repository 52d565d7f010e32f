#pragma once
// LevelRunner: one generation by the game's own generator components, headless. Each run builds a
// scene holding one generator object at the origin (a Level1Generator, or a plain
// LocationGeneratorWfc), seeds the shared random generator, generates, reads the generator's
// record of the generation, and unloads the scene again.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "voltrik-level/LevelReport.h"

namespace Voltrik::Tools {

class ToolSession;

class LevelRunner {
public:
    enum class Generator { Level1, Wfc };
    enum class Mode {
        // Generate() awaited through frames of the real main loop, as a level load does.
        Frames,
        // GenerateNow(): the same generation without frame waits.
        Now,
    };

    struct Settings {
        Generator generator = Generator::Level1;
        std::string tileSet;    // content paths
        std::string startTile;  // Level1 only
        std::string exitTile;
        glm::ivec3 size{10, 10, 10};
    };

    // Loads the content the settings name, once per runner; throws ToolError naming the option and
    // the file when one is missing or does not load.
    LevelRunner(ToolSession& session, Settings settings);

    // Generates with `seed`. Throws ToolError when the generation fails.
    LevelReport Run(std::uint64_t seed, Mode mode);
    // Wall-clock milliseconds of the last Run's generation (the Generate or GenerateNow call and
    // its frames; not the scene set-up).
    double LastMilliseconds() const { return lastMilliseconds_; }

private:
    ToolSession& session_;
    Settings settings_;
    double lastMilliseconds_ = 0.0;
};

}  // namespace Voltrik::Tools
