#pragma once
// Graphics: immediate drawing outside the scene's renderers: blits through a material pass and
// meshes drawn now (the UI canvas draws its graphics this way). Everything here needs a current
// GL context to draw and quietly draws nothing without one; material changes (Blit's _MainTex)
// happen in every backend.
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Color.h"

namespace engine {

class Material;
class Mesh;
class RenderTexture;
class Texture;

class Graphics {
public:
    // Draws a quad covering all of `target` (null: the screen) with `material`, whose _MainTex is
    // set to `source` first; pass -1 draws every pass in order. Without a material the source is
    // copied as is. RenderTexture::active() is the same afterwards as before. Throws
    // ArgumentOutOfRange for a pass the material's shader lacks; logs an error and draws nothing
    // when source and target are the same texture.
    static void Blit(Texture* source, RenderTexture* target, Material* material = nullptr, int pass = -1);

    // Draws `mesh` now into RenderTexture::active() (or the screen) with one pass of `material`
    // (-1: every pass), seen through the view and projection of SetViewProjection (or of the last
    // camera the pipeline rendered).
    static void DrawMeshNow(const Mesh& mesh, const glm::mat4& objectToWorld, const Material& material, int pass = -1);
    // The view (left-handed, +z forward) and projection DrawMeshNow uses from now on.
    static void SetViewProjection(const glm::mat4& view, const glm::mat4& projection);
    // Limits DrawMeshNow and ClearRenderTarget to a rectangle of the target, in pixels from its
    // bottom-left corner (UI clipping), until switched off again.
    static void SetScissor(bool enabled, int x = 0, int y = 0, int width = 0, int height = 0);

    // Clears all of RenderTexture::active() (or the screen).
    static void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& background);
    // Pixels of the screen's back buffer, rows from the bottom; empty without a context.
    static std::vector<Color> ReadScreenPixels(int x, int y, int width, int height);

    // The property id of "_MainTex".
    static int MainTexId();
};

}  // namespace engine
