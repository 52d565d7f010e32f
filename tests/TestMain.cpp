// Test entry point: registers every component class once, so content fixtures can name them.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/app/EngineTypes.h"
#include "engine/core/Log.h"
#include "Voltrik/RegisterTypes.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::RegisterEngineTypes();
    Voltrik::RegisterTypes();
    // Tests provoke errors on purpose; their log lines are noise unless asked for.
    engine::Log::SetStderrEnabled(std::getenv("VOLTRIK_TEST_LOG") != nullptr);
    return RUN_ALL_TESTS();
}
