#pragma once
// Shared pieces of the task tests: a fixture that gives every test a fresh clock and an empty
// scheduler, frame stepping, a log recorder, and a scope guard that reports when a coroutine's
// locals are destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Subsystems.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/task/Awaiters.h"
#include "engine/task/CancellationTokenSource.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"

namespace voltrik_test {

constexpr float FrameSeconds = 1.0f / 60.0f;

// One frame as the main loop runs it, reduced to what tasks see: time advances, then the task phase.
inline void RunFrame(float seconds = FrameSeconds) {
    engine::Time::BeginFrame(seconds);
    engine::TaskScheduler::ResumeFrame();
}

inline void RunFrames(int count, float seconds = FrameSeconds) {
    for (int i = 0; i < count; ++i) RunFrame(seconds);
}

class TaskFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetAll(); }
    // Forgotten tasks left waiting by a failing test must not leak into the next one.
    void TearDown() override { engine::ResetAll(); }
};

// Collects every log record raised while it lives.
class LogRecorder {
public:
    struct Record {
        std::string text;
        engine::LogType type;
    };

    LogRecorder() {
        token_ = engine::Log::messageReceived.Subscribe(
            [this](const std::string& text, const std::string&, engine::LogType type) { records.push_back({text, type}); });
    }
    ~LogRecorder() {
        engine::Log::messageReceived.Unsubscribe(token_);
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<Record> records;

private:
    engine::EventToken token_ = 0;
};

// A coroutine local whose destructor marks a flag: proves a frame was destroyed (or not).
class ScopeProbe {
public:
    explicit ScopeProbe(bool* destroyed) : destroyed_(destroyed) {}
    ScopeProbe(const ScopeProbe&) = delete;
    ScopeProbe& operator=(const ScopeProbe&) = delete;
    ~ScopeProbe() { *destroyed_ = true; }

private:
    bool* destroyed_;
};

// The kinds of frame wait, so one test can run over all of them.
enum class WaitKind { NextFrame, Delay, EveryFrame, WaitUntil, Operation };

inline const char* WaitKindName(WaitKind kind) {
    switch (kind) {
        case WaitKind::NextFrame: return "NextFrame";
        case WaitKind::Delay: return "Delay";
        case WaitKind::EveryFrame: return "EveryFrame";
        case WaitKind::WaitUntil: return "WaitUntil";
        case WaitKind::Operation: return "Operation";
    }
    return "?";
}

inline std::vector<WaitKind> AllWaitKinds() {
    return {WaitKind::NextFrame, WaitKind::Delay, WaitKind::EveryFrame, WaitKind::WaitUntil, WaitKind::Operation};
}

// What a task waiting through `WaitOnce` reports back. Every wait it starts but NextFrame lasts
// long enough that only a cancellation or a destruction can end it within a test.
struct WaitProbe {
    int calls = 0;  // calls of the EveryFrame step or the WaitUntil predicate
    bool started = false;
    bool resumed = false;
    bool canceled = false;
    bool localsDestroyed = false;
    engine::AsyncOperationPtr operation = std::make_shared<engine::AsyncOperation>();
};

// Waits once on `kind` with `token`, recording how the wait ended.
inline engine::Task<> WaitOnce(WaitKind kind, engine::CancellationToken token, WaitProbe* probe) {
    ScopeProbe scope(&probe->localsDestroyed);
    probe->started = true;
    auto step = [probe] {
        ++probe->calls;
        return true;
    };
    auto never = [probe] {
        ++probe->calls;
        return false;
    };
    try {
        switch (kind) {
            case WaitKind::NextFrame: co_await engine::NextFrame(token); break;
            case WaitKind::Delay: co_await engine::Delay(3'600'000, token); break;
            case WaitKind::EveryFrame: co_await engine::EveryFrame(step, token); break;
            case WaitKind::WaitUntil: co_await engine::WaitUntil(never, token); break;
            case WaitKind::Operation: co_await engine::WaitForOperation(probe->operation, token); break;
        }
        probe->resumed = true;
    } catch (const engine::OperationCanceled&) {
        probe->canceled = true;
    }
}

}  // namespace voltrik_test
