#pragma once
// VoxelModelReader: reads the text format of voxel models (data/tiles/models/<Name>.voxels):
//
//   # a comment runs from '#' to the end of the line; blank lines are skipped
//   size 10 10 10        # voxels along x, y, z (1..64 each); the first statement of the file
//   color g 12           # a one-character alias for a palette index (1..255)
//   layer 0              # starts layer y = 0 (the bottom); layers come in increasing order,
//   gggggggggg           # and a layer that is never listed is empty
//   ...                  # one row per z, from the far side (z = size.z - 1) to the near side
//                        # (z = 0), so a layer reads as a top-down map; cells run along +x
//
// A row without blanks has one cell per character: '.' (empty), an alias or a digit 0..9. A row
// with blanks is a list of tokens: '.', an alias or a whole number 0..255 (0 is empty).
//
// Every problem is a ContentError "<file>:<line>: <reason>".
#include <string>

#include "Voltrik/Locations/Voxel/VoxelVolume.h"

namespace Voltrik::Locations {

class VoxelModelReader {
public:
    // Largest extent accepted on any axis.
    static constexpr int MaxSize = 64;

    // `fileName` is what messages call the text ("data/tiles/models/Grass.voxels").
    static VoxelVolume Parse(const std::string& text, const std::string& fileName);
    // Reads data/<path>; a missing file is a ContentError naming it.
    static VoxelVolume Load(const std::string& path);
};

}  // namespace Voltrik::Locations
