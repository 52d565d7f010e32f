/*
 * Keeps the list of open scenes, the separate persistent scene and the active pointer, and changes
 * them either at once or through a queue. Direct and queued loads share BuildScene, which reads
 * the content, links the roots and then wakes them; unloads end in UnloadSceneImmediate, which
 * destroys the objects before dropping the scene. ProcessPendingOperations drains the queue and
 * reports each result through the operation its caller was given. The active pointer does not own
 * its scene, so removal has to move it on.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/ContentLoader.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/Scene.h"

namespace engine {

Event<Scene*> SceneManager::sceneLoaded;
Event<const std::string&> SceneManager::sceneUnloaded;

namespace {

struct PendingOp {
    bool load = true;
    std::string name;
    AsyncOperationPtr op;
};

std::vector<std::unique_ptr<Scene>> scenes;
std::unique_ptr<Scene> persistent;
Scene* active = nullptr;
std::vector<PendingOp> pending;

void Remove(Scene* scene) {
    if (scene == persistent.get()) {
        persistent.reset();
        return;
    }
    auto it = std::find_if(scenes.begin(), scenes.end(), [scene](const auto& s) { return s.get() == scene; });
    if (it == scenes.end()) return;
    // Held until the function returns, so the scene is freed only after it has left the list and
    // active no longer points to it. The oldest remaining scene takes over.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes.erase(it);
    if (active == scene) active = scenes.empty() ? nullptr : scenes.front().get();
}

}  // namespace

Scene* SceneManager::GetActiveScene() { return active; }

Scene* SceneManager::GetActiveSceneOrDefault() {
    if (!active) active = CreateScene("Untitled");
    return active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // The persistent scene is refused although it is loaded. Remove relies on this: it drops that
    // scene without touching active.
    if (!scene || !scene->IsLoaded() || scene == persistent.get()) return false;
    active = scene;
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : scenes)
        if (s->GetName() == name) return s.get();
    if (persistent && persistent->GetName() == name) return persistent.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::GetLoadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : scenes)
        if (s->IsLoaded()) out.push_back(s.get());
    if (persistent) out.push_back(persistent.get());
    return out;
}

Scene* SceneManager::PersistentScene() {
    if (!persistent) {
        persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        persistent->loaded_ = true;
    }
    return persistent.get();
}

Scene* SceneManager::CreateScene(const std::string& name) {
    scenes.push_back(std::make_unique<Scene>(name));
    Scene* s = scenes.back().get();
    s->loaded_ = true;
    if (!active) active = s;
    return s;
}

Scene* SceneManager::BuildScene(const std::string& name) {
    const std::string path = "scenes/" + name + ".json";
    // Build the whole hierarchy detached first: a broken file leaves nothing half-loaded.
    std::vector<std::unique_ptr<GameObject>> roots = ContentLoader::LoadSceneObjects(path);
    scenes.push_back(std::make_unique<Scene>(name, path));
    Scene* s = scenes.back().get();
    if (!active) active = s;
    // Every root is in the scene before the first Awake, so Awake may find any object.
    std::vector<Ref<GameObject>> added;
    // InsertRoot rather than AddRoot, which would wake each root before the later ones were
    // linked. The weak Refs let the next loop notice roots destroyed in the meantime.
    for (auto& r : roots) added.emplace_back(s->InsertRoot(std::move(r)));
    // Set before the activation pass, because only objects in a loaded scene receive lifecycle
    // calls.
    s->loaded_ = true;
    for (Ref<GameObject>& go : added)
        if (go) go->UpdateHierarchy(false);  // an earlier Awake may have destroyed it at once
    return s;
}

Scene* SceneManager::LoadScene(const std::string& name) {
    Scene* s = BuildScene(name);
    sceneLoaded.Invoke(s);
    return s;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    pending.push_back({true, name, op});
    return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    pending.push_back({false, name, op});
    return op;
}

void SceneManager::UnloadSceneImmediate(Scene* scene) {
    if (!scene) return;
    // Copied because Remove frees the scene, and the event must still pass its name afterwards.
    const std::string name = scene->GetName();
    scene->DestroyAllRoots();
    scene->loaded_ = false;
    Remove(scene);
    sceneUnloaded.Invoke(name);
}

void SceneManager::ProcessPendingOperations() {
    while (!pending.empty()) {
        std::vector<PendingOp> batch;
        // Swapping empties the queue first, so a handler can queue more work without disturbing
        // this loop. The outer loop then runs that work in the same call.
        batch.swap(pending);
        for (PendingOp& p : batch) {
            std::string error;
            if (p.load) {
                Scene* loaded = nullptr;
                try {
                    // BuildScene, not LoadScene, keeps the event outside this try: only a failure
                    // of the load itself ends up in the operation's error.
                    loaded = BuildScene(p.name);
                } catch (const std::exception& e) {
                    error = e.what();
                }
                // Handlers are game code: what they throw is theirs, not the load's.
                if (loaded) Lifecycle::Guarded([loaded] { sceneLoaded.Invoke(loaded); });
            } else {
                // The search runs on past a match, so of two loaded scenes with one name the later
                // one is unloaded. The persistent scene is not in this list and can't be unloaded
                // by name.
                Scene* s = nullptr;
                for (auto& candidate : scenes)
                    if (candidate->GetName() == p.name && candidate->IsLoaded()) s = candidate.get();
                if (s) {
                    Lifecycle::Guarded([s] { UnloadSceneImmediate(s); });
                } else {
                    error = "Scene to unload is invalid: \"" + p.name + "\"";
                }
            }
            AsyncOperation* op = p.op.get();
            Lifecycle::Guarded([op, &error] { op->Complete(error); });
        }
    }
}

void SceneManager::Shutdown() {
    // Queued operations are dropped without being completed. Scenes then go newest first, and the
    // persistent scene last.
    pending.clear();
    while (!scenes.empty()) UnloadSceneImmediate(scenes.back().get());
    if (persistent) UnloadSceneImmediate(persistent.get());
    ObjectLifetime::FlushDestroyed();
    active = nullptr;
}

}  // namespace engine
