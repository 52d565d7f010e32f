// Log: where the messages are written.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace engine_test {
namespace {

std::string LogOutputTest_ReadAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, file) != nullptr) text += buffer;
    return text;
}

// A log file set as the output gets every message in the same form stderr does, whether or not
// stderr is enabled, and nothing once it is cleared.
TEST(LogOutputTest, TheFileGetsEachMessageUntilCleared) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    engine::Log::SetOutput(file);
    engine::Log::Info("[Test] plain");
    engine::Log::Error("[Test] broken");
    engine::Log::Write(engine::LogType::Warning, "[Test] odd", "at frame 3");
    engine::Log::SetOutput(nullptr);
    engine::Log::Info("[Test] after");
    EXPECT_EQ(LogOutputTest_ReadAll(file), "[Test] plain\nError: [Test] broken\nWarning: [Test] odd\nat frame 3\n");
    std::fclose(file);
}

}  // namespace
}  // namespace engine_test
