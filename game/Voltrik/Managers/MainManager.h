#pragma once
// MainManager: the root application object. Exactly one exists, in the boot scene, for the life of
// the process; the child managers are further components on its object. Everything it exposes is
// class-wide, so any component reaches it without holding a reference:
//   - the manager registry (GetManager<T>, by exact class),
//   - the ready signal (IsReady / OnReady): a component that needs the managers when enabled
//     proceeds at once when IsReady, or subscribes to OnReady (and its handler unsubscribes
//     itself first),
//   - the game's pause state (SetPause drives Time::timeScale),
//   - MainCts, the cancellation source every long-running task of the game observes; cancelled
//     when the application quits or the root object is destroyed.
// Once ready, the debug screen is shown exactly while the configuration says "console", and F1 or
// the backquote key flips that value.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/task/CancellationTokenSource.h"
#include "engine/task/Task.h"
#include "Voltrik/Components/SceneData.h"
#include "Voltrik/Managers/LocalConfigOverrides.h"
#include "Voltrik/Managers/Manager.h"

namespace engine {
class Scene;
}

namespace Voltrik::Managers {

class LocalConfig;

class MainManager : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Managers.MainManager";

    // ---- authored ----
    engine::Ref<engine::Camera> mainCamera;

    // ---- class-wide state ----
    // The scene that was active when the root object was created (the boot scene).
    static engine::Scene* MainScene() { return mainScene_; }
    static bool IsReady() { return isReady_; }
    static bool AppQuitting() { return appQuitting_; }
    static bool AppPaused() { return appPaused_; }
    static bool GamePaused() { return gamePaused_; }
    // Raised once, at the end of the start-up configuration.
    static engine::Event<> OnReady;
    // Null until the start-up sequence created it; never replaced.
    static engine::CancellationTokenSource* MainCts() { return mainCts_.get(); }
    static engine::Camera* Camera();

    // The child manager whose class is exactly T. Null while no root object exists; otherwise a
    // missing entry (also before the start-up sequence filled the registry) is an InvalidOperation
    // "No child manager of type {0}.".
    template <class T>
    static T* GetManager() {
        MainManager* root = instance_.Get();
        if (!root) return nullptr;
        auto it = root->managers_.find(typeid(T));
        if (it == root->managers_.end() || !it->second)
            throw engine::InvalidOperation(std::string("No child manager of type ") + T::ClassName + ".");
        return static_cast<T*>(it->second.Get());
    }

    // Pauses (time scale 0) or resumes (time scale 1) the game; logs the change.
    static void SetPause(bool isPaused);

    // The scene flows: each swaps the content scene behind the loading overlay (shown for the
    // whole flow, its bar creeping while the scenes change, then filled in 0.9 s and held 1 s of
    // scaled time). Started eagerly; await them or Forget() them. The bar animations and the final
    // hold observe MainCts: once it is cancelled the flow ends at its next hold with
    // OperationCanceled and the overlay stays on. Any failure (a scene that cannot be loaded, one
    // without its SceneData, the game manager's Init) ends the flow there, overlay on.
    //
    // LoadMainMenu: unloads the content scene (if any), walks the history back to the root
    // screen, loads "Level-0", puts the camera at its cameraSpawn and dissolves the hero of a level
    // that was being played.
    static engine::Task<> LoadMainMenu();
    // LoadLevel: hides a surviving hero, unloads the content scene, loads "Level-1", lets the game
    // manager generate it and place the hero, shows the hero again and opens the in-game screen.
    static engine::Task<> LoadLevel();
    // Loads `name` additively, makes it active and returns its "SceneData" component (a
    // ContentError when the scene has no active root object "SceneData" carrying one).
    static engine::Task<engine::Ref<Components::SceneData>> LoadScene(std::string name);
    // Unloads the active scene and makes the boot scene active again. With the boot scene active
    // (nothing loaded beside it) there is nothing to unload, and the boot scene stays.
    static engine::Task<> UnloadScene();

    // What the start-up sequence ends with. Level is a tester's shortcut past the menu: the root
    // screen is still put under the in-game screen, so the history is that of a level started from
    // the menu. None leaves the scenes alone (worlds built in code, which have no content scenes).
    // Set before the boot scene loads; ResetStatics() brings back MainMenu.
    enum class StartFlow { MainMenu, Level, None };
    static void SetStartFlow(StartFlow flow) { startFlow_ = flow; }
    static StartFlow GetStartFlow() { return startFlow_; }
    // Whether the game manager gives new heroes the autopilot in place of the player's controller
    // (--autoplay). Set before the first level; ResetStatics() switches it off.
    static void SetAutoplay(bool on) { autoplay_ = on; }
    static bool Autoplay() { return autoplay_; }
    // Configuration values written over the defaults at start-up, in order, right after they load
    // (--config). Set before the boot scene loads; ResetStatics() clears them.
    static void SetConfigOverrides(std::vector<LocalConfigOverride> overrides) { configOverrides_ = std::move(overrides); }

    // Forgets every class-wide value (tests that build more than one root object in a process).
    static void ResetStatics();

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    engine::Task<> StartupSequence();
    void FillRegistry();
    // The debug screen follows "console" for the whole run.
    void OnLocalValueChanged(const std::string& key);
    // The boot scene as messages name it: its file, else its name.
    static std::string BootSceneName();

    std::unordered_map<std::type_index, engine::Ref<Manager>> managers_;
    // The configuration whose change event is subscribed.
    engine::Ref<LocalConfig> config_;

    static engine::Ref<MainManager> instance_;
    static engine::Scene* mainScene_;
    static bool isReady_;
    static bool appQuitting_;
    static bool appPaused_;
    static bool gamePaused_;
    static StartFlow startFlow_;
    static bool autoplay_;
    static std::vector<LocalConfigOverride> configOverrides_;
    static std::unique_ptr<engine::CancellationTokenSource> mainCts_;
};

}  // namespace Voltrik::Managers
