#pragma once
// The whole game from its boot scene content, run through the real main loop on the null backend
// at 60 frames a second, optionally with a scripted input. Records the scene loads and unloads
// with their frame and the scene active when each happened, and the log.
//
// Clicks and key presses go in as a person's would: script lines appended to the running input
// script (Click, PressKey), delivered by the input phase through the device path and turned
// into UI events by the event system. The WaitFor helpers run frames until a condition holds
// and fail the test with what they waited for when it never does.
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/InputScriptPlayer.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/platform/RuntimePlatform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameWorld.h"
#include "Voltrik/Managers/GameManager.h"
#include "Voltrik/Managers/MainManager.h"
#include "Voltrik/Managers/UIManager.h"
#include "Voltrik/Screens/DeathScreen/DeathScreen.h"
#include "Voltrik/Screens/GameScreen/GameScreen.h"
#include "Voltrik/Screens/LoadingScreen.h"
#include "Voltrik/Screens/OptionsScreen/OptionsScreen.h"
#include "Voltrik/Screens/PauseScreen/PauseScreen.h"
#include "Voltrik/Screens/RootScreen/RootScreen.h"

namespace VoltrikTest {

struct GameRunOptions {
    bool play = false;
    // The hero steered by the autopilot (--autoplay).
    bool autoplay = false;
    std::uint64_t seed = 1;
    // Input script text (InputScript format); empty for none.
    std::string script;
    // The platform the game acts as (--platform); the engine's default when unset.
    std::optional<engine::RuntimePlatform> platform;
    // The virtual display (--screen WxH@DPI); 1280 x 720 at 96 dpi when unset.
    struct Display {
        int width;
        int height;
        float dpi;
    };
    std::optional<Display> screen;
};

class GameRun {
public:
    struct SceneEvent {
        std::int64_t frame;
        std::string what;    // "load Level-0", "unload Level-1"
        std::string active;  // the active scene's name when it happened
        bool paused;         // whether the game was paused then
    };

    explicit GameRun(GameRunOptions options = {}) {
        GameWorld::Reset();
        engine::Random::InitState(options.seed);
        Voltrik::Managers::MainManager::SetStartFlow(options.play ? Voltrik::Managers::MainManager::StartFlow::Level
                                                                  : Voltrik::Managers::MainManager::StartFlow::MainMenu);
        Voltrik::Managers::MainManager::SetAutoplay(options.autoplay);
        if (options.platform) engine::Application::platform = *options.platform;
        if (options.screen) engine::Screen::SetVirtual(options.screen->width, options.screen->height, options.screen->dpi);
        player_.emplace(backend_, engine::InputScript::Parse(options.script, "scenario script"));
        loop_ = std::make_unique<engine::MainLoop>(*player_);
        loadToken_ = engine::SceneManager::sceneLoaded.Subscribe([this](engine::Scene* scene) {
            scenes.push_back({engine::Time::frameCount, "load " + scene->GetName(), ActiveName(),
                              Voltrik::Managers::MainManager::GamePaused()});
        });
        unloadToken_ = engine::SceneManager::sceneUnloaded.Subscribe([this](const std::string& name) {
            scenes.push_back({engine::Time::frameCount, "unload " + name, ActiveName(),
                              Voltrik::Managers::MainManager::GamePaused()});
        });
        engine::SceneManager::LoadScene("Boot");
    }
    ~GameRun() {
        engine::SceneManager::sceneLoaded.Unsubscribe(loadToken_);
        engine::SceneManager::sceneUnloaded.Unsubscribe(unloadToken_);
        GameWorld::Reset();
        loop_.reset();
        reset_.Check();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            loop_->Frame(1.0f / 60.0f);
            RecordHistory();
        }
    }
    // Runs frames until `done` holds after one, at most `maxFrames`; the frames it took, or -1.
    int RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 1; i <= maxFrames; ++i) {
            Frame();
            if (done()) return i;
        }
        return -1;
    }
    // Until the overlay is hidden again after a flow.
    int RunUntilOverlayHidden(int maxFrames = 1200) {
        return RunUntil([this] { return !OverlayShown(); }, maxFrames);
    }

    Voltrik::Managers::UIManager* Ui() const { return Voltrik::Managers::MainManager::GetManager<Voltrik::Managers::UIManager>(); }
    Voltrik::Managers::GameManager* Game() const {
        return Voltrik::Managers::MainManager::GetManager<Voltrik::Managers::GameManager>();
    }
    template <class T>
    T* Screen() const {
        return Ui()->GetScreen<T>();
    }
    bool OverlayShown() const { return Ui()->overlay->gameObject()->activeSelf(); }
    float BarProgress() const { return Ui()->overlay->progressBar->Progress(); }

    // The history as short names: root, game, pause, death, options (else the class name).
    std::vector<std::string> History() const {
        std::vector<std::string> names;
        for (const auto& item : Ui()->path) {
            auto* screen = dynamic_cast<Voltrik::Screens::UIScreen*>(item.screen());
            names.push_back(ShortName(screen));
        }
        return names;
    }
    int CountScene(const std::string& what) const {
        int n = 0;
        for (const SceneEvent& e : scenes) n += e.what == what;
        return n;
    }
    const SceneEvent* FindScene(const std::string& what) const {
        for (const SceneEvent& e : scenes)
            if (e.what == what) return &e;
        return nullptr;
    }

    static std::string ActiveName() {
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        return active ? active->GetName() : "";
    }

    // ---- input as a person gives it ----
    // Queues a left click on `button` (`name` for messages) from the next frame on: the mouse
    // moves to the centre of its rectangle on screen, from its corners now, then the button goes
    // down and up, a frame each. The frame of the release, or -1 after failing the test with
    // WhyNotClickable when the button can't be clicked.
    std::int64_t QueueClick(const engine::Ref<engine::Button>& button, const std::string& name) {
        const std::string why = WhyNotClickable(button);
        if (!why.empty()) {
            ADD_FAILURE() << "can't click " << name << ": " << why << " (frame " << engine::Time::frameCount << ")";
            return -1;
        }
        const glm::vec2 centre = ScreenCentre(*button.Get());
        const std::int64_t f = engine::Time::frameCount + 1;
        Append(std::to_string(f) + " mouse move " + Pixels(centre) + "\n" + std::to_string(f + 1) + " mouse down 0\n" +
                   std::to_string(f + 2) + " mouse up 0\n",
               "click " + name);
        return f + 2;
    }
    // Queues a tap on `button` from the next frame on: a finger touches the centre of its
    // rectangle and lifts in the frame after. The frame of the lift, or -1 as for QueueClick.
    std::int64_t QueueTap(const engine::Ref<engine::Button>& button, const std::string& name) {
        const std::string why = WhyNotClickable(button);
        if (!why.empty()) {
            ADD_FAILURE() << "can't tap " << name << ": " << why << " (frame " << engine::Time::frameCount << ")";
            return -1;
        }
        const glm::vec2 centre = ScreenCentre(*button.Get());
        const std::int64_t f = engine::Time::frameCount + 1;
        Append(std::to_string(f) + " touch begin 0 " + Pixels(centre) + "\n" + std::to_string(f + 1) + " touch end 0\n",
               "tap " + name);
        return f + 1;
    }
    // QueueTap, then the frames up to and with the lift.
    bool Tap(const engine::Ref<engine::Button>& button, const std::string& name) {
        const std::int64_t lift = QueueTap(button, name);
        if (lift < 0) return false;
        Frame(static_cast<int>(lift - engine::Time::frameCount));
        return true;
    }
    // Why a click at the centre of `button` would not reach it now; empty when it would.
    static std::string WhyNotClickable(const engine::Ref<engine::Button>& button) {
        engine::Button* b = button.Get();
        if (!b) return "it is not set";
        if (!b->gameObject()->activeInHierarchy()) return "it is not shown";
        if (!b->IsInteractable()) return "it is not interactable";
        if (!dynamic_cast<engine::RectTransform*>(b->transform())) return "it has no RectTransform";
        const glm::vec2 centre = ScreenCentre(*b);
        const glm::vec2 size(engine::Screen::width, engine::Screen::height);
        if (centre.x < 0.0f || centre.y < 0.0f || centre.x >= size.x || centre.y >= size.y)
            return "its centre (" + Pixels(centre) + ") is off the screen";
        engine::GameObject* top = engine::EventSystem::RaycastTop(centre);
        if (!IsSelfOrChild(top, b->gameObject()))
            return "its centre (" + Pixels(centre) + ") is covered by " +
                   (top ? "\"" + top->GetName() + "\"" : std::string("nothing that takes a click"));
        return "";
    }
    // The centre of the button's rectangle in screen pixels from the bottom-left.
    static glm::vec2 ScreenCentre(const engine::Button& button) {
        const auto corners = static_cast<const engine::RectTransform*>(button.transform())->GetWorldCorners();
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }
    // QueueClick, then the frames up to and with the release: the click has been handled.
    bool Click(const engine::Ref<engine::Button>& button, const std::string& name) {
        const std::int64_t release = QueueClick(button, name);
        if (release < 0) return false;
        Frame(static_cast<int>(release - engine::Time::frameCount));
        return true;
    }
    // Presses `key` (a KeyCode name) in the next frame and releases it in the one after; returns
    // after both ran.
    void PressKey(const std::string& key) {
        const std::int64_t f = engine::Time::frameCount + 1;
        Append(std::to_string(f) + " key down " + key + "\n" + std::to_string(f + 1) + " key up " + key + "\n",
               "press " + key);
        Frame(2);
    }
    // Queues script text (absolute frames) to the running input script.
    void Append(const std::string& text, const std::string& source) {
        player_->Append(engine::InputScript::Parse(text, source));
    }
    // Runs the real main loop until the game quits, at most `maxFrames` (then it quits through the
    // loop's frame cap); the frames it ran.
    std::int64_t RunLoop(std::int64_t maxFrames) {
        const std::int64_t before = engine::Time::frameCount;
        engine::MainLoopOptions options;
        options.maxFrames = maxFrames;
        loop_->Run(options);
        return engine::Time::frameCount - before;
    }

    // ---- waiting ----
    // Runs frames until `done` holds after one, at most `maxFrames`; false, with the test failed
    // naming `what` and the history then, when it never did.
    bool WaitFor(const std::string& what, const std::function<bool()>& done, int maxFrames) {
        if (RunUntil(done, maxFrames) > 0) return true;
        ADD_FAILURE() << "waited " << maxFrames << " frames (to frame " << engine::Time::frameCount << ") for " << what
                      << "; the history is [" << HistoryText() << "]";
        return false;
    }
    bool WaitForHistory(const std::vector<std::string>& history, int maxFrames = 600) {
        return WaitFor("the history [" + Join(history) + "]", [&] { return History() == history; }, maxFrames);
    }
    bool WaitForLog(const std::string& line, int maxFrames = 600) {
        const int before = log.Count(line);
        return WaitFor("the log line \"" + line + "\"", [&] { return log.Count(line) > before; }, maxFrames);
    }
    bool WaitForOverlayHidden(int maxFrames = 1200) {
        return WaitFor("the loading overlay to hide", [this] { return !OverlayShown(); }, maxFrames);
    }

    // Each history the frames ended with, one entry per change, from the first ready frame on.
    std::vector<std::vector<std::string>> histories;
    int CountHistory(const std::vector<std::string>& history) const {
        int n = 0;
        for (const auto& h : histories) n += h == history;
        return n;
    }
    std::string HistoryText() const { return Voltrik::Managers::MainManager::IsReady() ? Join(History()) : "not ready"; }

    std::vector<SceneEvent> scenes;
    LogRecorder log;

private:
    void RecordHistory() {
        if (!Voltrik::Managers::MainManager::IsReady()) return;
        std::vector<std::string> now = History();
        if (histories.empty() || histories.back() != now) histories.push_back(std::move(now));
    }
    static bool IsSelfOrChild(const engine::GameObject* object, const engine::GameObject* of) {
        for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->Parent())
            if (t->gameObject() == of) return true;
        return false;
    }
    static std::string Pixels(glm::vec2 p) {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f %.1f", static_cast<double>(p.x), static_cast<double>(p.y));
        return text;
    }
    static std::string Join(const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
        return text;
    }
    static std::string ShortName(Voltrik::Screens::UIScreen* screen) {
        using namespace Voltrik::Screens;
        if (dynamic_cast<RootScreen*>(screen)) return "root";
        if (dynamic_cast<GameScreen*>(screen)) return "game";
        if (dynamic_cast<PauseScreen*>(screen)) return "pause";
        if (dynamic_cast<DeathScreen*>(screen)) return "death";
        if (dynamic_cast<OptionsScreen*>(screen)) return "options";
        return screen ? screen->GetClassName() : "null";
    }

    engine_test::EngineReset reset_;
    engine::NullBackend backend_;
    // Always there, so that clicks can be appended; with nothing queued it only passes through.
    std::optional<engine::InputScriptPlayer> player_;
    std::unique_ptr<engine::MainLoop> loop_;
    engine::EventToken loadToken_ = 0;
    engine::EventToken unloadToken_ = 0;
};

}  // namespace VoltrikTest
