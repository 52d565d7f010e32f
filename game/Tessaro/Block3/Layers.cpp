/*
 * Answers the block's questions for each layer kind: its packed values, its texture, how far it
 * reaches and whether it shows. The layout of the numbers is left to LayerPacking, to which the
 * classes pass their fields. The enabling checks here start from Layer::GetEnabling and narrow it.
 * Reflect visits the base class first, then hands the members straight to the visitor, bypassing
 * the setters. An image also depends on the block's size and has to be blurred before its texture
 * is asked for.
 */
#include "engine/reflect/FieldRule.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Texture2D.h"
#include "Tessaro/Block2/LayerPacking.h"
#include "Tessaro/Block3/Block3.h"
#include "Tessaro/Block3/Border.h"
#include "Tessaro/Block3/GradientBorder.h"
#include "Tessaro/Block3/GradientColor.h"
#include "Tessaro/Block3/Image.h"
#include "Tessaro/Block3/Shadow.h"
#include "Tessaro/Block3/SolidColor.h"

namespace Tessaro::Tessaro3 {

using Tessaro2::LayerPacking;

// ---- SolidColor ----

std::vector<float> SolidColor::GetValues() { return LayerPacking::PackSolidColor(color_); }

// The comparison is exact: an alpha of 0.001 still counts as drawn.
bool SolidColor::GetEnabling() { return Layer::GetEnabling() && color_.a != 0.0f; }

void SolidColor::Reflect(engine::FieldVisitor& v) {
    Layer::Reflect(v);
    v.Field("color", color_);
}

// ---- GradientColor ----

std::vector<float> GradientColor::GetValues() { return LayerPacking::PackGradientColor(type_, position_, size_, angle_); }

// Asked with the current gradient and resolution each time the block writes its properties, so the
// setters need not rebuild anything.
engine::Texture* GradientColor::GetTexture() { return texture_.Get(gradient_, static_cast<int>(resolution_)); }

void GradientColor::Reflect(engine::FieldVisitor& v) {
    Layer::Reflect(v);
    // "type" names the component's class in content.
    v.Field("gradientType", type_);
    v.Field("resolution", resolution_);
    v.Field("gradient", gradient_);
    v.Field("position", position_);
    v.Field("size", size_, engine::FieldRule::NonNegative());
    v.Field("angle", angle_, engine::FieldRule::Range(0.0, 360.0));
}

// ---- Image ----

void Image::SetTexture(engine::Texture* value) {
    MarkChanged();
    // Without this, file() would go on naming a texture the layer no longer uses.
    file_.Clear();
    texture_ = value;
}

// Both GetValues and UpdateBlur size the image here, so the blur is made for the size that is
// drawn.
glm::vec2 Image::Shown(glm::vec2 block) const {
    return LayerPacking::ImageSize(texture_.Get(), sizing_, size_, block);
}

std::vector<float> Image::GetValues() {
    const Block3* block = Parent();
    // Uses the size stored by the block's latest refresh; without a block the image is measured
    // against zero.
    const glm::vec2 shown = Shown(block != nullptr ? block->size() : glm::vec2(0.0f));
    return LayerPacking::PackImage(shown, position_, blurRadius_, blurQuality_, blurDirections_);
}

// The block calls UpdateBlur earlier in the same refresh, so the copy matches the current settings
// when this is read.
engine::Texture* Image::GetTexture() { return blur_.Shown(texture_.Get()); }

// The reference reads null once the texture is gone, which turns the layer off without a call to
// SetTexture.
bool Image::GetEnabling() { return Layer::GetEnabling() && texture_.Get() != nullptr; }

void Image::UpdateBlur(glm::vec2 block, float scale, engine::Material& material) {
    blur_.Update(texture_.Get(), Shown(block), scale, blurRadius_, blurQuality_, material);
}

void Image::Reflect(engine::FieldVisitor& v) {
    Layer::Reflect(v);
    // Replaced only when the path changed. After SetTexture the path is empty, so visiting an
    // empty path leaves the texture set by code in place.
    if (file_.Reflect(v, "texture")) texture_ = file_.texture();
    v.Field("sizing", sizing_);
    v.Field("position", position_);
    v.Field("size", size_);
    v.Field("blurRadius", blurRadius_, engine::FieldRule::NonNegative());
    v.Field("blurQuality", blurQuality_, engine::FieldRule::NonNegative());
    v.Field("blurDirections", blurDirections_, engine::FieldRule::NonNegative());
}

// ---- Border ----

std::vector<float> Border::GetValues() { return LayerPacking::PackBorder(width_, color_); }

bool Border::GetEnabling() { return Layer::GetEnabling() && width_ != 0.0f && color_.a != 0.0f; }

void Border::Reflect(engine::FieldVisitor& v) {
    Layer::Reflect(v);
    v.Field("width", width_, engine::FieldRule::NonNegative());
    v.Field("color", color_);
}

// ---- GradientBorder ----

std::vector<float> GradientBorder::GetValues() {
    return LayerPacking::PackGradientBorder(width_, type_, position_, size_, angle_);
}

engine::Texture* GradientBorder::GetTexture() { return texture_.Get(gradient_, static_cast<int>(resolution_)); }

// The gradient is not examined: a ring whose gradient is fully transparent still counts as drawn.
bool GradientBorder::GetEnabling() { return Layer::GetEnabling() && width_ != 0.0f; }

void GradientBorder::Reflect(engine::FieldVisitor& v) {
    Layer::Reflect(v);
    v.Field("width", width_, engine::FieldRule::NonNegative());
    // "type" names the component's class in content.
    v.Field("gradientType", type_);
    v.Field("resolution", resolution_);
    v.Field("gradient", gradient_);
    v.Field("position", position_);
    v.Field("size", size_, engine::FieldRule::NonNegative());
    v.Field("angle", angle_, engine::FieldRule::Range(0.0, 360.0));
}

// ---- Shadow ----

std::vector<float> Shadow::GetValues() { return LayerPacking::PackShadow(inset, color, position, blur, spread); }

// An outer shadow at (3, -4) with blur 10 and spread 2 reaches 3 + 5 + 2 = 10 across and 4 + 5 + 2
// = 11 up and down.
glm::vec2 Shadow::GetExpansion() { return LayerPacking::ShadowExpansion(inset, position, blur, spread); }

// The inset flag is not passed on, so inner and outer shadows are judged by the same rule.
bool Shadow::GetEnabling() { return Layer::GetEnabling() && LayerPacking::ShadowShows(color, position, blur, spread); }

void Shadow::Reflect(engine::FieldVisitor& v) {
    Layer::Reflect(v);
    v.Field("inset", inset);
    v.Field("color", color);
    v.Field("position", position);
    v.Field("blur", blur, engine::FieldRule::NonNegative());
    // May be negative, which shrinks the shadow. The block's maximum starts at zero, so such a
    // layer cannot pull the expansion below it.
    v.Field("spread", spread);
}

}  // namespace Tessaro::Tessaro3
