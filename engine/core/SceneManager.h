#pragma once
// SceneManager: the loaded scenes, the active scene, and scene loading. Scenes are content files
// data/scenes/<name>.json, loaded additively. Asynchronous loads and unloads run in the main
// loop's scene phase (the last phase of a frame), so whoever waits on one resumes in a later
// frame. Objects kept across loads live in the persistent scene "DontDestroyOnLoad".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace engine {

class Scene;

class SceneManager {
public:
    // The scene new objects go into; null when no scene is loaded.
    static Scene* GetActiveScene();
    // The active scene, creating an empty "Untitled" scene when none is loaded (tests, tools).
    static Scene* GetActiveSceneOrDefault();
    // Makes a loaded scene active; false (and nothing changes) for an unloaded one.
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    // Loaded scenes in load order, the persistent scene last when it exists.
    static std::vector<Scene*> GetLoadedScenes();
    static Scene* PersistentScene();

    // A new empty loaded scene.
    static Scene* CreateScene(const std::string& name);
    // Loads data/scenes/<name>.json now, additively; the first scene loaded becomes active.
    // Bad content throws ContentError and leaves no scene behind.
    static Scene* LoadScene(const std::string& name);
    // Queues an additive load; the operation completes in this frame's scene phase.
    static AsyncOperationPtr LoadSceneAsync(const std::string& name);
    // Queues an unload by name; the operation fails when no loaded scene has that name.
    static AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    // Destroys a scene and its objects now.
    static void UnloadSceneImmediate(Scene* scene);

    // Main loop: runs the queued loads and unloads. An exception from a handler of sceneLoaded,
    // sceneUnloaded or an operation's `completed` is logged; it changes neither the operation's
    // outcome nor the operations queued after it.
    static void ProcessPendingOperations();
    // Destroys every scene (shutdown, tests).
    static void Shutdown();

    static Event<Scene*> sceneLoaded;
    static Event<const std::string&> sceneUnloaded;

private:
    // LoadScene without the sceneLoaded event: bad content throws and leaves no scene.
    static Scene* BuildScene(const std::string& name);
};

}  // namespace engine
