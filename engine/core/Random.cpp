/*
 * Keeps one file-wide generator state of four words, filled by spreading a 64-bit seed over them.
 * Next() mixes the words once per draw, and the range and float helpers scale a single draw.
 * Callers share the state, so one extra or missing draw shifts the results that follow.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {

Random::State state = Random::StateFromSeed(0);
std::uint64_t seedInUse = 0;

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix64(std::uint64_t& z) {
    z += 0x9E3779B97F4A7C15ull;
    std::uint64_t r = z;
    r = (r ^ (r >> 30)) * 0xBF58476D1CE4E5B9ull;
    r = (r ^ (r >> 27)) * 0x94D049BB133111EBull;
    r ^= r >> 31;
    return r;
}

}  // namespace

Random::State Random::StateFromSeed(std::uint64_t seed) {
    std::uint64_t z = seed;
    // z advances by reference, so a and b differ. The mixing also keeps seed 0 from giving four
    // zero words, a state Next() could never leave.
    std::uint64_t a = SplitMix64(z);
    std::uint64_t b = SplitMix64(z);
    State s;
    s.s0 = static_cast<std::uint32_t>(a);
    s.s1 = static_cast<std::uint32_t>(a >> 32);
    s.s2 = static_cast<std::uint32_t>(b);
    s.s3 = static_cast<std::uint32_t>(b >> 32);
    return s;
}

void Random::InitState(std::uint64_t seed) {
    seedInUse = seed;
    state = StateFromSeed(seed);
}

std::uint64_t Random::Seed() { return seedInUse; }

std::uint32_t Random::Next() {
    const std::uint32_t result = Rotl(state.s1 * 5u, 7) * 9u;
    const std::uint32_t t = state.s1 << 9;
    state.s2 ^= state.s0;
    state.s3 ^= state.s1;
    state.s1 ^= state.s2;
    state.s0 ^= state.s3;
    state.s2 ^= t;
    state.s3 = Rotl(state.s3, 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracting in 64 bits lets even INT_MIN to INT_MAX fit the unsigned span. Example: span 10
    // and a draw of 0x80000000 give 5.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t scaled = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(scaled));
}

// 24 bits fit a float exactly, so the largest draw gives exactly 1.
float Random::Value() { return static_cast<float>(Next() >> 8) / 16777215.0f; }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Random::State Random::GetState() { return state; }
void Random::SetState(const State& s) { state = s; }

}  // namespace engine
