#pragma once
// Graphic: the base of everything a canvas draws. A graphic builds its geometry in
// OnPopulateMesh (in layout units relative to its pivot, see UIVertex) only when it was marked
// dirty, so a UI that did not change builds no mesh and uploads nothing.
//
// Per frame, for every active graphic of an enabled canvas, the canvas renderer (in order):
//   OnGUI()                            the per-frame hook for graphics that watch their own state
//   OnRectTransformDimensionsChange()  when the rectangle's size or the canvas scale changed
//                                      since the last frame (marks the vertices dirty)
//   OnPopulateMesh(builder)            when the vertices are dirty
// and then draws it with materialForRendering() (its first pass) and mainTexture().
//
// Dirty marks: SetVerticesDirty (geometry or colour changed) and SetMaterialDirty (the material
// or texture changed). OnEnable marks both; the setters here mark what they change. Code that
// writes a derived class's public fields directly calls the matching mark itself.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/UIVertex.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;
class Material;
class RectTransform;
class Texture;

class Graphic : public Behaviour {
public:
    static constexpr const char* ClassName = "Engine.UI.Graphic";

    ~Graphic() override;

    const Color& color() const { return color_; }
    void SetColor(const Color& color);
    // Multiplies the built colours when drawn (a button's state tint): changing it re-merges the
    // graphic's batch but builds no mesh.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    // Whether pointer events may hit this graphic.
    bool raycastTarget = true;

    // The material set on this graphic (not owned: whoever sets it keeps it alive), or null.
    Material* material() const { return material_; }
    void SetMaterial(Material* material);
    // The material this graphic draws with: its own, else the shared default "UI/Default". Null
    // only when that shader cannot be found.
    virtual Material* GetMaterial();
    // The material after the canvas's modifiers; rectangular masks clip by scissor and modify no
    // material, so this is GetMaterial().
    virtual Material* materialForRendering();
    // The texture bound as _MainTex; null draws white (and leaves the material's own _MainTex
    // alone when the material is not the default one).
    virtual Texture* mainTexture();
    // The shared material of "UI/Default".
    static Material* defaultMaterial();

    RectTransform* rectTransform() const;
    // The root canvas this graphic draws on, or null.
    Canvas* canvas() const;

    void SetVerticesDirty();
    void SetMaterialDirty();
    void SetAllDirty();
    bool verticesDirty() const { return verticesDirty_; }
    bool materialDirty() const { return materialDirty_; }

    // Builds the mesh now when the vertices are dirty (the canvas renderer does this every frame).
    void Rebuild();
    // The mesh of the last rebuild, in layout units relative to the pivot.
    const std::vector<UIVertex>& vertices() const { return mesh_.vertices(); }
    const std::vector<std::uint32_t>& indices() const { return mesh_.indices(); }
    // Changes with every rebuild, unique across graphics.
    std::uint64_t meshVersion() const { return meshVersion_; }
    // How many times any graphic's mesh was built (tests, benchmarks).
    static std::uint64_t TotalRebuilds();

    // True when a pointer at `screen` (pixels) hits this graphic: inside its rectangle.
    virtual bool Raycast(glm::vec2 screen) const;

    void Reflect(FieldVisitor& visitor) override;

    // ---- canvas renderer use ----
    // Called once per frame before drawing; runs OnGUI and the dimension-change hook.
    void CanvasUpdate(const glm::vec4& rect, float scale);
    void ClearMaterialDirty() { materialDirty_ = false; }

protected:
    Graphic();

    // Fills `builder` (cleared before the call). The default is one quad over the rectangle in
    // the graphic's colour: corners bottom-left, top-left, top-right, bottom-right with uv0 (0,0),
    // (0,1), (1,1), (1,0), uv1 zero, triangles (0, 1, 2) and (2, 3, 0).
    virtual void OnPopulateMesh(VertexHelper& builder);
    virtual void OnRectTransformDimensionsChange();
    // After something (an animation) wrote fields directly: marks everything dirty.
    virtual void OnDidApplyAnimationProperties();
    virtual void OnGUI() {}

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The rectangle relative to the pivot in layout units (RectTransform::Rect).
    glm::vec4 GetPixelAdjustedRect() const;
    // Pixels per layout unit of this graphic's canvas (as of the last frame, else as now).
    float canvasScale() const;
    // Where the pivot lies in layout units of the canvas (as of the last frame, else as now).
    glm::vec2 pivotInCanvas() const;

    Color color_ = Color::White();

private:
    Color tint_ = Color::White();
    Material* material_ = nullptr;
    VertexHelper mesh_;
    std::uint64_t meshVersion_ = 0;
    bool verticesDirty_ = true;
    bool materialDirty_ = true;
    glm::vec2 lastSize_{-1.0f};
    float lastScale_ = -1.0f;
    glm::vec2 lastPivot_{0.0f};
};

// A graphic that rectangular masks (RectMask2D) above it clip.
class MaskableGraphic : public Graphic {
public:
    static constexpr const char* ClassName = "Engine.UI.MaskableGraphic";

    bool maskable = true;

    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace engine
