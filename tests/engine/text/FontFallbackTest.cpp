// Missing fonts: one warning per missing file, then text still renders (another face, or boxes),
// and caches built on the old fonts notice the change.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextRasterizer.h"
#include "engine/text/TextTexture.h"
#include "engine/EngineTestSupport.h"
#include "engine/text/TextTestSupport.h"

namespace engine_test {
namespace {

using engine::FontLibrary;
using engine::TextRasterizer;
using engine::TextStyle;

// Counts matching lines, not occurrences: each comparison adds 0 or 1, so a line holding the part
// twice still counts once. The tests use this to check that a warning was logged exactly once.
int CountContaining(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(part) != std::string::npos;
    return n;
}

class FontFallbackTest : public TextTest {
protected:
    // The base class restores the default search paths first, so the library no longer points at
    // the temporary directory when it is deleted.
    void TearDown() override {
        TextTest::TearDown();
        std::error_code ec;
        // The path stays empty in tests that made no directory. The error_code overload keeps a
        // failed removal from throwing out of the teardown.
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    // A font directory holding only the regular DejaVu Sans.
    std::string OnlyRegularSans() {
        // This lookup goes through the current search paths, so call the helper before
        // SetSearchPaths narrows them. An empty result means the font is not installed, and the
        // caller skips its test.
        const std::string regular = FontLibrary::FindFile("DejaVuSans.ttf");
        if (regular.empty()) return {};
        // The process id keeps test processes running in parallel apart. Tests within one process
        // share the name, so they depend on TearDown removing the directory in between.
        dir_ = std::filesystem::temp_directory_path() / ("voltrik-fonts-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::filesystem::copy_file(regular, dir_ / "DejaVuSans.ttf", std::filesystem::copy_options::overwrite_existing);
        return dir_.string();
    }

    std::filesystem::path dir_;
};

TEST_F(FontFallbackTest, NoFontsAtAllDrawBoxesAfterOneWarningPerFile) {
    FontLibrary::SetSearchPaths({"/nonexistent/voltrik-fonts"});
    LogCapture log;
    TextStyle style;
    // Size 12 comes twice and 20 once, so the warning count below shows that neither a new size
    // nor a repeat warns again.
    for (int size : {12, 20, 12}) {
        style.size = size;
        // Letters and an emoji in one string ask for both the text face and the emoji face, hence
        // the two warnings expected after three passes.
        const engine::TextImage image = TextRasterizer::Rasterize("Hello ✅", style);
        ASSERT_GT(image.width, 0);
        EXPECT_GT(Ink(image, 0, image.width, White).inked, 10) << "boxes stand in for the letters";
    }
    const std::vector<std::string> warnings = log.OfType(engine::LogType::Warning);
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(CountContaining(warnings, "\"DejaVuSans.ttf\" not found in /nonexistent/voltrik-fonts"), 1);
    EXPECT_EQ(CountContaining(warnings, "\"NotoColorEmoji.ttf\" not found"), 1);
    // Get still returns an object that can be queried when no file was found; only IsLoaded tells
    // the difference.
    EXPECT_FALSE(engine::Font::Get("DejaVu Sans", engine::FontStyle::Normal, 12)->IsLoaded());
}

TEST_F(FontFallbackTest, AFolderInAFontsPlaceIsNamedAndPassedOver) {
    dir_ = std::filesystem::temp_directory_path() / ("voltrik-fonts-" + std::to_string(::getpid()));
    // Creates a directory bearing the font's file name, so the name exists but is no regular file.
    std::filesystem::create_directories(dir_ / "DejaVuSans.ttf");
    FontLibrary::SetSearchPaths({dir_.string()});
    LogCapture log;
    EXPECT_EQ(FontLibrary::FindFile("DejaVuSans.ttf"), "");
    // The repeated lookup must give the same empty result without adding a second warning.
    EXPECT_EQ(FontLibrary::FindFile("DejaVuSans.ttf"), "");
    const std::vector<std::string> warnings = log.OfType(engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(CountContaining(warnings, (dir_ / "DejaVuSans.ttf").string() + "\" is not a font file"), 1);
}

TEST_F(FontFallbackTest, AMissingFaceFallsBackToTheRegularOne) {
    const std::string dir = OnlyRegularSans();
    if (dir.empty()) GTEST_SKIP() << "DejaVu Sans is not installed";
    FontLibrary::SetSearchPaths({dir});
    LogCapture log;
    TextStyle regular;
    regular.size = 18;
    TextStyle bold = regular;
    bold.fontStyle = engine::FontStyle::Bold;
    const engine::TextImage drawnBold = TextRasterizer::Rasterize("Bold text", bold);
    // Comparing every byte proves that the regular face is used unchanged, with no artificial
    // thickening for bold.
    EXPECT_EQ(drawnBold.rgba, TextRasterizer::Rasterize("Bold text", regular).rgba);

    // Without the emoji face, emoji are the text face's missing-glyph box, in the text colour.
    const engine::TextImage emoji = TextRasterizer::Rasterize("✅ ok", regular);
    const InkStats ink = Ink(emoji, 0, emoji.width, White);
    EXPECT_GT(ink.inked, 10);
    EXPECT_EQ(ink.coloured, 0);

    const std::vector<std::string> warnings = log.OfType(engine::LogType::Warning);
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(CountContaining(warnings, "\"DejaVuSans-Bold.ttf\" not found in " + dir + "; using \"DejaVuSans.ttf\""), 1);
    EXPECT_EQ(CountContaining(warnings, "\"NotoColorEmoji.ttf\" not found"), 1);
}

TEST_F(FontFallbackTest, AnUnknownFamilyWarnsOnceAndUsesTheDefault) {
    LogCapture log;
    TextStyle style;
    style.family = "Comic Nonsense";
    const engine::TextImage a = TextRasterizer::Rasterize("Hi", style);
    style.size = 30;
    TextRasterizer::Rasterize("Hi", style);
    TextStyle plain;
    // Both images use the default size, since the size was raised to 30 only after the first was
    // drawn.
    EXPECT_EQ(a.rgba, TextRasterizer::Rasterize("Hi", plain).rgba);
    EXPECT_EQ(CountContaining(log.OfType(engine::LogType::Warning), "Unknown font family \"Comic Nonsense\""), 1);
}

TEST_F(FontFallbackTest, ATextTextureRasterisesAgainWhenTheFontsChange) {
    TextStyle style;
    engine::TextTexture label("Hello", style);
    // Held by value, so the redraw below cannot alter the pixels it is compared with.
    const engine::TextImage before = label.Image();
    FontLibrary::SetSearchPaths({"/nonexistent/voltrik-fonts"});
    // Must be checked before the next Image() call, which rasterises again: version 2 is the first
    // drawing plus one redraw.
    EXPECT_TRUE(label.IsStale());
    const engine::TextImage& after = label.Image();
    EXPECT_EQ(label.Version(), 2u);
    EXPECT_NE(after.rgba, before.rgba);
}

}  // namespace
}  // namespace engine_test
