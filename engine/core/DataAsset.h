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

// A reference to a data asset by path; empty when unset.
class AssetRefBase {
public:
    AssetRefBase() = default;
    explicit AssetRefBase(std::shared_ptr<DataAsset> asset) : asset_(std::move(asset)) {}
    DataAsset* GetAsset() const { return asset_.get(); }
    const std::shared_ptr<DataAsset>& Shared() const { return asset_; }
    void SetAsset(std::shared_ptr<DataAsset> asset) { asset_ = std::move(asset); }
    explicit operator bool() const { return asset_ != nullptr; }
    bool operator==(const AssetRefBase& o) const { return asset_ == o.asset_; }

private:
    std::shared_ptr<DataAsset> asset_;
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
