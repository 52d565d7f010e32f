#pragma once
// Prefab<T>: a reference to an object template by path (data/prefabs/<path>.json). T is the
// GameObject itself or a component class the template's root must carry ("a Unit template").
// The template cache owns the template hierarchy; a Prefab only shares it. Instantiate() turns a
// template into live objects.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

// A loaded template: a detached hierarchy that receives no lifecycle calls.
struct PrefabAsset {
    std::string path;
    std::unique_ptr<GameObject> root;
};

class PrefabBase {
public:
    PrefabBase() = default;
    explicit PrefabBase(std::shared_ptr<const PrefabAsset> asset) : asset_(std::move(asset)) {}

    explicit operator bool() const { return asset_ && asset_->root; }
    GameObject* Root() const { return asset_ ? asset_->root.get() : nullptr; }
    const std::string& Path() const;
    const std::shared_ptr<const PrefabAsset>& Shared() const { return asset_; }
    void SetAsset(std::shared_ptr<const PrefabAsset> asset) { asset_ = std::move(asset); }
    bool operator==(const PrefabBase& o) const { return asset_ == o.asset_; }

private:
    std::shared_ptr<const PrefabAsset> asset_;
};

inline const std::string& PrefabBase::Path() const {
    static const std::string none;
    return asset_ ? asset_->path : none;
}

template <class T = GameObject>
class Prefab : public PrefabBase {
public:
    Prefab() = default;
    explicit Prefab(std::shared_ptr<const PrefabAsset> asset) : PrefabBase(std::move(asset)) {}

    // The template's root as T (the root object, or its first T component).
    T* Get() const {
        GameObject* root = Root();
        if (!root) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return root;
        } else {
            return root->GetComponent<T>();
        }
    }
};

}  // namespace engine
