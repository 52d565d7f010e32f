#include "FuzzTarget.h"

#include <array>

#include "engine/app/EngineTypes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "Voltrik/RegisterTypes.h"

namespace VoltrikFuzz {

namespace {
constexpr std::array<FuzzTarget, 5> kTargets{{
    {"content", &RunContent},
    {"voxel-model", &RunVoxelModel},
    {"shader", &RunShader},
    {"input-script", &RunInputScript},
    {"sound", &RunSound},
}};
}  // namespace

std::span<const FuzzTarget> Targets() { return kTargets; }

const FuzzTarget* FindTarget(std::string_view name) {
    for (const FuzzTarget& t : kTargets)
        if (name == t.name) return &t;
    return nullptr;
}

void PrepareProcess() {
    engine::RegisterEngineTypes();
    Voltrik::RegisterTypes();
    // Nearly every input is refused with an error; printing each one would dominate the run.
    engine::Log::SetStderrEnabled(false);
    engine::AudioDevice::SetPreferredDriver("dummy");
}

}  // namespace VoltrikFuzz
