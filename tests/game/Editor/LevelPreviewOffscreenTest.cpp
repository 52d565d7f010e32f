// The level viewer rendered offscreen for a long run: once the level stands, the process's memory
// stays flat however many frames are drawn (the driver must not queue frames without limit).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/MainLoop.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SdlBackend.h"
#include "game/GameWorld.h"
#include "support/EngineReset.h"
#include "Voltrik/Locations/Level1Generator.h"
#include "Voltrik/Locations/Voxel/VoxelModelLibrary.h"

namespace {

// A field of /proc/self/status ("VmRSS", "VmHWM") in kB, or nothing where there is none.
std::optional<long> StatusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return std::nullopt;
}

// Starts the peak (VmHWM) afresh from the present resident size.
bool ResetPeakMemory() {
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return static_cast<bool>(clearRefs);
}

class LevelPreviewOffscreenTest : public ::testing::Test {
protected:
    void TearDown() override {
        VoltrikTest::GameWorld::Reset();
        Voltrik::Locations::VoxelModelLibrary::Clear();
        reset_.Check();
        loop_.reset();
        backend_.reset();
        if (setThreads_) unsetenv("LP_NUM_THREADS");
    }

    // Opens the offscreen context and boots the level viewer; false where there is no context.
    bool Boot(int width, int height) {
        // Frames only pile up while the software rasteriser lags behind the game, as it does on
        // two cores; a thread per core of a big machine would hide a queue without a bound.
        setThreads_ = std::getenv("LP_NUM_THREADS") == nullptr && setenv("LP_NUM_THREADS", "2", 0) == 0;
        engine::SdlBackendOptions options;
        options.mode = engine::SdlBackendMode::Offscreen;
        options.width = width;
        options.height = height;
        backend_ = engine::SdlBackend::Create(options);
        if (!backend_) return false;
        loop_ = std::make_unique<engine::MainLoop>(*backend_);
        engine::Content::SetRoot(VOLTRIK_DATA_DIR);
        engine::Random::InitState(1);
        engine::SceneManager::LoadScene("LevelPreview");
        return true;
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) loop_->Frame(1.0f / 60.0f);
    }

    engine_test::EngineReset reset_;
    std::unique_ptr<engine::SdlBackend> backend_;
    std::unique_ptr<engine::MainLoop> loop_;
    bool setThreads_ = false;
};

TEST_F(LevelPreviewOffscreenTest, MemoryStaysFlatOverAThousandFrames) {
    if (!StatusKilobytes("VmRSS") || !StatusKilobytes("VmHWM")) GTEST_SKIP() << "no /proc/self/status to read memory from";
    // The sanitizer build runs the game slowly; a smaller frame keeps its run short.
#if defined(__SANITIZE_ADDRESS__)
    const int width = 640, height = 360;
#else
    const int width = 1280, height = 720;
#endif
    if (!Boot(width, height)) GTEST_SKIP() << "no offscreen GL context on this machine";
    engine::GameObject* level = engine::GameObject::Find("Level");
    ASSERT_NE(level, nullptr);
    auto* generator = level->GetComponent<Voltrik::Locations::Level1Generator>();
    ASSERT_NE(generator, nullptr);
    generator->cellsPerFrame = 1000000;  // the level stands within the first frames

    constexpr int Frames = 1000;
    constexpr int Settle = 100;
    Run(Settle);
    ASSERT_TRUE(generator->LastGeneration()) << "the level is built within the first " << Settle << " frames";
    if (!ResetPeakMemory()) GTEST_SKIP() << "this kernel can't reset the peak memory (/proc/self/clear_refs)";
    const long settled = *StatusKilobytes("VmRSS");

    Run(Frames - Settle);
    const long peak = *StatusKilobytes("VmHWM");
    // A queue without a bound grows by more than a megabyte a frame at 1280 x 720; allocator noise
    // and the sanitizers' quarantine stay within a few.
    constexpr long ToleranceKb = 64 * 1024;
    EXPECT_LT(peak - settled, ToleranceKb) << "resident " << settled / 1024 << " MB after " << Settle << " frames, peak "
                                           << peak / 1024 << " MB over the next " << Frames - Settle;
}

}  // namespace
