#include "engine/core/Hash128.h"

#include <bit>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// The finaliser of MurmurHash3: every input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return k;
}

}  // namespace

void Hash128::Append(std::uint64_t value) {
    // Two lanes fed with differently scrambled copies of the value and folded into each other, so
    // that a change in either lane (or a swapped order of values) shows in both halves.
    const std::uint64_t a = Mix(low_ ^ (value * 0x87c37b91114253d5ULL) ^ 0x9e3779b97f4a7c15ULL);
    const std::uint64_t b = Mix(high_ ^ std::rotl(value * 0x4cf5ad432745937fULL, 31) ^ 0x632be59bd9b4e019ULL);
    low_ = a + b;
    high_ = b + std::rotl(a, 27);
}

void Hash128::Append(std::int32_t value) { Append(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }

void Hash128::Append(float value) {
    // A marker above the 32 bits keeps a float apart from the integer with the same bits.
    // (memcpy, not std::bit_cast: emscripten's libc++ lacks it.)
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Append(static_cast<std::uint64_t>(bits) | (std::uint64_t{1} << 40));
}

std::string Hash128::ToString() const {
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(high_),
                  static_cast<unsigned long long>(low_));
    return text;
}

}  // namespace engine
