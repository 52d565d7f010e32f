#pragma once
// Shared pieces of the designer tool tests: running a tool in-process with its output captured,
// scratch copies of the content fixtures under tests/fixtures/tools, and file helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace tools_test {

inline std::string Fixture(const std::string& name) { return std::string(VOLTRIK_TEST_FIXTURES) + "/tools/" + name; }

struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs `tool` (TilesTool or LevelTool) with `args`, and checks that the run left no object behind.
template <class Tool>
ToolRun Run(const std::vector<std::string>& args) {
    const std::size_t liveBefore = engine::Object::LiveCount();
    std::ostringstream out, err;
    ToolRun run;
    run.code = Tool::Run(args, out, err);
    run.out = out.str();
    run.err = err.str();
    EXPECT_EQ(engine::Object::LiveCount(), liveBefore) << "objects outlived the tool's run";
    return run;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The member names of a JSON object, in their order.
inline std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A file path in the temporary folder, unique to this test process.
inline std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name)).string();
}

// A scratch copy of a fixture data folder, removed again when the test ends.
class ScratchData {
public:
    explicit ScratchData(const std::string& fixture) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("voltrik_tools_" + std::string(test->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(Fixture(fixture), dir_, std::filesystem::copy_options::recursive);
    }
    ~ScratchData() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    std::string Dir() const { return dir_.string(); }
    std::filesystem::path operator/(const std::string& path) const { return dir_ / path; }

private:
    std::filesystem::path dir_;
};

}  // namespace tools_test
