/*
 * Finds the available physical memory from the source the build's platform offers. On Linux,
 * AvailableBytes goes through ReadMemInfo, which loads the text whole, to ParseMemInfo, which
 * picks out one line and hands its tail to ParseKilobytes; on Windows a single system call
 * answers. A failure at any step becomes an empty optional, and nothing is kept between calls.
 */
#include "engine/platform/SystemMemory.h"

#include <cstdio>
#include <limits>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace engine {

namespace {

constexpr std::string_view MemAvailableKey = "MemAvailable:";
constexpr std::size_t MaxMemInfoBytes = 1 << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// "   123456 kB" (the rest of a meminfo line after its key) in bytes.
std::optional<std::uint64_t> ParseKilobytes(std::string_view rest) {
    std::size_t i = 0;
    while (i < rest.size() && IsBlank(rest[i])) ++i;
    const std::size_t digitsStart = i;
    std::uint64_t kilobytes = 0;
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') {
        const auto digit = static_cast<std::uint64_t>(rest[i] - '0');
        // Tests before multiplying, since unsigned overflow would wrap silently. With
        // 1844674407370955161 read so far, a next digit of 5 gives exactly the 64-bit maximum and
        // passes, while 6 is refused.
        if (kilobytes > (max - digit) / 10) return std::nullopt;
        kilobytes = kilobytes * 10 + digit;
        ++i;
    }
    // At least one digit and then a blank are required, so "kB", "123" and "12.5 kB" all give
    // nothing.
    if (i == digitsStart || i == rest.size() || !IsBlank(rest[i])) return std::nullopt;
    while (i < rest.size() && IsBlank(rest[i])) ++i;
    if (rest.substr(i) != "kB") return std::nullopt;
    if (kilobytes > max / 1024) return std::nullopt;
    return kilobytes * 1024;
}

}  // namespace

std::optional<std::uint64_t> SystemMemory::ParseMemInfo(std::string_view text) {
    std::optional<std::uint64_t> found;
    bool seen = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.substr(0, MemAvailableKey.size()) != MemAvailableKey) continue;
        // Two answers to one question: neither can be trusted.
        if (seen) return std::nullopt;
        // Set even if the figure turns out unreadable, so a second matching line still voids the
        // answer.
        seen = true;
        found = ParseKilobytes(line.substr(MemAvailableKey.size()));
    }
    return found;
}

std::optional<std::uint64_t> SystemMemory::ReadMemInfo(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string text;
    char buffer[4096];
    bool tooLarge = false;
    while (true) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        if (n == 0) break;
        if (text.size() + n > MaxMemInfoBytes) {
            tooLarge = true;
            break;
        }
        text.append(buffer, n);
    }
    // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
    // before fclose.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || tooLarge) return std::nullopt;
    return ParseMemInfo(text);
}

std::optional<std::uint64_t> SystemMemory::AvailableBytes() {
#if defined(_WIN32)
    MEMORYSTATUSEX status{};
    // GlobalMemoryStatusEx fails unless the structure's size is filled in first.
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return std::nullopt;
    return static_cast<std::uint64_t>(status.ullAvailPhys);
#elif defined(__linux__) && !defined(__ANDROID__)
    return ReadMemInfo("/proc/meminfo");
#else
    return std::nullopt;
#endif
}

}  // namespace engine
