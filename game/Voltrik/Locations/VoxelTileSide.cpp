/*
 * Fills, copies, mirrors and prints square grids of colour indices stored layer after layer in one
 * flat vector. Mirrored() builds its result once and keeps it in mirrored_. The copy operations
 * leave that cache out, and assignment also drops the one the target had.
 */
#include "Voltrik/Locations/VoxelTileSide.h"

#include <cstdio>

#include "engine/core/Exceptions.h"
#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::Locations {

// A size of 0 or less gives empty data, while the size field keeps the value passed in.
VoxelTileSide::VoxelTileSide(int size)
    : size(size), data(static_cast<std::size_t>(size > 0 ? size : 0) * static_cast<std::size_t>(size > 0 ? size : 0), 0) {}

VoxelTileSide::VoxelTileSide(const VoxelTileSide& other) : size(other.size), data(other.data) {}

VoxelTileSide& VoxelTileSide::operator=(const VoxelTileSide& other) {
    if (this != &other) {
        size = other.size;
        data = other.data;
        // The cached mirror belongs to the data just replaced, so it must go.
        mirrored_.reset();
    }
    return *this;
}

VoxelTileSide::~VoxelTileSide() = default;

// Overwrites just the leading entries: the target's size, its surplus entries and its mirror cache
// are not touched.
void VoxelTileSide::CopyTo(VoxelTileSide& other) const {
    if (other.data.size() < data.size())
        throw engine::ArgumentOutOfRange("[VoxelTileSide] CopyTo: the target holds " + std::to_string(other.data.size()) +
                                         " entries, fewer than the " + std::to_string(data.size()) + " to copy");
    std::copy(data.begin(), data.end(), other.data.begin());
}

// With size 3, the data 1 2 3 4 5 6 becomes 3 2 1 6 5 4: index 5 is layer 1, position 2, and reads
// from index 3. A size of 0 or less takes a plain copy, which avoids dividing by zero.
const std::vector<int>& VoxelTileSide::Mirrored() const {
    if (mirrored_) return *mirrored_;
    auto m = std::make_unique<std::vector<int>>(data.size());
    const std::size_t n = data.size();
    if (size > 0) {
        const std::size_t s = static_cast<std::size_t>(size);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t layer = i / s;
            const std::size_t position = i % s;
            const std::size_t from = layer * s + (s - 1 - position);
            // A grid whose data is not size * size long keeps its ragged tail as it is.
            (*m)[i] = from < n ? data[from] : data[i];
        }
    } else {
        *m = data;
    }
    mirrored_ = std::move(m);
    return *mirrored_;
}

// Size 2 with data 1 2 3 4 prints the line of 3 and 4 first, then that of 1 and 2. Entries missing
// from data print as 0, and a size of 0 or less gives just the line break.
std::string VoxelTileSide::Log() const {
    std::string out = "\n";
    if (size <= 0) return out;
    const std::size_t s = static_cast<std::size_t>(size);
    out.reserve(1 + s * (s * 6 + 1));
    char buffer[32];
    for (int layer = size - 1; layer >= 0; --layer) {
        for (std::size_t position = 0; position < s; ++position) {
            const std::size_t i = static_cast<std::size_t>(layer) * s + position;
            const int value = i < data.size() ? data[i] : 0;
            // "{0:000}" pads to three digits and keeps the sign in front of the padding.
            if (value < 0)
                std::snprintf(buffer, sizeof buffer, "[-%03lld] ", -static_cast<long long>(value));
            else
                std::snprintf(buffer, sizeof buffer, "[%03d] ", value);
            out += buffer;
        }
        out += '\n';
    }
    return out;
}

void VoxelTileSide::Reflect(engine::FieldVisitor& visitor) {
    visitor.Field("size", size);
    visitor.Field("data", data);
}

}  // namespace Voltrik::Locations
