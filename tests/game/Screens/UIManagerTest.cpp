// The UI manager: scale factor from size and density, and the screen history.
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/GameWorld.h"

using namespace Voltrik;
using VoltrikTest::GameWorld;

namespace {

// Screens of distinct classes, as the registry keys screens by exact class. Each records how it
// was shown, hidden and asked for its state.
class RecordingScreen : public Screens::UIScreen {
public:
    // Borrowed from the fixture and shared by its screens, so that their entries form one
    // sequence. It stays null for screens added without the fixture, and Switch then records
    // nothing.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void Switch(bool state) override {
        // Written before the base class acts, as the tag with "+" for shown or "-" for hidden, so
        // the journal keeps the order in which the manager made its calls.
        if (journal) journal->push_back(tag + (state ? "+" : "-"));
        UIScreen::Switch(state);
    }
    std::optional<Screens::ScreenState> GetState() override {
        Screens::ScreenState s;
        // The state carries the screen's own tag, so a test can tell whose state was saved and
        // whose came back.
        s["tag"] = tag;
        return s;
    }
    // Keeps what the manager hands back, an empty state included, so a restore without data
    // overwrites an earlier one.
    void SetState(const std::optional<Screens::ScreenState>& data) override { restored = data; }
    std::optional<Screens::ScreenState> restored;
};
class RootTestScreen : public RecordingScreen {};
class GameTestScreen : public RecordingScreen {};
class PauseTestScreen : public RecordingScreen {};
class OptionsTestScreen : public RecordingScreen {};
class PopupTestScreen : public RecordingScreen {};
class BlockingTestScreen : public RecordingScreen {};

// Gives each test a ready world with six screens of different classes and an empty history. The
// popup and blocking flags are set before the world is built.
class UIManagerHistory : public ::testing::Test {
protected:
    void SetUp() override {
        world.Begin();
        root = Add<RootTestScreen>("Root");
        game = Add<GameTestScreen>("Game");
        pause = Add<PauseTestScreen>("Pause");
        options = Add<OptionsTestScreen>("Options");
        popup = Add<PopupTestScreen>("Popup");
        popup->isPopup = true;
        blocking = Add<BlockingTestScreen>("Blocking");
        blocking->isBlockBack = true;
        world.Build();
        ui = world.uiManager;
        ASSERT_TRUE(Managers::MainManager::IsReady());
        // Drops whatever the start-up wrote, so the tests can compare the whole journal with their
        // own steps.
        journal.clear();
    }

    template <class T>
    T* Add(const std::string& tag) {
        T* s = world.AddScreen<T>(tag);
        s->journal = &journal;
        s->tag = tag;
        return s;
    }

    std::vector<std::string> History() const {
        std::vector<std::string> out;
        // The cast is not checked, so the history may hold only screens derived from
        // RecordingScreen; for another kind the null result would be dereferenced.
        for (const auto& item : ui->path) out.push_back(dynamic_cast<RecordingScreen*>(item.screen())->tag);
        return out;
    }
    static bool Shown(const Screens::UIScreen* s) { return s->gameObject()->activeSelf(); }

    GameWorld world;
    Managers::UIManager* ui = nullptr;
    std::vector<std::string> journal;
    RootTestScreen* root = nullptr;
    GameTestScreen* game = nullptr;
    PauseTestScreen* pause = nullptr;
    OptionsTestScreen* options = nullptr;
    PopupTestScreen* popup = nullptr;
    BlockingTestScreen* blocking = nullptr;
};

TEST_F(UIManagerHistory, GetScreenFindsExactClassAndNamesMissingOnes) {
    EXPECT_EQ(ui->GetScreen<GameTestScreen>(), game);
    EXPECT_EQ(ui->GetScreen<Screens::LoadingScreen>(), world.overlay);
    try {
        // The screens here derive from UIScreen, yet asking for the base class finds none of them.
        // The message gives the class with dots between its namespaces.
        ui->GetScreen<Screens::UIScreen>();
        FAIL() << "expected InvalidOperation";
    } catch (const engine::InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "No screen with type \"Voltrik.Screens.UIScreen\"");
    }
}

TEST_F(UIManagerHistory, OpenPushesHidesBelowAndSavesItsState) {
    root->Open();
    root->Open();  // already on top: nothing changes
    EXPECT_EQ(History(), (std::vector<std::string>{"Root"}));
    game->Open();
    EXPECT_EQ(History(), (std::vector<std::string>{"Root", "Game"}));
    EXPECT_FALSE(Shown(root));
    EXPECT_TRUE(Shown(game));
    ASSERT_TRUE(ui->path[0].data.has_value());
    EXPECT_EQ(std::any_cast<std::string>(ui->path[0].data->at("tag")), "Root");
    // "Root+" appears once although Open was called twice, and the lower screen is hidden before
    // the new one is shown.
    EXPECT_EQ(journal, (std::vector<std::string>{"Root+", "Root-", "Game+"}));
    // The opened screen sorts above everything beneath it.
    EXPECT_EQ(game->Canvas()->sortingOrder, 1);
}

// A popup leaves the screen beneath it visible. A normal screen opening next drops the popup from
// the history instead of covering it, so a later step back would lead to the root and not to the
// popup.
TEST_F(UIManagerHistory, PopupStaysOverItsScreenUntilANormalScreenOpens) {
    root->Open();
    popup->Open();
    EXPECT_EQ(History(), (std::vector<std::string>{"Root", "Popup"}));
    EXPECT_TRUE(Shown(root));
    EXPECT_TRUE(Shown(popup));
    options->Open();
    EXPECT_EQ(History(), (std::vector<std::string>{"Root", "Options"}));
    EXPECT_FALSE(Shown(root));
    EXPECT_FALSE(Shown(popup));
    EXPECT_TRUE(Shown(options));
}

TEST_F(UIManagerHistory, BackRestoresTheScreenBelowAndNeverPopsTheBottom) {
    root->Open();
    game->Open();
    ui->Back();
    EXPECT_EQ(History(), (std::vector<std::string>{"Root"}));
    EXPECT_TRUE(Shown(root));
    // The state saved when the game screen covered the root is handed back on return. The second
    // Back finds one entry and leaves it shown.
    ASSERT_TRUE(root->restored.has_value());
    EXPECT_EQ(std::any_cast<std::string>(root->restored->at("tag")), "Root");
    ui->Back();
    EXPECT_EQ(History(), (std::vector<std::string>{"Root"}));
    EXPECT_TRUE(Shown(root));
}

TEST_F(UIManagerHistory, BlockingScreenRefusesUnforcedBack) {
    root->Open();
    blocking->Open();
    ui->Back();
    EXPECT_EQ(History(), (std::vector<std::string>{"Root", "Blocking"}));
    ui->Back(true);
    EXPECT_EQ(History(), (std::vector<std::string>{"Root"}));
}

TEST_F(UIManagerHistory, GoToWalksBackRestoringEachScreenOnTheWay) {
    root->Open();
    game->Open();
    pause->Open();
    journal.clear();
    root->GoTo();
    EXPECT_EQ(History(), (std::vector<std::string>{"Root"}));
    // The walk is a series of single steps and not a jump: the game screen is shown and hidden
    // again on the way. Code that reacts to being shown, such as the in-game screen's resume,
    // relies on this.
    EXPECT_EQ(journal, (std::vector<std::string>{"Pause-", "Game+", "Game-", "Root+"}));
    EXPECT_TRUE(Shown(root));
}

TEST_F(UIManagerHistory, GoToAScreenNotInTheHistoryOpensIt) {
    root->Open();
    options->GoTo();
    EXPECT_EQ(History(), (std::vector<std::string>{"Root", "Options"}));
}

// The blocking screen refuses the first step back, so the target never comes to the top. A walk
// that only waited for that would go round for ever.
TEST_F(UIManagerHistory, GoToStopsWhenABlockingScreenLiesAboveTheTarget) {
    root->Open();
    game->Open();
    blocking->Open();
    root->GoTo();  // must end, leaving the history as it was
    EXPECT_EQ(History(), (std::vector<std::string>{"Root", "Game", "Blocking"}));
}

TEST_F(UIManagerHistory, CloseRemovesTheFirstEntryAndShowsNothingElse) {
    root->Open();
    game->Open();
    // Unlike Back, Close does not bring back the screen beneath, so the root stays hidden although
    // it is now the top entry.
    game->Close();
    EXPECT_EQ(History(), (std::vector<std::string>{"Root"}));
    EXPECT_FALSE(Shown(root));
    EXPECT_FALSE(Shown(game));
    // Switch shows a screen without entering it in the history, which sets up the case of closing
    // a screen that has no entry.
    options->Switch(true);
    options->Close();  // not in the history: hidden anyway
    EXPECT_FALSE(Shown(options));
}

// With one entry Escape changes nothing. The key is released before the second press, so that it
// counts as a new press and not as one still held.
TEST_F(UIManagerHistory, EscapeReachesTheTopScreensBackOnlyWithTwoEntries) {
    root->Open();
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    world.Frame();
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    EXPECT_EQ(History(), (std::vector<std::string>{"Root"}));
    game->Open();
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    world.Frame();
    EXPECT_EQ(History(), (std::vector<std::string>{"Root"}));
}

TEST_F(UIManagerHistory, ScreensFollowTheScaleFactorOnResize) {
    game->Open();
    EXPECT_FLOAT_EQ(game->Scaler()->scaleFactor, 1.0f);
    int raised = 0;
    ui->OnResize.Subscribe([&raised] { ++raised; });
    engine::Screen::SetVirtual(1080, 2400, 420);
    world.Frame();
    EXPECT_EQ(raised, 1);
    // The density alone would give 420 / 96 = 4.375 and a short side of about 247 units. That is
    // below the least size of 360, so the factor becomes 1080 / 360 = 3.
    EXPECT_NEAR(ui->ScaleFactor(), 3.0f, 1e-4f);
    EXPECT_NEAR(game->Scaler()->scaleFactor, 3.0f, 1e-4f);
    // Rotating the phone raises it once more, in the next frame.
    engine::Screen::SetVirtual(2400, 1080, 420);
    world.Frame();
    world.Frame();
    EXPECT_EQ(raised, 2);
}

TEST(UIManagerRegistry, TwoScreensOfOneClassFailTheManagersCreation) {
    GameWorld world;
    // The recorder has to exist before the world starts, because the message comes up while the
    // world is being built and no screen is ever opened.
    VoltrikTest::LogRecorder log;
    world.Begin();
    world.AddScreen<GameTestScreen>("A");
    world.AddScreen<GameTestScreen>("B");
    world.Build();
    EXPECT_TRUE(log.Contains("[UIManager] Two screens of type"));
}

// A display in pixels with its density, and what should come of it: the factor, and the size in
// units, which is the pixels divided by the factor.
struct ResizeCase {
    int width, height;
    float dpi;
    float scale;
    float scaledW, scaledH;
};

class UIManagerResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(UIManagerResize, ShortSideSpansBetweenBaseAndMaxSize) {
    const ResizeCase c = GetParam();
    GameWorld world;
    // The display is set before the world begins, so the manager's first calculation already uses
    // it and no resize is needed.
    engine::Screen::SetVirtual(c.width, c.height, c.dpi);
    world.Begin();
    world.Build(false);
    Managers::UIManager* ui = world.uiManager;
    EXPECT_NEAR(ui->ScaleFactor(), c.scale, 1e-3f);
    EXPECT_NEAR(ui->ScaledSize().x, c.scaledW, 0.1f);
    EXPECT_NEAR(ui->ScaledSize().y, c.scaledH, 0.1f);
    // z and w are the width and height of the safe area. The virtual display leaves no margins, so
    // they equal the full scaled size.
    EXPECT_NEAR(ui->ScaledSafeArea().z, c.scaledW, 0.1f);
    EXPECT_NEAR(ui->ScaledSafeArea().w, c.scaledH, 0.1f);
}

// The factor starts as density / 96 and is then bent so that the short side spans 360 to 800
// units. The large window would have 1080 units, so it gets 1080 / 800 = 1.35 and a width of 1920
// / 1.35 = 1422.2. The tiny one has only 300, so it gets 300 / 360 and a width of 768. The last
// one, at twice the density, gets 2 and 720 units, which needs no limit.
INSTANTIATE_TEST_SUITE_P(Displays, UIManagerResize,
                         ::testing::Values(ResizeCase{1080, 2400, 420, 3.0f, 360, 800},        // phone
                                           ResizeCase{1920, 1080, 96, 1.35f, 1422.2f, 800},    // large window
                                           ResizeCase{1280, 720, 96, 1.0f, 1280, 720},         // in between
                                           ResizeCase{640, 300, 96, 300.0f / 360, 768, 360},   // tiny window
                                           ResizeCase{2560, 1440, 192, 2.0f * 720 / 720, 1280, 720}));

TEST(UIManagerResizeDensity, ADensityThatIsNoNumberCountsAsTheBaseDensity) {
    for (const float dpi : {0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(dpi);
        GameWorld world;
        // At this size a factor of 1 gives 720 units, inside the limits, so no limit can hide a
        // wrong density. An infinite one taken as it is would end at 720 / 360 = 2, a zero one at
        // 720 / 800 = 0.9.
        engine::Screen::SetVirtual(1280, 720, 96);
        engine::Screen::dpi = dpi;
        world.Begin();
        world.Build(false);
        EXPECT_FLOAT_EQ(world.uiManager->ScaleFactor(), 1.0f);
    }
}

}  // namespace
