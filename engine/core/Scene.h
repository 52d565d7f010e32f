#pragma once
// Scene: a set of root GameObjects that load and unload together. The SceneManager owns scenes;
// a scene owns its roots. Objects in a loaded scene receive lifecycle calls.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name, std::string path = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return name_; }
    // The content file it was loaded from (empty for scenes made in code).
    const std::string& GetPath() const { return path_; }
    bool IsLoaded() const { return loaded_; }
    // Process-unique; stays valid as an identity after the scene is gone.
    int GetHandle() const { return handle_; }

    // Root objects in order (a copy: safe to iterate while objects come and go).
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t RootCount() const { return roots_.size(); }
    // The first root object with this name, or null.
    GameObject* FindRootObject(const std::string& name) const;

    // Takes ownership of a detached root and, in a loaded scene, activates it.
    GameObject* AddRoot(std::unique_ptr<GameObject> root);

private:
    friend class SceneManager;
    friend class Transform;
    friend class ObjectLifetime;

    // Inserts without lifecycle calls (the caller runs them).
    GameObject* InsertRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> TakeRoot(GameObject* root);
    std::size_t RootIndexOf(const GameObject* root) const;
    // Destroys every root at once (unload): OnDisable / OnDestroy, then free.
    void DestroyAllRoots();

    std::string name_;
    std::string path_;
    bool loaded_ = false;
    int handle_ = 0;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
