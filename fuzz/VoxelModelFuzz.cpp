// The voxel model reader on one fuzzed model; a model it accepts is meshed both ways, as the
// tile models are.
#include <string>

#include "FuzzTarget.h"
#include "engine/core/Exceptions.h"
#include "Voltrik/Locations/Voxel/VoxelMesher.h"
#include "Voltrik/Locations/Voxel/VoxelModelReader.h"

namespace VoltrikFuzz {

bool RunVoxelModel(const std::string& input) {
    using Voltrik::Locations::VoxelMesher;
    Voltrik::Locations::VoxelVolume volume;
    try {
        volume = Voltrik::Locations::VoxelModelReader::Parse(input, "data/tiles/models/Fuzz.voxels");
    } catch (const engine::ContentError&) {
        return false;
    }
    VoxelMesher::Build(volume, 0.25f, VoxelMesher::Faces::Merged);
    VoxelMesher::Build(volume, 0.25f, VoxelMesher::Faces::PerVoxel);
    return true;
}

}  // namespace VoltrikFuzz
