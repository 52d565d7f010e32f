#include "Voltrik/Managers/MainManager.h"

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/reflect/TypeRegistry.h"
#include "Voltrik/Managers/LocalConfig.h"
#include "Voltrik/Managers/UIManager.h"
#include "Voltrik/Screens/DebugScreen.h"
#include "Voltrik/Screens/LoadingScreen.h"

namespace Voltrik::Managers {

engine::Event<> MainManager::OnReady;
engine::Ref<MainManager> MainManager::instance_;
engine::Scene* MainManager::mainScene_ = nullptr;
bool MainManager::isReady_ = false;
bool MainManager::appQuitting_ = false;
bool MainManager::appPaused_ = false;
bool MainManager::gamePaused_ = false;
std::unique_ptr<engine::CancellationTokenSource> MainManager::mainCts_;

void MainManager::Reflect(engine::FieldVisitor& v) { v.Field("mainCamera", mainCamera); }

engine::Camera* MainManager::Camera() {
    MainManager* root = instance_.Get();
    return root ? root->mainCamera.Get() : nullptr;
}

void MainManager::ResetStatics() {
    instance_ = nullptr;
    mainScene_ = nullptr;
    isReady_ = appQuitting_ = appPaused_ = gamePaused_ = false;
    mainCts_.reset();
    OnReady.Clear();
}

void MainManager::Awake() {
    if (instance_.IsSet())
        throw engine::InvalidOperation("[MainManager] Should be only one instance of MainManager.");
    instance_ = this;
    mainScene_ = engine::SceneManager::GetActiveScene();
}

void MainManager::Start() {
    // A refused second root object stays inert.
    if (instance_.Get() != this) return;
    engine::Time::targetFrameRate = 60;
    StartupSequence().WithName("MainManager.StartupSequence").Forget();
}

void MainManager::FillRegistry() {
    managers_.clear();
    for (Manager* m : gameObject()->GetComponents<Manager>()) {
        const std::type_index type = typeid(*m);
        if (!managers_.emplace(type, engine::Ref<Manager>(m)).second)
            throw engine::InvalidOperation("[MainManager] A manager of type " + m->GetClassName() +
                                           " is already registered; each manager class may be present once");
    }
}

std::string MainManager::BootSceneName() {
    if (!mainScene_) return "the boot scene";
    if (!mainScene_->GetPath().empty()) return engine::Content::DisplayPath(mainScene_->GetPath());
    return "scene \"" + mainScene_->GetName() + "\"";
}

engine::Task<> MainManager::StartupSequence() {
    mainCts_ = std::make_unique<engine::CancellationTokenSource>();
    FillRegistry();
    LocalConfig* config = GetManager<LocalConfig>();
    UIManager* ui = GetManager<UIManager>();
    if (!ui->overlay) throw engine::ContentError(BootSceneName() + ": the UIManager on \"" + gameObject()->GetName() +
                                                 "\" has no overlay; the boot scene needs its loading screen");
    ui->SwitchOverlay(true);
    config->Init();
    ui->GetScreen<Screens::DebugScreen>()->Switch(config->Get<bool>("console"));
    if (engine::Application::IsMobilePlatform()) config->Set<bool>("touch_control", true);
    isReady_ = true;
    engine::Log::Info("[MainManager] Ready");
    OnReady.Invoke();
    // The main-menu flow comes next; until it exists the sequence ends here.
    co_return;
}

void MainManager::Update() {
    if (instance_.Get() != this) return;
    if (!isReady_ || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    UIManager* ui = GetManager<UIManager>();
    if (ui->path.empty()) return;
    if (Screens::IScreen* top = ui->path.back().screen()) top->Back();
}

void MainManager::SetPause(bool isPaused) {
    if (gamePaused_ == isPaused) return;
    engine::Time::timeScale = isPaused ? 0.0f : 1.0f;
    gamePaused_ = isPaused;
    engine::Log::Info(std::string("[MainManager] Game ") + (isPaused ? "Paused" : "Resumed"));
}

engine::Task<> MainManager::LoadMainMenu() { co_return; }

engine::Task<> MainManager::LoadLevel() { co_return; }

engine::Task<engine::Ref<Components::SceneData>> MainManager::LoadScene(std::string name) {
    (void)name;
    co_return engine::Ref<Components::SceneData>();
}

engine::Task<> MainManager::UnloadScene() { co_return; }

void MainManager::OnApplicationPause(bool paused) {
    if (instance_.Get() != this) return;
    engine::Log::Info(std::string("[MainManager] Pause: ") + (paused ? "True" : "False"));
    appPaused_ = paused;
}

void MainManager::OnApplicationQuit() {
    if (instance_.Get() != this) return;
    engine::Log::Info("[MainManager] Quit");
    appQuitting_ = true;
    if (mainCts_) mainCts_->Cancel();
}

void MainManager::OnDestroy() {
    if (instance_.Get() != this) return;
    appQuitting_ = true;
    if (mainCts_) mainCts_->Cancel();
}

}  // namespace Voltrik::Managers
