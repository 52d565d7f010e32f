// Random: the shared generator must be bit-exact xoshiro128** seeded through splitmix64, because a
// seed names a level. The expected values come from a separate, plain implementation of the
// algorithm written here, not from the engine.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "engine/core/Random.h"

namespace engine_test {
namespace {

using engine::Random;

// ---- the algorithm, written out once more -------------------------------------------------------

struct Xoshiro {
    // The words must not all be zero: the shifts, XORs and rotation in Next would then leave them
    // zero and each output would be 0.
    std::uint32_t s[4];

    // Advances `z` through the reference, so two calls in a row yield two successive words. The
    // arithmetic relies on unsigned wrap-around modulo 2^64.
    static std::uint64_t SplitMix(std::uint64_t& z) {
        z += 0x9E3779B97F4A7C15ull;
        std::uint64_t r = z;
        r = (r ^ (r >> 30)) * 0xBF58476D1CE4E5B9ull;
        r = (r ^ (r >> 27)) * 0x94D049BB133111EBull;
        return r ^ (r >> 31);
    }
    // `k` must lie in 1 to 31; 0 would shift by the full 32 bits, which is undefined. The callers
    // use 7 and 11.
    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    explicit Xoshiro(std::uint64_t seed) {
        std::uint64_t z = seed;
        const std::uint64_t a = SplitMix(z);
        const std::uint64_t b = SplitMix(z);
        s[0] = static_cast<std::uint32_t>(a & 0xFFFFFFFFu);
        s[1] = static_cast<std::uint32_t>(a >> 32);
        s[2] = static_cast<std::uint32_t>(b & 0xFFFFFFFFu);
        s[3] = static_cast<std::uint32_t>(b >> 32);
    }

    std::uint32_t Next() {
        // The output is taken from the state before it advances.
        const std::uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
        // Must be saved before s[1] is changed below. The XORs that follow also depend on their
        // order, as each later one reads words already updated.
        const std::uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
    int Range(int min, int max) {
        // Returns before Next, so an empty or reversed range leaves the sequence where it was.
        if (max <= min) return min;
        // Subtracting as unsigned avoids signed overflow: INT_MIN to INT_MAX gives 0xFFFFFFFF.
        const std::uint32_t span = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min);
        // Scales the draw to [0, span) by keeping the high half of the product. For [-10, -3) the
        // span is 7, and a draw of 0x80000000 gives 3, so the result is -7. The sum is made in 64
        // bits because the offset may exceed INT_MAX.
        return static_cast<int>(static_cast<std::int64_t>(min) +
                                static_cast<std::int64_t>((static_cast<std::uint64_t>(Next()) * span) >> 32));
    }
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24 - 1, so both 0 and 1
    // can occur.
    float Value() { return static_cast<float>(Next() >> 8) / 16777215.0f; }
    float Range(float min, float max) { return min + (max - min) * Value(); }
};

class RandomTest : public ::testing::TestWithParam<std::uint64_t> {
protected:
    // The generator is shared by the whole process, so a fixed seed is put back for whatever test
    // runs next.
    void TearDown() override { Random::InitState(0); }
};

TEST(RandomSeeding, SeedZeroGivesTheKnownSplitMixWords) {
    // splitmix64 from 0 starts 0xE220A8397B1DCDAF, 0x6E789E6AA1B965F4: published reference output.
    const Random::State s = Random::StateFromSeed(0);
    // The low half of a 64-bit word comes first: 0xE220A8397B1DCDAF fills s0 with 7B1DCDAF and s1
    // with E220A839. Swapped halves would fail here.
    EXPECT_EQ(s.s0, 0x7B1DCDAFu);
    EXPECT_EQ(s.s1, 0xE220A839u);
    EXPECT_EQ(s.s2, 0xA1B965F4u);
    EXPECT_EQ(s.s3, 0x6E789E6Au);
}

TEST_P(RandomTest, SeedGivesTheReferenceSequence) {
    const std::uint64_t seed = GetParam();
    Xoshiro ref(seed);
    Random::InitState(seed);
    EXPECT_EQ(Random::Seed(), seed);
    const Random::State s = Random::GetState();
    EXPECT_EQ((Random::State{s.s0, s.s1, s.s2, s.s3}), (Random::State{ref.s[0], ref.s[1], ref.s[2], ref.s[3]}));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Random::Next(), ref.Next()) << "draw " << i;
}

TEST_P(RandomTest, IntegerRangesFollowTheMultiplyShiftFormula) {
    const std::uint64_t seed = GetParam();
    Xoshiro ref(seed);
    Random::InitState(seed);
    struct Span {
        int min, max;
    };
    // Covers negative bounds, a width of one, which can only give its min, and the two widest
    // spans, 0xFFFFFFFF and 0x80000000, which do not fit in an int.
    const Span spans[] = {{0, 10}, {-10, -3}, {-5, 5}, {0, 1}, {100, 1000}, {INT_MIN, INT_MAX}, {INT_MIN, 0}};
    for (int round = 0; round < 4; ++round) {
        for (const Span& sp : spans) {
            // Engine and reference must each use one draw per range; a draw too many on either
            // side would put the later comparisons out of step.
            const int v = Random::Range(sp.min, sp.max);
            EXPECT_EQ(v, ref.Range(sp.min, sp.max)) << "[" << sp.min << ", " << sp.max << ")";
            EXPECT_GE(v, sp.min);
            EXPECT_LT(v, sp.max);
        }
    }
}

TEST_P(RandomTest, EmptyOrReversedIntegerRangeGivesMinWithoutADraw) {
    Random::InitState(GetParam());
    const Random::State before = Random::GetState();
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(7, 3), 7);
    EXPECT_EQ(Random::Range(-2, -9), -2);
    // An unchanged state proves that none of the three calls consumed a number.
    EXPECT_EQ(Random::GetState(), before);
}

TEST_P(RandomTest, FloatsFollowTheReferenceAndStayInRange) {
    const std::uint64_t seed = GetParam();
    Xoshiro ref(seed);
    Random::InitState(seed);
    for (int i = 0; i < 8; ++i) {
        const float v = Random::Value();
        // Exact equality is intended, with no tolerance: the same bits through the same arithmetic
        // must give the same float.
        EXPECT_EQ(v, ref.Value());
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        const float r = Random::Range(-2.5f, 4.0f);
        EXPECT_EQ(r, ref.Range(-2.5f, 4.0f));
        EXPECT_GE(r, -2.5f);
        EXPECT_LE(r, 4.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Random, RandomTest, ::testing::Values(0u, 1u, 7u));

// A state whose next output is `target`: solve result = rotl(s1 * 5, 7) * 9 for s1.
Random::State StateProducing(std::uint32_t target) {
    std::uint32_t inv9 = 1, inv5 = 1;
    // Inverses modulo 2^32 of odd numbers by Newton iteration.
    for (int i = 0; i < 5; ++i) {
        // Each pass doubles the number of correct low bits. Starting from 1, the inverse of 5 is
        // right to 2 bits, since 5 = 1 mod 4, then to 4, 8, 16 and 32, so five passes are enough
        // for both.
        inv9 *= 2u - 9u * inv9;
        inv5 *= 2u - 5u * inv5;
    }
    const std::uint32_t rotated = target * inv9;
    // Rotating right by 7 undoes the left rotation by 7.
    const std::uint32_t times5 = (rotated >> 7) | (rotated << 25);
    // The next output depends on s1 alone; the other three words are arbitrary and keep the state
    // from being all zero when the target is 0.
    return Random::State{0x12345678u, times5 * inv5, 0x9ABCDEF0u, 0x0F1E2D3Cu};
}

TEST(RandomEnds, ValueReachesBothEndsOfTheUnitInterval) {
    Random::SetState(StateProducing(0u));
    EXPECT_EQ(Random::Value(), 0.0f);
    Random::SetState(StateProducing(0xFFFFFFFFu));
    // 0xFFFFFFFF >> 8 is 16777215, the divisor itself, so the quotient is exactly 1.
    EXPECT_EQ(Random::Value(), 1.0f);
    // The state is set anew before each check because the previous draw advanced it.
    Random::SetState(StateProducing(0u));
    EXPECT_EQ(Random::Range(3.0f, 8.0f), 3.0f);
    Random::SetState(StateProducing(0xFFFFFFFFu));
    EXPECT_EQ(Random::Range(3.0f, 8.0f), 8.0f);
    Random::SetState(StateProducing(0xFFFFFFFFu));
    // The largest draw gives (0xFFFFFFFF * 10) >> 32 = 9.
    EXPECT_EQ(Random::Range(0, 10), 9) << "the integer range never reaches max";
    // This test does not use the RandomTest fixture, so it has to restore the shared generator
    // itself.
    Random::InitState(0);
}

}  // namespace
}  // namespace engine_test
