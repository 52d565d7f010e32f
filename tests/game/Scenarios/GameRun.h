#pragma once
// The whole game from its boot scene content, run through the real main loop on the null backend
// at 60 frames a second, optionally with a scripted input. Records the scene loads and unloads
// with their frame and the scene active when each happened, and the log.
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
#include "engine/platform/InputScript.h"
#include "engine/platform/InputScriptPlayer.h"
#include "engine/platform/PlatformBackend.h"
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
        if (!options.script.empty())
            player_.emplace(backend_, engine::InputScript::Parse(options.script, "scenario script"));
        loop_ = std::make_unique<engine::MainLoop>(player_ ? static_cast<engine::PlatformBackend&>(*player_)
                                                           : static_cast<engine::PlatformBackend&>(backend_));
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
        for (int i = 0; i < n; ++i) loop_->Frame(1.0f / 60.0f);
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

    std::vector<SceneEvent> scenes;
    LogRecorder log;

private:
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
    std::optional<engine::InputScriptPlayer> player_;
    std::unique_ptr<engine::MainLoop> loop_;
    engine::EventToken loadToken_ = 0;
    engine::EventToken unloadToken_ = 0;
};

}  // namespace VoltrikTest
