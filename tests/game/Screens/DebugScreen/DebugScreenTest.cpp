// The debug console's screen: replaying the records logged before it existed, the status icon,
// entry colours and stack traces, the error notice on game time, the window button, and entries
// that leave the screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/Screens/DebugScreen/DebugConsoleWorld.h"

using namespace Voltrik;
using Managers::MainManager;
using UI::LogMessage;
using VoltrikTest::DebugConsoleWorld;

namespace {

// The part of a record's text after its time stamp.
std::string DebugScreenTest_Message(const std::string& text) { return text.size() > 11 ? text.substr(11) : text; }

TEST(DebugScreenTest, RecordsLoggedBeforeTheScreenExistAreListedInOrderAndAnErrorAmongThemIsNotified) {
    DebugConsoleWorld w;
    engine::Log::SetStderrEnabled(false);
    engine::Log::Info("first");
    engine::Log::Warning("second");
    engine::Log::Error("third");
    engine::Log::Info("fourth");
    engine::Log::SetStderrEnabled(true);
    // Before the first Show() the records are held by the debug manager alone, and the list has no
    // entries.
    EXPECT_TRUE(w.Entries().empty());

    w.Show();
    std::vector<std::string> expected;
    // The start-up may have logged records of its own, so the expected list is taken from the
    // manager, and only the last four are compared with the words written here.
    for (const Managers::DebugManager::Log& record : w.debug->logs) expected.push_back(record.text);
    EXPECT_EQ(w.EntryTexts(), expected);
    std::vector<std::string> lastFour;
    // The subtraction cannot wrap below zero, because the four records logged above are in the
    // list. The time stamp is cut off since it changes from run to run.
    for (std::size_t i = expected.size() - 4; i < expected.size(); ++i) lastFour.push_back(DebugScreenTest_Message(expected[i]));
    EXPECT_THAT(lastFour, ::testing::ElementsAre("first", "second", "third", "fourth"));

    const std::vector<LogMessage*> entries = w.Entries();
    // The template's own colour is read from an entry instead of being written down here, so
    // restyling the template does not break the test.
    const engine::Color plain = entries.front()->text->color();
    EXPECT_EQ(entries[entries.size() - 4]->text->color(), plain);
    EXPECT_EQ(entries[entries.size() - 3]->text->color(), LogMessage::WarningColor);
    EXPECT_EQ(entries[entries.size() - 2]->text->color(), LogMessage::ErrorColor);
    EXPECT_EQ(entries[entries.size() - 1]->text->color(), plain);
    for (LogMessage* entry : entries) EXPECT_TRUE(entry->isReady);

    EXPECT_TRUE(w.NoticeShown());
    // The notice shows the error even though an ordinary record came after it, so the replay picks
    // out errors and not simply the latest record.
    EXPECT_EQ(DebugScreenTest_Message(w.noticeText->text()), "third");
    EXPECT_EQ(w.statusText->text(), Screens::DebugScreen::StatusError);

    // From now on records arrive as they are logged, also while the screen is hidden.
    w.screen->Switch(false);
    engine::Log::Info("fifth");
    EXPECT_EQ(DebugScreenTest_Message(w.EntryTexts().back()), "fifth");
}

TEST(DebugScreenTest, TheStatusIconEscalatesAndNeverGoesBack) {
    DebugConsoleWorld w;
    w.Show();
    EXPECT_EQ(w.statusText->text(), Screens::DebugScreen::StatusFine);
    engine::Log::SetStderrEnabled(false);
    engine::Log::Info("fine");
    EXPECT_EQ(w.statusText->text(), Screens::DebugScreen::StatusFine);
    engine::Log::Warning("careful");
    EXPECT_EQ(w.statusText->text(), Screens::DebugScreen::StatusWarning);
    EXPECT_FALSE(w.NoticeShown()) << "a warning is listed, not notified";
    // An exception has to raise the status from warning to error just as an error would.
    engine::Log::Write(engine::LogType::Exception, "System.Exception: broken");
    EXPECT_EQ(w.statusText->text(), Screens::DebugScreen::StatusError);
    EXPECT_TRUE(w.NoticeShown()) << "an exception is notified like an error";
    // A milder record after the exception must leave the icon alone: the icon stands for the worst
    // record so far, not for the last one.
    engine::Log::Warning("careful again");
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(w.statusText->text(), Screens::DebugScreen::StatusError);
}

TEST(DebugScreenTest, AnAssertKeepsTheDefaultColourAndShowsNoNoticeWhileTheStatusTurnsToTheStopSign) {
    DebugConsoleWorld w;
    w.Show();
    const engine::Color plain = w.Entries().front()->text->color();
    engine::Log::SetStderrEnabled(false);
    // An assert is treated in two ways at once: the list and the notice take it as an ordinary
    // record, while the status counts it among the errors.
    engine::Log::AssertFailed("an assumption broke");
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(w.Entries().back()->text->color(), plain);
    EXPECT_FALSE(w.NoticeShown());
    EXPECT_EQ(w.statusText->text(), Screens::DebugScreen::StatusError);
}

TEST(DebugScreenTest, TheNoticeLastsItsDurationOfGameTimeAndANewerErrorReplacesItWithAFullDuration) {
    DebugConsoleWorld w;
    w.Show();
    // All the waits below are worked out from these 5 seconds, so another duration ends the test
    // here instead of failing later in a confusing way.
    ASSERT_FLOAT_EQ(w.notification->duration, 5.0f);
    engine::Log::SetStderrEnabled(false);
    engine::Log::Error("older");
    w.Seconds(3.0);
    EXPECT_TRUE(w.NoticeShown());
    // Logged 3 s into the older notice, which would end at 5 s. The newer one must get its own
    // full time and last until 8 s.
    engine::Log::Error("newer");
    EXPECT_EQ(DebugScreenTest_Message(w.noticeText->text()), "newer");
    // The older wait would have ended 2 s later: the newer text stays.
    w.Seconds(4.0);
    EXPECT_TRUE(w.NoticeShown());
    EXPECT_EQ(DebugScreenTest_Message(w.noticeText->text()), "newer");

    // Paused, game time stands still and so does the notice.
    MainManager::SetPause(true);
    w.Seconds(10.0);
    EXPECT_TRUE(w.NoticeShown());
    MainManager::SetPause(false);
    // The newer notice had run 4 s before the pause, so this brings it to 4.9 s, just short of its
    // end. The next 0.2 s takes it to 5.1 s and past it.
    w.Seconds(0.9);
    EXPECT_TRUE(w.NoticeShown());
    w.Seconds(0.2);
    EXPECT_FALSE(w.NoticeShown());
    engine::Log::SetStderrEnabled(true);
}

TEST(DebugScreenTest, DestroyingTheNoticeEndsItsWaitWithoutTouchingTheNotice) {
    DebugConsoleWorld w;
    w.Show();
    engine::Log::SetStderrEnabled(false);
    engine::Log::Error("pending");
    engine::Log::SetStderrEnabled(true);
    // Created after the error was logged, so it holds only what follows. A wait that resumed on
    // the destroyed component could show up here as an exception.
    VoltrikTest::LogRecorder recorder;
    // Only the component is destroyed. Its panel lives on, which is why it can still be asked
    // whether it is shown after the 5 s have passed.
    engine::Object::Destroy(w.notification);
    w.Seconds(6.0);
    EXPECT_TRUE(w.NoticeShown()) << "nothing hid the panel after its notice was gone";
    for (const auto& e : recorder.entries) EXPECT_NE(e.type, engine::LogType::Exception) << e.text;
}

TEST(DebugScreenTest, TheSwitchButtonOpensAndClosesTheWindow) {
    DebugConsoleWorld w;
    w.Show();
    EXPECT_FALSE(w.window->activeSelf()) << "the window starts as authored";
    w.switchButton->Press();
    EXPECT_TRUE(w.window->activeSelf());
    // Opening an open window must leave it open, and closing a closed one below must leave it
    // closed. Only the button and SwitchWindow toggle.
    w.screen->OpenWindow();
    EXPECT_TRUE(w.window->activeSelf());
    w.switchButton->Press();
    EXPECT_FALSE(w.window->activeSelf());
    w.screen->CloseWindow();
    EXPECT_FALSE(w.window->activeSelf());
    w.screen->OpenWindow();
    EXPECT_TRUE(w.window->activeSelf());
    w.screen->SwitchWindow();
    EXPECT_FALSE(w.window->activeSelf());
}

TEST(DebugScreenTest, AnEntrysButtonShowsAndHidesWhatStackTraceTheRecordCarries) {
    DebugConsoleWorld w;
    w.Show();
    engine::Log::SetStderrEnabled(false);
    // The third argument is the stack trace. The record after it has none, so its entry must show
    // the fixed placeholder text instead of an empty label.
    engine::Log::Write(engine::LogType::Warning, "with a trace", "at Voltrik.Unit.Hit()\nat Voltrik.Gun.Fire()");
    engine::Log::Warning("without one");
    engine::Log::SetStderrEnabled(true);
    w.Frame();
    const std::vector<LogMessage*> entries = w.Entries();
    LogMessage* traced = entries[entries.size() - 2];
    LogMessage* plain = entries.back();
    EXPECT_EQ(traced->stackTrace->text(), "at Voltrik.Unit.Hit()\nat Voltrik.Gun.Fire()");
    EXPECT_EQ(plain->stackTrace->text(), LogMessage::NoStackTrace);

    engine::GameObject* label = traced->stackTrace->gameObject();
    // The trace starts folded away, and each press turns its label on or off.
    EXPECT_FALSE(label->activeSelf());
    traced->button->Press();
    EXPECT_TRUE(label->activeSelf());
    traced->button->Press();
    EXPECT_FALSE(label->activeSelf());
}

TEST(DebugScreenTest, AnEntryScrolledOffScreenKeepsItsHeightAndComesBackWhenScrolledIn) {
    DebugConsoleWorld w;
    // Whether an entry is off screen is judged through the main camera, so one is set before the
    // screen is shown. Without it every entry would count as visible and nothing would be hidden.
    w.world.mainManager->mainCamera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    w.Show();
    engine::Log::Info("a record long enough to wrap over more than one line once the list is narrow: "
                      "it goes on and on about what happened, where and why");
    auto* rows = engine_test::Rect(w.rows);
    // The column is stretched over the 1280 units of the screen, so a sizeDelta of -1000 leaves
    // 280.
    rows->sizeDelta.x = -1000;  // 280 units wide: the long record wraps
    w.Frame(3);
    LogMessage* entry = w.Entries().back();
    engine::GameObject* inner = entry->inner->gameObject();
    const float height = entry->rectTransform->Rect().w;
    const float contentHeight = rows->Rect().w;
    ASSERT_TRUE(inner->activeSelf());
    // Guards the setup: with a single line the height checks below could pass on a default height
    // and prove little.
    ASSERT_GT(height, 30.0f) << "the long record should take several lines";

    rows->anchoredPosition.y = 5000;  // far above the top of the screen
    w.Frame(3);
    EXPECT_FALSE(inner->activeSelf());
    // While the inner part is hidden its text no longer gives the entry a height, so the measured
    // height is held as a minimum. Without that the column would shrink and the other entries
    // would shift while scrolling.
    EXPECT_FLOAT_EQ(entry->layoutElement->minHeight, height);
    EXPECT_FLOAT_EQ(entry->rectTransform->Rect().w, height);
    EXPECT_FLOAT_EQ(rows->Rect().w, contentHeight);

    rows->anchoredPosition.y = 0;
    w.Frame(3);
    EXPECT_TRUE(inner->activeSelf());
    // The minimum is released again once the entry is visible, so its height follows its text and
    // is not stuck at the old value.
    EXPECT_FLOAT_EQ(entry->layoutElement->minHeight, 0.0f);
    EXPECT_FLOAT_EQ(entry->rectTransform->Rect().w, height);
}

TEST(DebugScreenTest, WithoutAMainCameraEveryEntryCountsAsVisible) {
    DebugConsoleWorld w;
    ASSERT_EQ(MainManager::Camera(), nullptr);
    w.Show();
    // The same shift hides an entry in the test before this one; here only the camera is absent,
    // so each inner part has to stay active.
    engine_test::Rect(w.rows)->anchoredPosition.y = 5000;
    w.Frame(3);
    for (LogMessage* entry : w.Entries()) EXPECT_TRUE(entry->inner->gameObject()->activeSelf());
}

TEST(DebugScreenTest, AListWithoutItsTemplateStillCountsAndNotifiesRecordsAndSaysSoOnce) {
    DebugConsoleWorld w;
    // Emptied before Show(), because the screen's set-up is what first needs the template.
    w.logs->logPrefab = {};
    VoltrikTest::LogRecorder recorder;
    engine::Log::SetStderrEnabled(false);
    w.Show();
    engine::Log::Error("one");
    engine::Log::Error("two");
    engine::Log::SetStderrEnabled(true);
    // Two errors are logged, yet the complaint about the list appears once, so a broken list does
    // not flood the log with a message for every record.
    EXPECT_EQ(recorder.CountContaining("[DebugScreen] The log list cannot show records"), 1);
    // The notice and the status do not depend on the list: both still react to the errors although
    // no entry can be made.
    EXPECT_EQ(DebugScreenTest_Message(w.noticeText->text()), "two");
    EXPECT_EQ(w.statusText->text(), Screens::DebugScreen::StatusError);
    EXPECT_TRUE(w.Entries().empty());
}

}  // namespace
