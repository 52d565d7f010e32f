// DebugManager: capture of engine log messages into time-stamped records, the escalating status
// (as a table of message sequences and the status events they raise), and the subscription's
// lifetime.
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/MainLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformBackend.h"
#include "Voltrik/Managers/DebugManager.h"
#include "support/EngineReset.h"

namespace VoltrikTest {
namespace {

using engine::LogType;
using Voltrik::Managers::DebugManager;

// Fills in only the time of day. The other fields stay zero and do not form a real date, which is
// enough for a stamp that shows hours, minutes and seconds.
std::tm ClockAt(int hour, int minute, int second) {
    std::tm t{};
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

class DebugManagerTest : public ::testing::Test {
protected:
    // The clock is replaced before any message can be recorded, which fixes the stamp at
    // [09:05:03] for tests that do not set their own. The single-digit values also show the zero
    // padding.
    void SetUp() override {
        DebugManager::localTime = [] { return ClockAt(9, 5, 3); };
        manager = engine::GameObject::Create("Root")->AddComponent<DebugManager>();
    }
    // The clock is a static member, so it has to be put back here or the fake time would carry
    // over into later tests.
    void TearDown() override {
        DebugManager::localTime = &DebugManager::SystemLocalTime;
        reset_.ResetAndCheck();
    }

    engine_test::EngineReset reset_;
    DebugManager* manager = nullptr;
};

// ---- records -------------------------------------------------------------------------------------

TEST_F(DebugManagerTest, RecordCarriesTypeTimeStampedTextAndStackTrace) {
    engine::Log::Write(LogType::Warning, "  [Gun] Out of ammo ", "Gun.Fire\nUnit.UsePrimary");

    ASSERT_EQ(manager->logs.size(), 1u);
    const DebugManager::Log& record = manager->logs[0];
    EXPECT_EQ(record.type, LogType::Warning);
    // One space follows the stamp and the message keeps its own leading and trailing spaces, which
    // makes three spaces before the bracket.
    EXPECT_EQ(record.text, "[09:05:03]   [Gun] Out of ammo ");
    EXPECT_EQ(record.stackTrace, "Gun.Fire\nUnit.UsePrimary");
}

TEST_F(DebugManagerTest, TimeStampIsTwentyFourHourWithTwoDigitsEach) {
    struct Case {
        std::tm time;
        std::string text;
    };
    const std::vector<Case> cases = {
        {ClockAt(0, 0, 0), "[00:00:00] tick"},
        {ClockAt(13, 7, 9), "[13:07:09] tick"},
        {ClockAt(23, 59, 59), "[23:59:59] tick"},
    };
    for (const Case& c : cases) {
        // The lambda holds its own copy of the time, so it does not depend on the loop variable.
        // The clock is read for each message, so a replacement applies from the next one on.
        DebugManager::localTime = [time = c.time] { return time; };
        engine::Log::Info("tick");
        EXPECT_EQ(manager->logs.back().text, c.text);
    }
}

TEST_F(DebugManagerTest, MessagesLoggedBeforeAnySubscriberAreKeptForReplay) {
    engine::Log::Info("early");
    engine::Log::Error("early failure");

    std::vector<std::string> announced;
    manager->OnLogAdd.Subscribe([&announced](const DebugManager::Log& record) { announced.push_back(record.text); });
    engine::Log::Info("late");

    ASSERT_EQ(manager->logs.size(), 3u);
    EXPECT_EQ(manager->logs[0].text, "[09:05:03] early");
    EXPECT_EQ(manager->logs[1].text, "[09:05:03] early failure");
    EXPECT_EQ(manager->logs[2].text, "[09:05:03] late");
    // Subscribing does not replay anything by itself: a late subscriber hears only new messages
    // and has to read the earlier ones from the stored list.
    EXPECT_EQ(announced, std::vector<std::string>{"[09:05:03] late"});
}

TEST_F(DebugManagerTest, RecordIsAppendedAndAnnouncedBeforeTheStatusChanges) {
    std::vector<std::string> seen;
    manager->OnLogAdd.Subscribe([this, &seen](const DebugManager::Log& record) {
        seen.push_back("add " + record.text + " with " + std::to_string(manager->logs.size()) + " logs, status " +
                       engine::LogTypeName(manager->Status()));
    });
    manager->OnStatusChange.Subscribe([this, &seen](LogType status) {
        seen.push_back(std::string("status ") + engine::LogTypeName(status) + ", reads " +
                       engine::LogTypeName(manager->Status()));
    });

    engine::Log::Error("boom");

    // The first handler already finds the record in the list but still reads the old status. The
    // second finds the new status in place. Handlers may rely on this order.
    EXPECT_EQ(seen, (std::vector<std::string>{"add [09:05:03] boom with 1 logs, status Log", "status Error, reads Error"}));
}

TEST_F(DebugManagerTest, HandlerThatLogsAgainGetsItsOwnRecordIntact) {
    manager->OnLogAdd.Subscribe([](const DebugManager::Log& record) {
        // Lets the inner messages return at once. Without it each of them would log 64 more and
        // the recursion would never end.
        if (record.text.find("outer") == std::string::npos) return;
        for (int i = 0; i < 64; ++i) engine::Log::Info("inner");  // grows `logs` past its capacity
        // The list has grown many times over by now, so a reference into its storage could dangle.
        // The record handed to a handler has to stay valid until that handler returns.
        EXPECT_EQ(record.text, "[09:05:03] outer");
    });
    engine::Log::Warning("outer");
    // One outer message plus 64 inner ones. The outer one is first because it was stored before
    // the handler ran.
    EXPECT_EQ(manager->logs.size(), 65u);
    EXPECT_EQ(manager->logs.front().text, "[09:05:03] outer");
}

// ---- subscription lifetime -----------------------------------------------------------------------

TEST_F(DebugManagerTest, CaptureEndsWhenTheManagerIsDestroyed) {
    // Other subscribers may be present, so the test compares with this count instead of expecting
    // zero.
    const std::size_t withManager = engine::Log::messageReceived.Count();
    engine::Object::Destroy(manager);
    engine::NullBackend backend;
    engine::MainLoop loop(backend);
    // Destroy is deferred, so a frame has to pass before the manager is gone and its subscription
    // with it.
    loop.Frame(1.0f / 60.0f);

    EXPECT_EQ(engine::Log::messageReceived.Count(), withManager - 1);
    engine::Log::Error("after");  // must not reach the freed manager
}

// ---- status --------------------------------------------------------------------------------------

struct StatusCase {
    const char* name;
    std::vector<LogType> messages;
    LogType status;
    std::vector<LogType> statusEvents;
};

// GoogleTest finds this overload by argument lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

// Turns the types into names so that a failed comparison shows words instead of enum numbers.
std::vector<std::string> Names(const std::vector<LogType>& types) {
    std::vector<std::string> names;
    for (LogType t : types) names.emplace_back(engine::LogTypeName(t));
    return names;
}

class DebugManagerStatusTest : public DebugManagerTest, public ::testing::WithParamInterface<StatusCase> {};

// Sends the messages in order and checks the final status, the list of announced changes and the
// record count. Messages that leave the status alone must still be recorded.
TEST_P(DebugManagerStatusTest, OnlyEscalatesAndAnnouncesEachChangeOnce) {
    const StatusCase& c = GetParam();
    std::vector<LogType> events;
    manager->OnStatusChange.Subscribe([&events](LogType status) { events.push_back(status); });

    for (LogType type : c.messages) engine::Log::Write(type, "message");

    EXPECT_STREQ(engine::LogTypeName(manager->Status()), engine::LogTypeName(c.status));
    EXPECT_EQ(Names(events), Names(c.statusEvents));
    EXPECT_EQ(manager->logs.size(), c.messages.size());
}

// In "Mixed" the first Warning raises the status, the Exception raises it to Error, and the later
// Warning, Assert and Log change nothing: seven records but two events. Assert and Exception both
// count as Error. The last argument builds test names from the case names, so these must be unique
// and contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DebugManagerStatusTest,
    ::testing::Values(
        StatusCase{"Nothing", {}, LogType::Log, {}},
        StatusCase{"PlainLines", {LogType::Log, LogType::Log}, LogType::Log, {}},
        StatusCase{"Warning", {LogType::Warning}, LogType::Warning, {LogType::Warning}},
        StatusCase{"SecondWarning", {LogType::Warning, LogType::Warning}, LogType::Warning, {LogType::Warning}},
        StatusCase{"WarningThenError", {LogType::Warning, LogType::Error}, LogType::Error,
                   {LogType::Warning, LogType::Error}},
        StatusCase{"ErrorThenWarning", {LogType::Error, LogType::Warning}, LogType::Error, {LogType::Error}},
        StatusCase{"SecondError", {LogType::Error, LogType::Error}, LogType::Error, {LogType::Error}},
        StatusCase{"Assert", {LogType::Assert}, LogType::Error, {LogType::Error}},
        StatusCase{"Exception", {LogType::Exception}, LogType::Error, {LogType::Error}},
        StatusCase{"AssertAfterWarning", {LogType::Warning, LogType::Assert}, LogType::Error,
                   {LogType::Warning, LogType::Error}},
        StatusCase{"Mixed",
                   {LogType::Log, LogType::Warning, LogType::Log, LogType::Exception, LogType::Warning,
                    LogType::Assert, LogType::Log},
                   LogType::Error,
                   {LogType::Warning, LogType::Error}}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST_F(DebugManagerTest, AssertionRecordKeepsItsCategoryWhileTheStatusBecomesErrorValueZero) {
    engine::Log::AssertFailed("[Unit] hp is NaN");
    // Zero stands for Error, the highest status these tests reach, so code must not read it as
    // unset or as no trouble.
    EXPECT_EQ(static_cast<int>(manager->Status()), 0);
    EXPECT_EQ(manager->logs.back().type, LogType::Assert);  // the record keeps its own category
}

}  // namespace
}  // namespace VoltrikTest
