#pragma once
// The end of every test that ran the engine: the one reset of every static subsystem
// (engine::ResetAll), then a check that no object made since the start outlived it.
#include <cstddef>

#include <gtest/gtest.h>

#include "engine/app/Subsystems.h"
#include "engine/core/Object.h"

namespace engine_test {

class EngineReset {
public:
    EngineReset() : liveAtStart_(engine::Object::LiveCount()) {}

    // Resets the engine and fails the running test when more objects live than at construction.
    void ResetAndCheck() const {
        engine::ResetAll();
        Check();
    }
    // The check alone, after a reset that adds statics of its own (the game's).
    void Check() const {
        EXPECT_EQ(engine::Object::LiveCount(), liveAtStart_) << "objects outlived the engine reset";
    }

private:
    std::size_t liveAtStart_;
};

}  // namespace engine_test
