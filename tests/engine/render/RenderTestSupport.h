#pragma once
// Shared pieces of the renderer tests: a content folder written by the test itself (shaders,
// materials, images that must be broken or special), and a fixture that owns one small offscreen
// GL context per test suite (skipping the tests where the platform has none).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>


#include "engine/EngineTestSupport.h"
#include "engine/core/Color.h"
#include "engine/core/Content.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"

namespace engine_test {

// A fresh data folder under the system's temp directory, the content root while it lives. It
// starts with a copy of the shipped shaders (a content root is searched alone), unless asked not to.
class TempContent {
public:
    explicit TempContent(bool withShippedShaders = true) {
        static int serial = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("voltrik-render-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(root_);
        if (withShippedShaders)
            std::filesystem::copy(std::filesystem::path(VOLTRIK_DATA_DIR) / "shaders", root_ / "shaders",
                                  std::filesystem::copy_options::recursive);
        engine::Content::SetRoot(root_.string());
    }
    ~TempContent() {
        engine::Content::SetRoot(VOLTRIK_DATA_DIR);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void Write(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path root_;
};

inline std::string Describe(const engine::Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " + std::to_string(c.a) + ")";
}

// Colours equal to within `tolerance` per channel (EXPECT_PRED_FORMAT3).
inline ::testing::AssertionResult ColorsWithin(const char* actualText, const char* expectedText, const char*,
                                               const engine::Color& a, const engine::Color& b, float tolerance) {
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
        std::abs(a.a - b.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualText << " is " << Describe(a) << ", expected " << expectedText << " = "
                                         << Describe(b) << " within " << tolerance;
}
// Colours equal to within what 8-bit framebuffers and a software rasteriser round away
// (EXPECT_PRED_FORMAT2).
inline ::testing::AssertionResult ColorsNear(const char* actualText, const char* expectedText, const engine::Color& a,
                                             const engine::Color& b) {
    return ColorsWithin(actualText, expectedText, "", a, b, 2.5f / 255.0f);
}

}  // namespace engine_test

namespace engine_test {

// One 64 x 64 offscreen context for the whole suite; its GPU resources are released before it
// goes (a closing context does so too).
class GlRenderTest : public EngineTest {
protected:
    static constexpr int Size = 64;

    static void SetUpTestSuite() {
        engine::GlContextOptions options;
        options.offscreen = true;
        options.width = Size;
        options.height = Size;
        options.resizable = false;
        options.highDpi = false;
        options.vsync = false;
        context_ = engine::GlContext::Create(options);
    }
    static void TearDownTestSuite() {
        if (context_) engine::RenderPipeline::ReleaseGpuResources();
        context_.reset();
    }
    void SetUp() override {
        EngineTest::SetUp();
        if (!context_) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine";
        engine::Screen::SetVirtual(Size, Size, engine::Screen::DefaultDpi);
    }

    static engine::Color ScreenPixel(int x, int y) { return engine::Graphics::ReadScreenPixels(x, y, 1, 1).at(0); }
    static void Render() { engine::RenderPipeline::RenderCameras(Size, Size); }

    static inline std::unique_ptr<engine::GlContext> context_;
};

}  // namespace engine_test
