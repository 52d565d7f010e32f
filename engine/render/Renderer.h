#pragma once
// Renderer: base of the components that draw (mesh, sprite, line renderers and particle
// systems). While enabled in a loaded scene, a renderer is drawn by every camera whose culling
// mask includes its object's layer.
//
// Materials: `sharedMaterial` is the material set in code (SetSharedMaterial) or authored as a
// material file ("material": "materials/Tile.json"), shared with every renderer that uses it.
// `material()` is the renderer's own instance, copied from the shared material (or from the
// renderer's built-in default) on first access and drawn from then on; changing it touches no
// other renderer. Instances are not cloned with the object: a copy makes its own on first use.
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/geometry/Bounds.h"

namespace engine {

class Material;
class MaterialAsset;
class RenderContext;

class Renderer : public Behaviour {
public:
    static constexpr const char* ClassName = "Engine.Renderer";

    ~Renderer() override;

    // The material set in code, else the authored one; null when neither is set.
    std::shared_ptr<Material> sharedMaterial() const;
    // Replaces the shared material and drops the renderer's own instance.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The renderer's own material instance, made on first call; never null.
    Material* material();
    bool HasMaterialInstance() const { return instance_ != nullptr; }
    // What the renderer draws with: its instance, else the shared material, else the built-in
    // default for its kind (null only when that shader is missing).
    const Material* drawMaterial() const;

    // World-space box around what the renderer draws.
    Bounds bounds() const;

    void Reflect(FieldVisitor& visitor) override;

    // ---- renderer use ----
    // The box for a given object-to-world matrix (the pipeline computes the matrix once).
    virtual Bounds WorldBounds(const glm::mat4& localToWorld) const = 0;
    // Draws with `material` (all its passes) for the camera in `context`.
    virtual void Render(RenderContext& context, const Material& material, const glm::mat4& localToWorld) = 0;
    // Identifies the geometry, so draws of the same mesh can sit next to each other.
    virtual const void* geometryKey() const { return nullptr; }
    // Renderers enabled in loaded scenes, in no particular order. Entries read null for
    // renderers destroyed this frame.
    static const std::vector<Ref<Renderer>>& Enabled();

protected:
    Renderer();
    void OnEnable() override;
    void OnDisable() override;
    // The built-in material of this kind of renderer (null when its shader is missing).
    virtual std::shared_ptr<Material> DefaultMaterial() const = 0;
    // A shared material of the named built-in shader, made once per shader name.
    static std::shared_ptr<Material> BuiltinMaterial(const char* shaderName);

private:
    void Unregister();

    AssetRef<MaterialAsset> materialAsset_;
    std::shared_ptr<Material> shared_;
    std::unique_ptr<Material> instance_;
    std::size_t registryIndex_ = static_cast<std::size_t>(-1);
};

// The box around `local` after a transform (the eight corners, transformed).
Bounds TransformBounds(const Bounds& local, const glm::mat4& localToWorld);

}  // namespace engine
