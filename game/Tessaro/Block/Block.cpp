/*
 * Draws a rectangle with background, border and shadow by handing its fields to a shader. Setters
 * store a value and raise `changed`; the GUI pass asks IsChanged, which also measures size and
 * canvas scale, and a positive answer leads to Refresh. Refresh clamps the corner radii, renders
 * the blurred image copy when one is wanted, and then writes the properties to the materials. It
 * is called through RefreshGuarded, which logs engine errors instead of letting them out. The
 * parts report to the block through parent pointers, which LinkParts sets.
 */
#include "Tessaro/Block/Block.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "Tessaro/Block/PropID.h"
#include "Tessaro/Block/MaterialPropertyWriter.h"
#include "Tessaro/Gaussian.h"

namespace Tessaro::Tessaro1 {

namespace {

// Squared, so it compares directly with a dot product and needs no square root: a move shorter
// than 1e-5 units does not count.
constexpr float MinSquaredChange = 1e-5f * 1e-5f;

// The tolerance grows with the larger value: about 1e-6 around 1, 1e-4 around 100. The tiny floor
// keeps it above zero, so that 0 and 0 pass the strict comparison.
bool Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(b - a) < tolerance;
}

// Rect holds the width and height in z and w. A missing transform counts as an empty rectangle.
glm::vec2 RectSize(const engine::RectTransform* rt) {
    if (rt == nullptr) return glm::vec2(0.0f);
    const glm::vec4 r = rt->Rect();
    return {r.z, r.w};
}

void WriteGradient(PropertyWriter& w, GradientColor& g, int texture, int position, int size, int angle) {
    w.SetTexture(texture, g.GetTexture());
    w.SetVector(position, {g.position, 0.0f, 0.0f});
    w.SetVector(size, {g.size, 0.0f, 0.0f});
    // Degrees become a fraction of a full turn: 90 is sent as 0.25.
    w.SetFloat(angle, g.angle / 360.0f);
}

}  // namespace

Block::Block() { LinkParts(); }
Block::~Block() = default;

void Block::SetBackgroundColor(const engine::Color& value) {
    backgroundColor = value;
    changed = true;
}

void Block::SetExpansion(glm::vec2 value) {
    expansion = value;
    changed = true;
}

// The border's gradient needs its own link, since it is a part inside a part. Repeating the call
// is harmless, as it only sets the same pointers again.
void Block::LinkParts() {
    backgroundImage.parent = this;
    backgroundGradient.parent = this;
    border.parent = this;
    border.gradient.parent = this;
    shadow.parent = this;
}

// Made on first use and kept. Returns null while the shader cannot be found, and looks again at
// the next call, so callers must check.
engine::Material* Block::GetMaterial() {
    if (!blockMaterial_) {
        engine::Shader* shader = engine::Shader::Find(ShaderName);
        if (shader == nullptr) return nullptr;
        blockMaterial_ = std::make_unique<engine::Material>(shader);
        blockMaterial_->SetName(ShaderName);
    }
    return blockMaterial_.get();
}

// Not a plain query: it updates `size`, `scale` and the last seen values, and raises `changed`
// when either moved. It does not lower the flag; Refresh does.
bool Block::IsChanged() {
    size = RectSize(rectTransform());
    const engine::CanvasScaler* scaler = parentScaler.Get();
    scale = scaler != nullptr ? scaler->scaleFactor : 1.0f;
    const glm::vec2 d = size - lastSize;
    if (glm::dot(d, d) >= MinSquaredChange) {
        changed = true;
        // Updated only when the threshold is passed, so a slow drift adds up against the old size
        // until it counts.
        lastSize = size;
    }
    if (Approximately(lastScale, scale)) return changed;
    changed = true;
    lastScale = scale;
    return true;
}

void Block::Refresh() {
    size = RectSize(rectTransform());
    // Searched only while no scaler is held, so the walk up the parents is not repeated at each
    // refresh. Without one the scale is 1.
    if (!parentScaler && gameObject() != nullptr) parentScaler = gameObject()->GetComponentInParent<engine::CanvasScaler>();
    const engine::CanvasScaler* scaler = parentScaler.Get();
    scale = scaler != nullptr ? scaler->scaleFactor : 1.0f;

    // A corner cannot be rounder than half the shorter side: on a 200 x 60 block a radius of 40
    // becomes 30.
    const float m = std::min(size.x, size.y) * 0.5f;
    for (int i = 0; i < 4; ++i) cornersRadius[i] = std::min(border.radius[i], m);

    const glm::vec3 blur = backgroundImage.blur;
    // The 1 x 1 minimum keeps the sized image from dividing by a zero side in
    // GenerateBlurredTexture. The blur comes before SetProps, which hands its result to the
    // materials.
    if (backgroundImage.Image() != nullptr && size.x >= 1.0f && size.y >= 1.0f && blur.x != 0.0f && blur.y != 0.0f)
        GenerateBlurredTexture();

    // The block's own material and the one used for rendering may be different objects, so both
    // receive the values.
    if (engine::Material* own = GetMaterial()) SetProps(*own);
    if (engine::Material* rendering = materialForRendering()) SetProps(*rendering);

    SetVerticesDirty();
    SetMaterialDirty();
    // Lowered last: if a step above throws, a raised flag stays raised and the next GUI pass tries
    // again.
    changed = false;
}

// Renders a small blurred copy of the image. It first finds the size the image has on screen in
// pixels, then shrinks that to the sample size and blits through the block's own material.
void Block::GenerateBlurredTexture() {
    engine::Texture* image = backgroundImage.Image();
    const float w = static_cast<float>(image->width()), h = static_cast<float>(image->height());
    float sx = size.x * scale, sy = size.y * scale;
    switch (backgroundImage.sizing) {
        case BgSzType::Stretch: break;
        case BgSzType::Cover:
        case BgSzType::Contain: {
            // Cover takes the larger ratio and Contain the smaller. A 100 x 100 image on 200 x 100
            // pixels gives k = 2 and 200 x 200 for Cover, k = 1 and 100 x 100 for Contain.
            const float k = backgroundImage.sizing == BgSzType::Cover ? std::max(sx / w, sy / h) : std::min(sx / w, sy / h);
            sx = k * w;
            sy = k * h;
            break;
        }
        default:
            throw engine::ArgumentOutOfRange("Specified argument was out of the range of valid values. (Parameter 'sizing')\nActual value was " +
                                             std::to_string(static_cast<int>(backgroundImage.sizing)) + ".");
    }
    const glm::vec3 blur = backgroundImage.blur;
    // The kernel fails first on a radius it cannot hold, before any target is touched.
    const auto radius = static_cast<std::uint8_t>(std::min(std::floor(blur.x), 255.0f));
    std::vector<float> kernel = Gaussian::GenerateKernelFlatQuad(radius, 5.0f, true);
    // The array sent to the shader has a fixed length, so a shorter kernel is filled up with
    // zeros.
    kernel.resize(KernelLength, 0.0f);

    // The smaller ratio belongs to the longer side, which therefore ends at blur.z texels: 280 x
    // 140 with a sample size of 70 gives r = 0.25 and a 70 x 35 target.
    const float r = std::min(blur.z / sx, blur.z / sy);
    // A target needs a texel on each side, however thin the sized image or small the sample size.
    const int tw = std::max(static_cast<int>(sx * r), 1), th = std::max(static_cast<int>(sy * r), 1);
    if (!blurredImage_) {
        blurredImage_ = std::make_unique<engine::RenderTexture>(tw, th, 0);
        blurredImage_->SetName("Block blurred image");
    } else {
        // The same target object is resized rather than replaced, so materials already pointing at
        // it stay valid. The active target is remembered and set back afterwards, so the caller's
        // rendering goes on where it was.
        engine::RenderTexture* previous = engine::RenderTexture::active();
        blurredImage_->Release();
        blurredImage_->SetWidth(tw);
        blurredImage_->SetHeight(th);
        blurredImage_->Create();
        engine::RenderTexture::SetActive(previous);
    }

    engine::Material* own = GetMaterial();
    if (own == nullptr) return;
    const PropID& id = PropID::Get();
    // Blit draws with this material, so the kernel and blur values must be in place before it.
    own->SetFloatArray(id.GaussianKernel, kernel);
    own->SetVector(id.BackgroundImageBlur, {blur, 0.0f});
    engine::Graphics::Blit(image, blurredImage_.get(), own, 1);
}

void Block::SetProps(engine::Material& material) {
    MaterialPropertyWriter writer(material);
    SetProps(writer);
}

// Keywords are written both on and off, so a feature switched off since the last refresh does not
// linger in the material.
void Block::SetProps(PropertyWriter& w) {
    const PropID& id = PropID::Get();
    w.SetVector(id.Size, {size, 0.0f, 0.0f});
    w.SetVector(id.Expansion, {expansion, 0.0f, 0.0f});
    w.SetColor(id.BackgroundColor, backgroundColor);

    engine::Texture* image = backgroundImage.Image();
    const GradientType bg = backgroundGradient.type, bd = border.gradient.type;
    w.SetKeyword(Keywords::BackgroundImageSet, image != nullptr);
    w.SetKeyword(Keywords::BackgroundGradientLinearSet, bg == GradientType::Linear);
    w.SetKeyword(Keywords::BackgroundGradientRadialSet, bg == GradientType::Radial);
    w.SetKeyword(Keywords::BackgroundGradientDiamondSet, bg == GradientType::Diamond);
    // A fully transparent shadow counts as no shadow.
    w.SetKeyword(Keywords::ShadowSet, shadow.color.a != 0.0f);
    // The plain border colour applies exactly when the border has no gradient.
    w.SetKeyword(Keywords::BorderColorSet, bd == GradientType::None);
    w.SetKeyword(Keywords::BorderGradientLinearSet, bd == GradientType::Linear);
    w.SetKeyword(Keywords::BorderGradientRadialSet, bd == GradientType::Radial);
    w.SetKeyword(Keywords::BorderGradientDiamondSet, bd == GradientType::Diamond);

    if (image != nullptr) {
        const glm::vec3 blur = backgroundImage.blur;
        if (blur.x != 0.0f && blur.y != 0.0f) {
            // Until a blurred copy exists (the block was never 1 x 1), nothing unblurred shows
            // in its place.
            if (blurredImage_) w.SetTexture(id.BackgroundImage, blurredImage_.get());
        } else {
            w.SetTexture(id.BackgroundImage, image);
        }
        w.SetInt(id.BackgroundImageSizing, static_cast<int>(backgroundImage.sizing));
    }

    w.SetInt(id.BackgroundGradientType, static_cast<int>(bg));
    // Without a gradient its texture and placement keep their former values in the material; the
    // type and the keywords above already say that it is off.
    if (bg != GradientType::None)
        WriteGradient(w, backgroundGradient, id.BackgroundGradient, id.BackgroundGradientPosition,
                      id.BackgroundGradientSize, id.BackgroundGradientAngle);

    w.SetColor(id.BorderColor, border.color);
    w.SetFloat(id.BorderWidth, border.width);
    w.SetVector(id.BorderRadius, cornersRadius);
    w.SetInt(id.BorderGradientType, static_cast<int>(bd));
    if (bd != GradientType::None)
        WriteGradient(w, border.gradient, id.BorderGradient, id.BorderGradientPosition, id.BorderGradientSize,
                      id.BorderGradientAngle);

    w.SetInt(id.ShadowInset, shadow.inset ? 1 : 0);
    w.SetColor(id.ShadowColor, shadow.color);
    w.SetVector(id.ShadowPosition, {shadow.position, 0.0f, 0.0f});
    w.SetFloat(id.ShadowBlur, shadow.blur);
    w.SetFloat(id.ShadowSpread, shadow.spread);
}

// Gives each vertex the outward direction of its corner in uv1. This relies on quads of four
// vertices in AddUIVertexQuad's order: vertex 6 has 6 % 4 = 2, the top-right corner, and gets (1,
// 1).
void Block::GenerateHelperUvs(engine::VertexHelper& builder) {
    static constexpr glm::vec4 directions[4] = {{-1, -1, 0, 0}, {-1, 1, 0, 0}, {1, 1, 0, 0}, {1, -1, 0, 0}};
    for (int i = 0; i < builder.currentVertCount(); ++i) {
        engine::UIVertex v = builder.GetUIVertex(i);
        v.uv1 = directions[i % 4];
        builder.SetUIVertex(v, i);
    }
}

void Block::OnPopulateMesh(engine::VertexHelper& builder) {
    MaskableGraphic::OnPopulateMesh(builder);
    // With no real expansion uv1 stays as the base class left it.
    if (glm::dot(expansion, expansion) >= MinSquaredChange) GenerateHelperUvs(builder);
}

void Block::RefreshGuarded() {
    try {
        Refresh();
        // A success resets the flag, so a later failure is logged anew.
        failureLogged_ = false;
    } catch (const engine::Exception& e) {
        // Retried at every pass until it succeeds; said once.
        if (!failureLogged_)
            engine::Log::Error("[Block] " + (gameObject() ? gameObject()->GetName() : std::string("?")) +
                               ": cannot refresh: " + e.what());
        failureLogged_ = true;
    }
}

void Block::OnGUI() {
    if (IsChanged()) RefreshGuarded();
}

// The game has no authoring mode: a playing block follows its size through the GUI pass.
void Block::OnRectTransformDimensionsChange() { MaskableGraphic::OnRectTransformDimensionsChange(); }

// Refreshes without asking IsChanged, since values written straight into the fields do not pass
// through the setters that raise `changed`.
void Block::OnDidApplyAnimationProperties() {
    MaskableGraphic::OnDidApplyAnimationProperties();
    RefreshGuarded();
}

void Block::OnEnable() {
    MaskableGraphic::OnEnable();
    // Must come before LoadFile, which raises `changed` through the parent pointer; the check
    // below then sees a freshly loaded image.
    LinkParts();
    backgroundImage.LoadFile(gameObject() ? gameObject()->GetName() : std::string("?"));
    if (IsChanged()) RefreshGuarded();
}

void Block::OnDestroy() {
    MaskableGraphic::OnDestroy();
    SetMaterial(nullptr);
}

void Block::Reflect(engine::FieldVisitor& v) {
    MaskableGraphic::Reflect(v);
    v.Field("backgroundColor", backgroundColor);
    // Negative expansions are ruled out for content only; SetExpansion stores what it is given.
    v.Field("expansion", expansion, engine::FieldRule::NonNegative());
    v.Field("backgroundImage", backgroundImage);
    v.Field("backgroundGradient", backgroundGradient);
    v.Field("border", border);
    v.Field("shadow", shadow);
}

}  // namespace Tessaro::Tessaro1
