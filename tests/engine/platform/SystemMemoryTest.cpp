// Free memory from the operating system: the /proc/meminfo reader gives the MemAvailable figure
// or nothing, never a wrong number.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/SystemMemory.h"

namespace {

// One fixture file and its expected figure in bytes; nullopt means the reader must refuse the
// file.
struct SystemMemoryTest_Case {
    const char* file;
    std::optional<std::uint64_t> bytes;
};

// GoogleTest finds this by argument-dependent lookup and shows the file name instead of a raw dump
// of the struct.
void PrintTo(const SystemMemoryTest_Case& c, std::ostream* os) { *os << c.file; }

class SystemMemoryMemInfo : public ::testing::TestWithParam<SystemMemoryTest_Case> {};

TEST_P(SystemMemoryMemInfo, GivesTheAvailableFigureOrNothing) {
    const SystemMemoryTest_Case c = GetParam();
    const std::string path = std::string(VOLTRIK_TEST_FIXTURES) + "/meminfo/" + c.file;
    // Two optionals are equal when both are empty or both hold the same number, so one check
    // serves good and refused files alike.
    EXPECT_EQ(engine::SystemMemory::ReadMemInfo(path), c.bytes);
}

// The kB of /proc/meminfo is 1024 bytes: 97280 kB in typical.txt must come back as 99614720.
constexpr std::uint64_t SystemMemoryTest_KiB = 1024;

// 2^64 / 1024 is 18014398509481984. One kB less than that comes to 2^64 - 1024 bytes and still
// fits, while that figure itself would wrap to 0.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, SystemMemoryMemInfo,
    ::testing::Values(SystemMemoryTest_Case{"typical.txt", 97280 * SystemMemoryTest_KiB},
                      SystemMemoryTest_Case{"crlf.txt", 2097152 * SystemMemoryTest_KiB},
                      SystemMemoryTest_Case{"no_final_newline.txt", 2097152 * SystemMemoryTest_KiB},
                      // The largest figure whose bytes fit 64 bits, and the first that does not.
                      SystemMemoryTest_Case{"largest.txt", 18014398509481983ull * SystemMemoryTest_KiB},
                      SystemMemoryTest_Case{"too_large.txt", std::nullopt},
                      SystemMemoryTest_Case{"overflowing_digits.txt", std::nullopt},
                      SystemMemoryTest_Case{"no_available.txt", std::nullopt},
                      SystemMemoryTest_Case{"letters.txt", std::nullopt},
                      SystemMemoryTest_Case{"wrong_unit.txt", std::nullopt},
                      SystemMemoryTest_Case{"no_number.txt", std::nullopt},
                      SystemMemoryTest_Case{"negative.txt", std::nullopt},
                      // Two answers: neither is trusted.
                      SystemMemoryTest_Case{"twice.txt", std::nullopt},
                      SystemMemoryTest_Case{"empty.txt", std::nullopt},
                      SystemMemoryTest_Case{"missing-file.txt", std::nullopt}));

// The key must begin its line and be followed directly by the colon; blanks after the colon are
// optional, so the last line gives 5120.
TEST(SystemMemoryTest, AFieldThatOnlyStartsLikeTheKeyIsNotTaken) {
    EXPECT_EQ(engine::SystemMemory::ParseMemInfo("MemAvailableSoon:  5 kB\n"), std::nullopt);
    EXPECT_EQ(engine::SystemMemory::ParseMemInfo("  MemAvailable:  5 kB\n"), std::nullopt);
    EXPECT_EQ(engine::SystemMemory::ParseMemInfo("MemAvailable:5 kB\n"), 5 * SystemMemoryTest_KiB);
}

#if defined(__linux__) && !defined(__ANDROID__)
// The real figure changes from run to run, so the test asks only that there is one and that it is
// above zero.
TEST(SystemMemoryTest, ThisMachineReportsAFigure) {
    const std::optional<std::uint64_t> bytes = engine::SystemMemory::AvailableBytes();
    ASSERT_TRUE(bytes.has_value());
    EXPECT_GT(*bytes, 0u);
}
#endif

}  // namespace
