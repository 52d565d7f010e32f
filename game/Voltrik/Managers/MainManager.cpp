/*
 * Drives the game from its root object: start-up, the change between menu and level scenes behind
 * a loading overlay, pause and quit. Awake() claims the single static instance and remembers the
 * boot scene; Start() launches StartupSequence(), which registers the managers before looking them
 * up, loads the configuration, announces readiness and hands over to LoadMainMenu() or
 * LoadLevel(). Those flows are coroutines that hold weak references and test them again after
 * waits. Much of the state is static and outlives the object until ResetStatics().
 */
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
#include "engine/task/Awaiters.h"
#include "Voltrik/Managers/GameManager.h"
#include "Voltrik/Managers/LocalConfig.h"
#include "Voltrik/Managers/UIManager.h"
#include "Voltrik/Screens/DebugScreen/DebugScreen.h"
#include "Voltrik/Screens/GameScreen/GameScreen.h"
#include "Voltrik/Screens/LoadingScreen.h"
#include "Voltrik/Screens/RootScreen/RootScreen.h"

namespace Voltrik::Managers {

engine::Event<> MainManager::OnReady;
engine::Ref<MainManager> MainManager::instance_;
// Set in Awake(); UnloadScene() refuses to unload this scene and makes it active again after
// unloading another.
engine::Scene* MainManager::mainScene_ = nullptr;
bool MainManager::isReady_ = false;
bool MainManager::appQuitting_ = false;
bool MainManager::appPaused_ = false;
bool MainManager::gamePaused_ = false;
MainManager::StartFlow MainManager::startFlow_ = MainManager::StartFlow::MainMenu;
bool MainManager::autoplay_ = false;
std::vector<LocalConfigOverride> MainManager::configOverrides_;
// Null until StartupSequence() runs; cancelled on quit or when the root object is destroyed.
std::unique_ptr<engine::CancellationTokenSource> MainManager::mainCts_;

void MainManager::Reflect(engine::FieldVisitor& v) { v.Field("mainCamera", mainCamera); }

engine::Camera* MainManager::Camera() {
    MainManager* root = instance_.Get();
    return root ? root->mainCamera.Get() : nullptr;
}

// Also drops the OnReady subscribers, the start flow and the overrides, so these have to be set
// after a reset, not before.
void MainManager::ResetStatics() {
    instance_ = nullptr;
    mainScene_ = nullptr;
    isReady_ = appQuitting_ = appPaused_ = gamePaused_ = false;
    startFlow_ = StartFlow::MainMenu;
    autoplay_ = false;
    configOverrides_.clear();
    mainCts_.reset();
    OnReady.Clear();
}

void MainManager::Awake() {
    if (instance_.IsSet())
        throw engine::InvalidOperation("[MainManager] Should be only one instance of MainManager.");
    instance_ = this;
    // Whatever scene is active now counts as the boot scene from here on.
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
        // typeid of the dereferenced pointer gives the concrete class, so different manager
        // classes never share a key; a second manager of the same class makes emplace fail.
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
    // Must come before the Set and Get calls below, which throw until the table is loaded.
    config->Init();
    if (engine::Application::IsMobilePlatform()) config->Set<bool>("touch_control", true);
    // The command line has the last word, also over the phones' touch control.
    for (const LocalConfigOverride& o : configOverrides_) config->Set<bool>(o.key, o.value);
    // The handler is not subscribed yet, so the writes above did not reach the debug screen; its
    // first state is applied here.
    ui->GetScreen<Screens::DebugScreen>()->Switch(config->Get<bool>("console"));
    config_ = config;
    config->OnLocalValueChanged.Subscribe(this, &MainManager::OnLocalValueChanged);
    // Set before OnReady is raised, so its handlers already find the manager ready.
    isReady_ = true;
    engine::Log::Info("[MainManager] Ready");
    OnReady.Invoke();
    // With any other flow the sequence ends here and loads no scene.
    if (startFlow_ == StartFlow::MainMenu) {
        co_await LoadMainMenu();
    } else if (startFlow_ == StartFlow::Level) {
        // LoadMainMenu() goes to the root screen itself; LoadLevel() does not, so it is done here
        // first.
        ui->GetScreen<Screens::RootScreen>()->GoTo();
        co_await LoadLevel();
    }
}

// Keeps the debug screen in step with "console", whoever writes it. Both pointers are tested
// because the components may be gone when the event arrives.
void MainManager::OnLocalValueChanged(const std::string& key) {
    if (key != "console") return;
    LocalConfig* config = config_.Get();
    UIManager* ui = GetManager<UIManager>();
    if (config && ui) ui->GetScreen<Screens::DebugScreen>()->Switch(config->Get<bool>("console"));
}

void MainManager::Update() {
    if (instance_.Get() != this || !isReady_) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::F1) || engine::Input::GetKeyDown(engine::KeyCode::BackQuote)) {
        // Only the value is flipped here; Set raises the event, and OnLocalValueChanged() switches
        // the screen.
        if (LocalConfig* config = config_.Get()) config->Set<bool>("console", !config->Get<bool>("console"));
    }
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    UIManager* ui = GetManager<UIManager>();
    // Only the last screen on the path gets the key; with an empty path there is nothing to go
    // back from.
    if (ui->path.empty()) return;
    if (Screens::IScreen* top = ui->path.back().screen()) top->Back();
}

// A repeated call with the same state changes nothing and logs nothing. Resuming sets the time
// scale to 1, whatever it was before the pause.
void MainManager::SetPause(bool isPaused) {
    if (gamePaused_ == isPaused) return;
    engine::Time::timeScale = isPaused ? 0.0f : 1.0f;
    gamePaused_ = isPaused;
    engine::Log::Info(std::string("[MainManager] Game ") + (isPaused ? "Paused" : "Resumed"));
}

namespace {

const char* const MenuScene = "Level-0";
const char* const LevelScene = "Level-1";

// What a flow works with, held weakly across its waits.
struct FlowParts {
    engine::Ref<UIManager> ui;
    engine::Ref<GameManager> game;
    engine::Ref<UI::ProgressBar> bar;
};

// Fails early with a clear message, so the flows can use the overlay and its bar up to their first
// wait without testing them.
FlowParts GetFlowParts() {
    FlowParts parts;
    parts.ui = MainManager::GetManager<UIManager>();
    parts.game = MainManager::GetManager<GameManager>();
    if (!parts.ui || !parts.game) throw engine::InvalidOperation("[MainManager] The scene flows need the root object and its managers");
    if (!parts.ui->overlay || !parts.ui->overlay->progressBar)
        throw engine::ContentError("[MainManager] The UIManager's overlay has no progressBar; the scene flows drive it");
    parts.bar = parts.ui->overlay->progressBar;
    return parts;
}

// After a wait: the boot scene's objects go only when the process shuts down, and then the flow
// has nothing left to do.
void CheckFlowParts(const FlowParts& parts) {
    if (!parts.ui || !parts.game || !parts.bar) throw engine::OperationCanceled("[MainManager] The root object is gone");
}

// A scene as messages name it: its file, else its name.
std::string SceneFileName(const engine::Scene* scene, const std::string& name) {
    if (scene && !scene->GetPath().empty()) return engine::Content::DisplayPath(scene->GetPath());
    return "scene \"" + name + "\"";
}

engine::CancellationToken MainToken() {
    engine::CancellationTokenSource* cts = MainManager::MainCts();
    return cts ? cts->Token() : engine::CancellationToken();
}

}  // namespace

// The overlay goes on before the old scene is unloaded and off only after the camera has been
// placed, so the change happens behind it.
engine::Task<> MainManager::LoadMainMenu() {
    const FlowParts parts = GetFlowParts();
    const engine::CancellationToken token = MainToken();
    parts.bar->SetProgress(0.0f);
    parts.ui->SwitchOverlay(true);
    // Not awaited: the bar moves towards 0.8 while the loading goes on, and the last stretch to 1
    // is awaited once the scene is in place.
    parts.bar->Animate(0.8f, 10.0f, token).WithName("LoadingScreen.Creep").Forget();
    if (engine::SceneManager::GetActiveScene() != mainScene_) co_await UnloadScene();
    CheckFlowParts(parts);
    parts.ui->GetScreen<Screens::RootScreen>()->GoTo();
    std::string scene = MenuScene;
    const engine::Ref<Components::SceneData> data = co_await LoadScene(scene);
    CheckFlowParts(parts);
    engine::Transform* spawn = data ? data->cameraSpawn.Get() : nullptr;
    if (!spawn)
        throw engine::ContentError(SceneFileName(engine::SceneManager::GetActiveScene(), scene) +
                                   ": SceneData > Voltrik.Components.SceneData, field \"cameraSpawn\": the menu scene "
                                   "needs a place for the camera");
    if (engine::Camera* camera = Camera()) camera->transform()->SetPositionAndRotation(spawn->Position(), spawn->Rotation());
    // At the first start LoadLevel() has not set up a level yet, hence the test.
    if (parts.game->IsReady()) parts.game->Dissolve();
    co_await parts.bar->Animate(1.0f, 0.9f, token);
    co_await engine::Delay(1000, token);
    CheckFlowParts(parts);
    parts.ui->SwitchOverlay(false);
}

// Follows the pattern of LoadMainMenu(), with the hero switched off while the scenes are exchanged
// and on again once the game manager's Init has finished.
engine::Task<> MainManager::LoadLevel() {
    const FlowParts parts = GetFlowParts();
    const engine::CancellationToken token = MainToken();
    parts.bar->SetProgress(0.0f);
    parts.ui->SwitchOverlay(true);
    parts.bar->Animate(0.8f, 30.0f, token).WithName("LoadingScreen.Creep").Forget();
    if (Unit* hero = parts.game->Hero()) hero->gameObject()->SetActive(false);
    co_await UnloadScene();
    std::string scene = LevelScene;
    const engine::Ref<Components::SceneData> data = co_await LoadScene(scene);
    // Nothing in parts is touched between the two waits above, so one check after both is enough.
    CheckFlowParts(parts);
    co_await parts.game->Init(data);
    CheckFlowParts(parts);
    // Asked for again rather than kept from above, since a plain pointer taken before the waits
    // could be stale.
    if (Unit* hero = parts.game->Hero()) hero->gameObject()->SetActive(true);
    parts.ui->GetScreen<Screens::GameScreen>()->Open();
    co_await parts.bar->Animate(1.0f, 0.9f, token);
    co_await engine::Delay(1000, token);
    CheckFlowParts(parts);
    parts.ui->SwitchOverlay(false);
}

// The name is taken by value because the coroutine still needs it after its wait, when a caller's
// string might be gone.
engine::Task<engine::Ref<Components::SceneData>> MainManager::LoadScene(std::string name) {
    engine::AsyncOperationPtr load = engine::SceneManager::LoadSceneAsync(name);
    co_await engine::WaitForOperation(std::move(load));
    engine::Scene* scene = engine::SceneManager::GetSceneByName(name);
    if (!scene) throw engine::InvalidOperation("[MainManager] Scene \"" + name + "\" is not loaded after its load completed");
    // UnloadScene() unloads whatever scene is active, so the new one has to become active here.
    engine::SceneManager::SetActiveScene(scene);
    engine::GameObject* object = scene->FindRootObject("SceneData");
    Components::SceneData* data =
        object && object->activeInHierarchy() ? object->GetComponent<Components::SceneData>() : nullptr;
    if (!data)
        throw engine::ContentError(SceneFileName(scene, name) +
                                   ": no active root object \"SceneData\" with a Voltrik.Components.SceneData component");
    co_return engine::Ref<Components::SceneData>(data);
}

engine::Task<> MainManager::UnloadScene() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // Unloading the boot scene would take the root object and the whole interface with it.
    if (!active || active == mainScene_) co_return;
    engine::AsyncOperationPtr unload = engine::SceneManager::UnloadSceneAsync(active->GetName());
    co_await engine::WaitForOperation(std::move(unload));
    // With the boot scene active again, another UnloadScene() returns at once.
    engine::SceneManager::SetActiveScene(mainScene_);
}

void MainManager::OnApplicationPause(bool paused) {
    if (instance_.Get() != this) return;
    engine::Log::Info(std::string("[MainManager] Pause: ") + (paused ? "True" : "False"));
    // Only recorded; the game's own pause and the time scale are left to SetPause().
    appPaused_ = paused;
}

void MainManager::OnApplicationQuit() {
    if (instance_.Get() != this) return;
    engine::Log::Info("[MainManager] Quit");
    appQuitting_ = true;
    // Signals the token that the flows pass to their animations and delays.
    if (mainCts_) mainCts_->Cancel();
}

void MainManager::OnDestroy() {
    if (instance_.Get() != this) return;
    // The handler is bound to this object and must not outlive it. The configuration component may
    // be destroyed first, so it is reached through config_ and tested.
    if (LocalConfig* config = config_.Get()) config->OnLocalValueChanged.Unsubscribe(this, &MainManager::OnLocalValueChanged);
    appQuitting_ = true;
    // Needed here too, because the object can be destroyed without a quit.
    if (mainCts_) mainCts_->Cancel();
}

}  // namespace Voltrik::Managers
