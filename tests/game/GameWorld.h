#pragma once
// A root object with the six child managers and a UI root with screens, built in code and run
// through the real main loop on the null backend. Screens are added inactive, as in the authored
// boot scene. Such a world has no content scenes: its start-up ends without a scene flow.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/MainLoop.h"
#include "engine/app/Subsystems.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "Voltrik/Managers/DebugManager.h"
#include "Voltrik/Managers/GameManager.h"
#include "Voltrik/Managers/InputManager.h"
#include "Voltrik/Managers/LocalConfig.h"
#include "Voltrik/Managers/MainManager.h"
#include "Voltrik/Managers/ObjectStorage.h"
#include "Voltrik/Managers/UIManager.h"
#include "Voltrik/Screens/DebugScreen/DebugScreen.h"
#include "Voltrik/Screens/LoadingScreen.h"
#include "support/EngineReset.h"

namespace VoltrikTest {

// Records every log message while alive.
class LogRecorder {
public:
    struct Entry {
        std::string text;
        engine::LogType type;
    };
    LogRecorder() {
        token_ = engine::Log::messageReceived.Subscribe(
            [this](const std::string& text, const std::string&, engine::LogType type) { entries.push_back({text, type}); });
    }
    ~LogRecorder() { engine::Log::messageReceived.Unsubscribe(token_); }
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& e : entries) n += e.text == text;
        return n;
    }
    int CountContaining(const std::string& part) const {
        int n = 0;
        for (const auto& e : entries) n += e.text.find(part) != std::string::npos;
        return n;
    }
    bool Contains(const std::string& part) const {
        for (const auto& e : entries)
            if (e.text.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<Entry> entries;

private:
    engine::EventToken token_ = 0;
};

// Its end resets the engine and the game's statics and fails the test when an object made while
// it lived survived.
class GameWorld {
public:
    GameWorld() : loop(backend) {}
    ~GameWorld() {
        Reset();
        reset_.Check();
    }

    static void Reset() {
        engine::ResetAll();
        Voltrik::Managers::MainManager::ResetStatics();
    }

    // Starts building the root object; call AddScreen for each screen, then Build.
    void Begin(bool withAllManagers = true) {
        using namespace Voltrik::Managers;
        MainManager::SetStartFlow(MainManager::StartFlow::None);
        root_ = engine::GameObject::CreateDetached("Main");
        ui_ = engine::GameObject::CreateDetached("UI", true);
        mainManager = root_->AddComponent<MainManager>();
        if (!withAllManagers) return;
        root_->AddComponent<LocalConfig>();
        uiManager = root_->AddComponent<UIManager>();
        root_->AddComponent<ObjectStorage>();
        root_->AddComponent<GameManager>();
        root_->AddComponent<InputManager>();
        root_->AddComponent<DebugManager>();
        overlay = AddScreen<Voltrik::Screens::LoadingScreen>("LoadingScreen");
        AddScreen<Voltrik::Screens::DebugScreen>("DebugScreen");
        uiManager->overlay = overlay;
    }

    template <class T>
    T* AddScreen(const std::string& name) {
        auto go = engine::GameObject::CreateDetached(name, true);
        go->SetActive(false);
        go->AddComponent<engine::Canvas>();
        go->AddComponent<engine::CanvasScaler>();
        T* screen = go->template AddComponent<T>();
        ui_->AttachChild(std::move(go));
        return screen;
    }

    // Puts the hierarchy into a scene (its components wake) and runs one frame (Start, start-up).
    void Build(bool runFrame = true) {
        if (uiManager) uiManager->rootObject = ui_.get();
        engine::Scene* scene = engine::SceneManager::CreateScene("Boot");
        engine::SceneManager::SetActiveScene(scene);
        mainObject = root_.get();
        scene->AddRoot(std::move(ui_));
        scene->AddRoot(std::move(root_));
        if (runFrame) Frame();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) loop.Frame(1.0f / 60.0f);
    }

    engine::NullBackend backend;
    engine::MainLoop loop;
    Voltrik::Managers::MainManager* mainManager = nullptr;
    Voltrik::Managers::UIManager* uiManager = nullptr;
    Voltrik::Screens::LoadingScreen* overlay = nullptr;
    engine::GameObject* mainObject = nullptr;

private:
    engine_test::EngineReset reset_;
    std::unique_ptr<engine::GameObject> root_;
    std::unique_ptr<engine::GameObject> ui_;
};

}  // namespace VoltrikTest
