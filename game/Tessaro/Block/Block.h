#pragma once
// Block: a rounded UI rectangle drawn by one quad and the "UI/Block" shader: a background colour,
// an optional background image (optionally blurred once into a render texture), an optional
// background gradient, a border in a colour or a gradient, and a drop or inset shadow. Each block
// draws with a material of its own, made on first use.
//
// Setters (the block's and its parts') only raise `changed`. Refresh writes the material state;
// it runs when the block is enabled, at each GUI pass of the canvas when IsChanged says so (a
// setter ran, the rectangle's size or the canvas scale changed), and after animated properties
// were applied. Refresh:
//   - reads the size, and the scale of the nearest canvas scaler (looked up once and kept);
//   - clamps the border radii to half the shorter side into cornersRadius;
//   - blurs the image into `blurredImage` through pass 1 of its material when an image is set,
//     the block is at least 1 x 1 and blur x and y are both non-zero (the target's longer side
//     is blur z texels, its aspect that of the sized image);
//   - writes SetProps to its own material, then to the material the canvas renders with;
//   - marks mesh and material dirty and lowers `changed`.
// A failing refresh (a sizing out of range, a blur radius above 18) throws and leaves `changed`
// raised, so the next GUI pass tries again; that pass logs the error once.
//
// The mesh is the default quad; with a non-zero expansion its second texture coordinates hold
// each corner's outward direction, which the shader pushes out by "_Expansion".
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "Tessaro/Block/BackgroundImage.h"
#include "Tessaro/Block/Border.h"
#include "Tessaro/Block/GradientColor.h"
#include "Tessaro/Block/Shadow.h"

namespace engine {
class CanvasScaler;
class Material;
class RenderTexture;
}  // namespace engine

namespace Tessaro::Tessaro1 {

class PropertyWriter;

class Block : public engine::MaskableGraphic {
public:
    static constexpr const char* ClassName = "Tessaro.Tessaro1.Block";
    static constexpr const char* ShaderName = "UI/Block";
    // The length of "_GaussianKernel": room for the quadrant of the largest radius, 18.
    static constexpr int KernelLength = 361;

    Block();
    ~Block() override;

    engine::Color backgroundColor = engine::Color::White();
    glm::vec2 expansion{0.0f};
    BackgroundImage backgroundImage;
    GradientColor backgroundGradient;
    Border border;
    Shadow shadow;

    glm::vec2 size{0.0f};
    glm::vec2 lastSize{0.0f};
    glm::vec4 cornersRadius{0.0f};
    engine::Ref<engine::CanvasScaler> parentScaler;
    float scale = 1.0f;
    float lastScale = 0.0f;
    bool changed = true;

    const engine::Color& BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const engine::Color& value);
    glm::vec2 Expansion() const { return expansion; }
    void SetExpansion(glm::vec2 value);

    // Rebuilds all material state now (see above); throws what the blur step throws.
    void Refresh();
    // Reads size and scale and compares them with the last seen ones; true when anything
    // changed since the last refresh.
    virtual bool IsChanged();
    // Writes the material contract of "UI/Block" in its order.
    void SetProps(PropertyWriter& writer);
    void SetProps(engine::Material& material);
    // Writes each vertex's corner direction into its second texture coordinates (the quad).
    virtual void GenerateHelperUvs(engine::VertexHelper& builder);

    // The block's own material ("UI/Block"), made on the first call; null without the shader.
    engine::Material* GetMaterial() override;
    engine::Material* blockMaterial() const { return blockMaterial_.get(); }
    // The blurred copy of the image; null before the first blur.
    engine::RenderTexture* blurredImage() const { return blurredImage_.get(); }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnGUI() override;
    void OnPopulateMesh(engine::VertexHelper& builder) override;
    void OnRectTransformDimensionsChange() override;
    void OnDidApplyAnimationProperties() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void LinkParts();
    void GenerateBlurredTexture();
    void RefreshGuarded();

    std::unique_ptr<engine::Material> blockMaterial_;
    std::unique_ptr<engine::RenderTexture> blurredImage_;
    bool failureLogged_ = false;
};

}  // namespace Tessaro::Tessaro1
