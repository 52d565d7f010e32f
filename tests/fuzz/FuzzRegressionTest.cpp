// The fuzz targets' entry functions in the suite: every input a fuzzer once broke a reader with
// (kept under tests/fixtures/fuzz/<target>/, all of them bad files) is refused with the reader's
// own error, and every shipped file the fuzzers start from is accepted, each leaving no object
// behind. Under the asan preset the sanitizers check each replay as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/ContentLoader.h"
#include "engine/EngineTestSupport.h"

namespace engine_test {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The regular files under `dir` whose extension is `ext` (any when empty), sorted.
std::vector<fs::path> FilesIn(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> files;
    if (!fs::is_directory(dir)) return files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && (ext.empty() || e.path().extension() == ext)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

struct Case {
    const char* target;
    // The extension of the shipped files the fuzzer is seeded with; null when data/ has none.
    const char* seedExtension;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.target; }

class FuzzEntryTest : public EngineTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioDevice::Shutdown();
        engine::AudioDevice::SetPreferredDriver("dummy");
    }
    void TearDown() override {
        engine::ContentLoader::ClearCaches();
        engine::AudioDevice::Shutdown();
        engine::AudioDevice::SetPreferredDriver("");
        EngineTest::TearDown();
    }

    static void Replay(const VoltrikFuzz::FuzzTarget& target, const std::vector<fs::path>& files, bool accept) {
        for (const fs::path& file : files) {
            bool accepted = !accept;
            EXPECT_NO_THROW(accepted = target.run(ReadBytes(file))) << file;
            EXPECT_EQ(accepted, accept) << file << (accept ? " is refused" : " is accepted");
        }
    }
};

TEST_P(FuzzEntryTest, KeptInputsAreRefusedWithTheReadersError) {
    const VoltrikFuzz::FuzzTarget* target = VoltrikFuzz::FindTarget(GetParam().target);
    ASSERT_NE(target, nullptr);
    Replay(*target, FilesIn(fs::path(VOLTRIK_TEST_FIXTURES) / "fuzz" / GetParam().target, ""), false);
}

TEST_P(FuzzEntryTest, ShippedSeedsAreAccepted) {
    const VoltrikFuzz::FuzzTarget* target = VoltrikFuzz::FindTarget(GetParam().target);
    ASSERT_NE(target, nullptr);
    if (!GetParam().seedExtension) GTEST_SKIP() << "data/ has no files of this kind";
    std::vector<fs::path> seeds = FilesIn(VOLTRIK_DATA_DIR, GetParam().seedExtension);
    // The configuration defaults are a text resource, not content the loader builds.
    std::erase_if(seeds, [](const fs::path& p) { return p.parent_path().filename() == "config"; });
    EXPECT_FALSE(seeds.empty());
    Replay(*target, seeds, true);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzEntryTest,
                         ::testing::Values(Case{"content", ".json"}, Case{"voxel-model", ".voxels"},
                                           Case{"shader", ".shader"}, Case{"input-script", nullptr},
                                           Case{"sound", ".wav"}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.target;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(FuzzTargets, TheSuiteCoversEveryTargetAndEveryFixtureFolderNamesOne) {
    std::set<std::string> names;
    for (const VoltrikFuzz::FuzzTarget& t : VoltrikFuzz::Targets()) names.insert(t.name);
    EXPECT_EQ(names, (std::set<std::string>{"content", "voxel-model", "shader", "input-script", "sound"}));
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(VOLTRIK_TEST_FIXTURES) / "fuzz"))
        EXPECT_TRUE(names.count(e.path().filename().string())) << e.path() << " names no fuzz target";
}

}  // namespace
}  // namespace engine_test
