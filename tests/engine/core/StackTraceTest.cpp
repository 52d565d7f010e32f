// Log records of failures carry where they came from: errors and assertions the stack of their
// call, engine exceptions the stack where they were thrown; plain messages carry none.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/StackTrace.h"

// Out of line and with external linkage (so exported), so that their names show in the traces.
[[gnu::noinline]] void StackTraceTest_ThrowFromHere();
[[gnu::noinline]] void StackTraceTest_LogErrorFromHere();
void StackTraceTest_ThrowFromHere() { throw engine::InvalidOperation("thrown below"); }
void StackTraceTest_LogErrorFromHere() { engine::Log::Error("an error"); }

namespace {

struct StackTraceTest_Record {
    std::string text, trace;
    engine::LogType type;
};

// Collects every log message raised during a test into records, so that a test can check the text,
// trace and type of what it logged.
class StackTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        // The handler captures this, and messageReceived is static. TearDown must unsubscribe it
        // before the fixture is destroyed, or the next message logged would write into a dead
        // object.
        token_ = engine::Log::messageReceived.Subscribe(
            [this](const std::string& text, const std::string& trace, engine::LogType type) {
                records.push_back({text, trace, type});
            });
    }
    void TearDown() override {
        engine::Log::messageReceived.Unsubscribe(token_);
        engine::Log::SetStderrEnabled(true);
    }
    std::vector<StackTraceTest_Record> records;

private:
    engine::EventToken token_;
};

#if defined(__GLIBC__)
TEST_F(StackTraceTest, AnErrorCarriesTheStackOfItsCallWithFunctionNames) {
    StackTraceTest_LogErrorFromHere();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].trace.find("StackTraceTest_LogErrorFromHere"), std::string::npos) << records[0].trace;
    EXPECT_EQ(records[0].trace.find("engine::StackTrace::Capture"), std::string::npos)
        << "the capture itself is left out:\n" << records[0].trace;
    // With a start position of 0, rfind can match only at the very beginning, so this checks that
    // the trace starts with its first frame line and has no heading before it.
    EXPECT_EQ(records[0].trace.rfind("  at ", 0), 0u) << records[0].trace;
}

TEST_F(StackTraceTest, AnEngineExceptionCarriesTheStackWhereItWasThrown) {
    try {
        StackTraceTest_ThrowFromHere();
    } catch (const std::exception& e) {
        // By now the throwing function has returned by unwinding and is no longer on the stack.
        // Finding its name in the trace therefore proves that the stack was taken at the throw,
        // not here.
        engine::Log::Exception(e);
    }
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].type, engine::LogType::Exception);
    EXPECT_EQ(records[0].text, "System.InvalidOperationException: thrown below");
    EXPECT_NE(records[0].trace.find("StackTraceTest_ThrowFromHere"), std::string::npos) << records[0].trace;
}

TEST_F(StackTraceTest, AForeignExceptionCarriesTheStackWhereItWasLogged) {
    try {
        // A standard exception has no engine trace to hand over, so the logger has to supply one
        // itself. Only its presence is checked.
        throw std::runtime_error("not ours");
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].trace.empty());
}
#endif

TEST_F(StackTraceTest, PlainMessagesAndWarningsCarryNoTrace) {
    engine::Log::Info("info");
    engine::Log::Warning("warning");
    // Write takes the trace as an argument, so even a record of type Error gets exactly this text
    // and no captured stack.
    engine::Log::Write(engine::LogType::Error, "given", "a given trace");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].trace, "");
    EXPECT_EQ(records[1].trace, "");
    EXPECT_EQ(records[2].trace, "a given trace") << "a trace given by the caller is passed on as it is";
}

TEST_F(StackTraceTest, AnEmptyTraceReadsAsNothing) {
    const engine::StackTrace none;
    EXPECT_TRUE(none.Empty());
    EXPECT_EQ(none.ToString(), "");
    // A capture may hold fewer frames than the limit on a shallow stack, but never more.
    EXPECT_LE(engine::StackTrace::Capture().Size(), engine::StackTrace::MaxFrames);
}

}  // namespace
