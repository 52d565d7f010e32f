#pragma once
// FuzzTarget: one reader of outside input, driven with arbitrary bytes. The same entry function
// runs under libFuzzer (FuzzerMain.cpp, built by the fuzz preset) and in the test suite, which
// replays every input kept under tests/fixtures/fuzz/<name>/.
//
// An entry returns whether the reader accepted the input (true) or refused it with its own clear
// error (false: ContentError for content, voxel models, shaders and sounds; Format for input
// scripts). Anything else is a fault and escapes: another exception, objects left alive after
// the load, a crash or a sanitizer report.
#include <span>
#include <string>
#include <string_view>

namespace VoltrikFuzz {

struct FuzzTarget {
    // The name scripts/fuzz and the fixture folders use.
    const char* name;
    bool (*run)(const std::string& input);
};

// Every target, in a fixed order.
std::span<const FuzzTarget> Targets();
// The target called `name`, or null.
const FuzzTarget* FindTarget(std::string_view name);

// Once per fuzzing process, before the first input: registers the engine's and the game's types,
// keeps the log off stderr and sends sound to SDL's dummy driver. The test suite does the same
// in its own start-up and fixtures.
void PrepareProcess();

// The entries, one per reader.
bool RunContent(const std::string& input);      // a scene, template or data asset file (accepted as any)
bool RunVoxelModel(const std::string& input);   // a .voxels model, then its mesh
bool RunShader(const std::string& input);       // a .shader file
bool RunInputScript(const std::string& input);  // an input script
bool RunSound(const std::string& input);        // a WAV file

}  // namespace VoltrikFuzz
