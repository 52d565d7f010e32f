// Content files: what is not a readable file (missing, a folder) is an error naming the file, and a
// data folder is checked before it becomes the content root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "engine/core/SceneManager.h"
#include "engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::Content;

// Builds a temporary data folder in which directories carry the names of JSON files, makes it the
// content root, and compares the exact error messages for bad paths. Each test gets the tree from
// SetUp and loses it in TearDown. ErrorOf turns a thrown ContentError into its message, so a
// failed read and its wording are checked in one comparison.
class ContentFilesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root_ = std::filesystem::temp_directory_path() / ("voltrik-content-" + std::to_string(::getpid()));
        // This creates a directory despite the .json ending, along with its missing parents. It
        // must come before plain.txt, because an output stream does not create folders.
        std::filesystem::create_directories(root_ / "config/local_config_defaults.json");
        std::filesystem::create_directories(root_ / "scenes/Folder.json");
        std::ofstream(root_ / "plain.txt") << "text";
        Content::SetRoot(root_.string());
    }
    void TearDown() override {
        EngineTest::TearDown();
        // With an error code, remove_all reports a failure without throwing, so leftovers on disk
        // do not fail a test.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // The message of the ContentError `read` throws.
    template <class Read>
    static std::string ErrorOf(Read read) {
        try {
            read();
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        // Differs from each expected message, so a call that wrongly succeeds fails the
        // comparison. Other exception types pass through and fail the test themselves.
        return "(no error)";
    }

    std::filesystem::path root_;
};

TEST_F(ContentFilesTest, AFolderWhereAFileShouldBeIsNamedAsAFolder) {
    // The messages start with "data/" although the root is a temporary folder: they name the
    // content path, not the place on disk.
    EXPECT_EQ(ErrorOf([] { Content::ReadText("scenes/Folder.json"); }), "data/scenes/Folder.json: is a folder, not a file");
    EXPECT_EQ(ErrorOf([] { Content::ReadText("scenes/Missing.json"); }), "data/scenes/Missing.json: file not found");
    EXPECT_EQ(ErrorOf([] { Content::LoadTextResource("local_config_defaults"); }),
              "data/config/local_config_defaults.json: is a folder, not a file")
        << "a folder in the resource's place is reported, not skipped";
    EXPECT_EQ(ErrorOf([] { engine::SceneManager::LoadScene("Folder"); }), "data/scenes/Folder.json: is a folder, not a file");
    EXPECT_EQ(Content::ReadText("plain.txt"), "text");
}

TEST_F(ContentFilesTest, ADataFolderMustBeAReadableFolder) {
    const std::string file = (root_ / "plain.txt").string();
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "an empty path names no folder"},
        {(root_ / "nowhere").string(), "no folder \"" + (root_ / "nowhere").string() + "\""},
        {file, "\"" + file + "\" is a file, not a folder"},
    };
    // The init-capture gives the lambda an ordinary reference to the structured binding.
    for (const auto& [dir, message] : cases) EXPECT_EQ(ErrorOf([&dir = dir] { Content::CheckFolder(dir); }), message);
    EXPECT_NO_THROW(Content::CheckFolder(root_.string()));
}

}  // namespace
}  // namespace engine_test
