#pragma once
// The one shared random generator: xoshiro128** seeded through splitmix64. The algorithm is fixed
// so that a seed gives the same level on every platform; do not change a single step.
#include <cstdint>

namespace engine {

class Random {
public:
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        bool operator==(const State&) const = default;
    };

    // Seeds the shared generator.
    static void InitState(std::uint64_t seed);
    // The seed given to the last InitState.
    static std::uint64_t Seed();

    // The next 32 random bits.
    static std::uint32_t Next();
    // An integer in [min, max); `max <= min` gives min.
    static int Range(int min, int max);
    // A float in [0, 1], both ends included.
    static float Value();
    // A float in [min, max], both ends included, in single precision.
    static float Range(float min, float max);

    static State GetState();
    static void SetState(const State& state);

    // The state words that `seed` gives (the shared generator is not touched).
    static State StateFromSeed(std::uint64_t seed);
};

}  // namespace engine
