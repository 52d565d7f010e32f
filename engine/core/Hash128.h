#pragma once
// Hash128: a 128-bit hash built by appending values one after another. Two hashes are equal when
// the same values were appended in the same order; the order matters. Values are hashed by their
// bit patterns, so 0.0f and -0.0f differ. Not for security; stable within and across runs.
#include <cstdint>
#include <string>

namespace engine {

class Hash128 {
public:
    // The all-zero hash, the starting point of every incremental hash.
    constexpr Hash128() = default;
    constexpr Hash128(std::uint64_t low, std::uint64_t high) : low_(low), high_(high) {}

    void Append(std::uint64_t value);
    void Append(std::int32_t value);
    void Append(float value);

    std::uint64_t low() const { return low_; }
    std::uint64_t high() const { return high_; }
    bool isZero() const { return low_ == 0 && high_ == 0; }
    // 32 hexadecimal digits, the high half first.
    std::string ToString() const;

    bool operator==(const Hash128&) const = default;

private:
    std::uint64_t low_ = 0;
    std::uint64_t high_ = 0;
};

}  // namespace engine
