// The include layers of engine/: first on small snippets, to show what the check flags and what
// it lets through, then over the engine's own sources, where it must find nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "lint/IncludeLayers.h"

namespace voltrik_test {
namespace {

// One row of the table below. The file is never opened: its path only tells the check which module
// the source text belongs to.
struct LayerCase {
    const char* name;
    const char* file;
    const char* source;
    std::vector<std::string> expected;  // "line: start of the problem", in line order
};

// Turns findings into "line: problem" texts that can be compared with the expected list as a
// whole. For "1: physics includes engine/render/Mesh.h sideways" the rest of the message, from the
// colon on, is cut away before the comparison.
std::vector<std::string> Describe(const std::vector<IncludeFinding>& findings, const std::vector<std::string>& expected) {
    // Each finding is shortened to the length of the text it is compared with, so the cases stay
    // readable while the full message (with the order) is checked once below.
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < findings.size(); ++i) {
        std::string line = std::to_string(findings[i].line) + ": " + findings[i].problem;
        // A finding with no expected partner keeps its full text, so a surplus one is readable in
        // the failure output. A message shorter than the expected text is left alone and so
        // compares unequal.
        if (i < expected.size() && line.size() > expected[i].size()) line.resize(expected[i].size());
        lines.push_back(line);
    }
    return lines;
}

// gtest prints a parameter into the listed test name; without this it prints the struct's bytes,
// pointers included, so the names would change from one build to the next.
void PrintTo(const LayerCase& c, std::ostream* out) { *out << c.name; }

class IncludeLayersTest : public ::testing::TestWithParam<LayerCase> {};

// Comparing whole vectors fixes the number of findings, their order, their lines and the start of
// each message. A row with an empty list therefore demands that nothing is reported.
TEST_P(IncludeLayersTest, FlagsExactlyTheIncludesAgainstTheOrder) {
    const LayerCase& c = GetParam();
    EXPECT_EQ(Describe(CheckIncludeLayers(c.source, c.file), c.expected), c.expected) << c.source;
}

// The lambda at the end makes each row's name part of the test name, so names must be unique and
// hold only letters, digits and underscores. A row may mix allowed and refused includes: platform
// is layer 3, so its include of render (4) is reported while geometry (2) passes without a
// finding. Sources are plain text with explicit line ends, because the expected line numbers count
// them.
INSTANTIATE_TEST_SUITE_P(
    Snippets, IncludeLayersTest,
    ::testing::Values(
        LayerCase{"DownAndWithinTheModuleIsFine", "engine/render/Camera.cpp",
                  "#include \"engine/render/Camera.h\"\n"
                  "#include <glm/vec3.hpp>\n"
                  "#include \"engine/geometry/Mesh.h\"\n"
                  "#include \"engine/platform/Screen.h\"\n"
                  "#include \"engine/task/Task.h\"\n"
                  "#include \"engine/core/Log.h\"\n"
                  "#include \"engine/reflect/FieldVisitor.h\"\n",
                  {}},
        LayerCase{"UpFromTheCore", "engine/core/GameObject.cpp",
                  "#include \"engine/core/Scene.h\"\n"
                  "#include \"engine/ui/RectTransform.h\"\n"
                  "#include \"engine/app/MainLoop.h\"\n",
                  {"2: core includes engine/ui/RectTransform.h, a layer above it",
                   "3: core includes engine/app/MainLoop.h, a layer above it"}},
        LayerCase{"UpFromPlatformAndGeometry", "engine/platform/SdlBackend.cpp",
                  "#include \"engine/render/RenderPipeline.h\"\n"
                  "#include \"engine/geometry/Mesh.h\"\n",
                  {"1: platform includes engine/render/RenderPipeline.h, a layer above it"}},
        LayerCase{"SidewaysBetweenRenderPhysicsAudioText", "engine/physics/Collider.h",
                  "#include \"engine/render/Mesh.h\"\n"
                  "#include \"engine/audio/AudioClip.h\"\n",
                  {"1: physics includes engine/render/Mesh.h sideways",
                   "2: physics includes engine/audio/AudioClip.h sideways"}},
        LayerCase{"TextMayIncludeRenderAndNotTheOtherWay", "engine/render/Label.cpp",
                  "#include \"engine/text/TextTexture.h\"\n", {"1: render includes engine/text/TextTexture.h sideways"}},
        LayerCase{"TextToRenderIsTheOneSidewaysEdge", "engine/text/TextTexture.h",
                  "#include \"engine/render/Texture2D.h\"\n", {}},
        LayerCase{"CoreAndReflectShareTheBottom", "engine/reflect/TypeRegistry.h",
                  "#include \"engine/core/Component.h\"\n", {}},
        LayerCase{"UnknownTargetModule", "engine/ui/Canvas.cpp",
                  "#include \"engine/widgets/Panel.h\"\n",
                  {"1: ui includes engine/widgets/Panel.h from \"widgets\", a module with no place"}},
        LayerCase{"UnknownFileModule", "engine/widgets/Panel.cpp",
                  "#include \"engine/core/Log.h\"\n", {"1: module \"widgets\" has no place in the layers"}},
        LayerCase{"GameCode", "engine/app/MainLoop.cpp",
                  "#include \"Voltrik/Managers/MainManager.h\"\n"
                  "#include \"Tessaro/Block/Block.h\"\n",
                  {"1: includes the game (\"Voltrik/Managers/MainManager.h\")",
                   "2: includes the game (\"Tessaro/Block/Block.h\")"}},
        LayerCase{"SpacedDirectiveCountsAndAngleBracketsAndCommentsDoNot", "engine/task/Task.h",
                  "#  include \"engine/platform/Input.h\"\n"
                  "#include <engine/ui/Canvas.h>\n"
                  "// #include \"engine/ui/Canvas.h\"\n",
                  {"1: task includes engine/platform/Input.h, a layer above it"}}),
    [](const ::testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

// The table compares only the starts of messages, so this is the test that notices a change in
// their ends or in the printed order.
TEST(IncludeLayersMessageTest, NamesTheFileTheLineTheIncludeAndTheOrder) {
    const std::vector<IncludeFinding> findings =
        CheckIncludeLayers("\n\n#include \"engine/ui/Canvas.h\"\n", "engine/render/Camera.cpp");
    // An assertion rather than an expectation, since the next statement reads the first element.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].ToString(),
              "engine/render/Camera.cpp:3: render includes engine/ui/Canvas.h, a layer above it "
              "(app > ui > render|physics|audio|text > platform > geometry > task > core)");
}

// Runs the check over the real sources, so a new include against the order fails here with its
// file and line.
TEST(IncludeLayersTreeTest, TheEngineSourcesFollowTheOrder) {
    const IncludeScan scan = CheckIncludeLayersTree(VOLTRIK_SOURCE_DIR);
    // A wrong folder yields no files and so no findings, which would look like success. The lower
    // bound turns that into a failure and stops the test.
    ASSERT_GT(scan.files, 100) << "the engine sources were not found under " << VOLTRIK_SOURCE_DIR;
    // Guards the other way to find nothing: files that are read while the include pattern no
    // longer matches their lines.
    EXPECT_GT(scan.engineIncludes, 100);
    std::string report;
    // Joins all findings into one message, one per line, so a single run shows everything there is
    // to correct.
    for (const IncludeFinding& f : scan.findings) report += "\n  " + f.ToString();
    EXPECT_TRUE(scan.findings.empty()) << "includes against the module layers:" << report;
}

}  // namespace
}  // namespace voltrik_test
