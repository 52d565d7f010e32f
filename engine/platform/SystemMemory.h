#pragma once
// SystemMemory: how much physical memory the operating system could hand out now, without
// swapping. Each call asks the system afresh.
//   Linux    "MemAvailable" of /proc/meminfo
//   Windows  ullAvailPhys of GlobalMemoryStatusEx
//   others   (browsers, phones) no figure
// "No figure" is an empty optional, never a guess: a platform that does not say, or an answer
// that cannot be read, gives nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SystemMemory {
public:
    // Available physical memory in bytes, or nothing where the platform gives no figure.
    static std::optional<std::uint64_t> AvailableBytes();

    // The "MemAvailable" line of a /proc/meminfo text ("MemAvailable:   123456 kB") in bytes.
    // Nothing when the line is missing, appears twice, is not a whole number of kB, or the figure
    // does not fit 64 bits.
    static std::optional<std::uint64_t> ParseMemInfo(std::string_view text);
    // ParseMemInfo of the file at `path`; nothing when it cannot be read (or is larger than any
    // meminfo, 1 MiB).
    static std::optional<std::uint64_t> ReadMemInfo(const std::string& path);
};

}  // namespace engine
