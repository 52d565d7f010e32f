#pragma once
// DataAsset: authored data that is not a scene object (tile data, tile sets, constraints, ...). A
// data asset is a JSON file under data/ whose "type" member names a registered asset class and
// whose other members are the class's reflected fields. The asset cache owns loaded assets and
// shares them between everyone who refers to the same path.
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class FieldVisitor;

class DataAsset : public Object {
public:
    static constexpr const char* ClassName = "Engine.DataAsset";

    // Lists the authored fields. Subclasses call their base first.
    virtual void Reflect(FieldVisitor& visitor) { (void)visitor; }
    // Called once after the fields were loaded from the file.
    virtual void OnLoaded() {}

    // The path relative to data/ this asset was loaded from; empty for assets made in code.
    const std::string& AssetPath() const { return assetPath_; }
    void SetAssetPath(std::string path) { assetPath_ = std::move(path); }

    std::string GetClassName() const;

protected:
    DataAsset() = default;

private:
    std::string assetPath_;
};

// A reference to a data asset by path; empty when unset. It shares the asset's ownership, except
// the reference a data asset holds back to one whose load reached it (a tile whose constraint
// lists that tile): such a reference is weak, so that the cycle frees itself, and reads as empty
// once nothing else keeps the asset.
class AssetRefBase {
public:
    AssetRefBase() = default;
    explicit AssetRefBase(std::shared_ptr<DataAsset> asset) : asset_(std::move(asset)) {}
    static AssetRefBase Weak(const std::shared_ptr<DataAsset>& asset) {
        AssetRefBase ref;
        ref.weak_ = asset;
        return ref;
    }
    DataAsset* GetAsset() const { return asset_ ? asset_.get() : weak_.lock().get(); }
    std::shared_ptr<DataAsset> Shared() const { return asset_ ? asset_ : weak_.lock(); }
    void SetAsset(std::shared_ptr<DataAsset> asset) {
        asset_ = std::move(asset);
        weak_.reset();
    }
    explicit operator bool() const { return GetAsset() != nullptr; }
    bool operator==(const AssetRefBase& o) const { return GetAsset() == o.GetAsset(); }

private:
    std::shared_ptr<DataAsset> asset_;
    std::weak_ptr<DataAsset> weak_;
};

template <class T>
class AssetRef : public AssetRefBase {
public:
    AssetRef() = default;
    AssetRef(std::shared_ptr<T> asset) : AssetRefBase(std::move(asset)) {}
    T* Get() const { return static_cast<T*>(GetAsset()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
};

}  // namespace engine
