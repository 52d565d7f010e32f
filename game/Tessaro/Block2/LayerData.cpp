/*
 * Supplies what each layer kind tells its block at a refresh, leaving the arithmetic to
 * LayerPacking. Only Image reads the parent, whose size must therefore be current before GetValues
 * or UpdateBlur is called. The two gradient kinds get their lookup texture from a member of their
 * own, while Image hands out its texture through its blur state. The Reflect methods name the
 * content fields and attach their limits.
 */
#include "engine/render/Texture2D.h"
#include "Tessaro/Block2/Block2.h"
#include "Tessaro/Block2/Border.h"
#include "Tessaro/Block2/GradientBorder.h"
#include "Tessaro/Block2/GradientColor.h"
#include "Tessaro/Block2/Image.h"
#include "Tessaro/Block2/LayerPacking.h"
#include "Tessaro/Block2/Shadow.h"
#include "Tessaro/Block2/SolidColor.h"

namespace Tessaro::Tessaro2 {

std::vector<float> SolidColor::GetValues(const Block2&) { return LayerPacking::PackSolidColor(color); }

std::vector<float> GradientColor::GetValues(const Block2&) {
    return LayerPacking::PackGradientColor(type, position, size, angle);
}

// The gradient and resolution are passed on each call, so the layer itself keeps no record of what
// was baked.
engine::Texture* GradientColor::GetTexture() { return texture_.Get(gradient, static_cast<int>(resolution)); }

void GradientColor::Reflect(engine::FieldVisitor& v) {
    v.Field("type", type);
    v.Field("resolution", resolution);
    v.Field("gradient", gradient);
    v.Field("position", position);
    v.Field("size", size, engine::FieldRule::NonNegative());
    v.Field("angle", angle, engine::FieldRule::Range(0.0, 360.0));
}

std::vector<float> Image::GetValues(const Block2& parent) {
    // Worked out anew on each call, so Stretch, Cover and Contain follow the block as it changes
    // size.
    const glm::vec2 shown = LayerPacking::ImageSize(texture, sizing, size, parent.size());
    return LayerPacking::PackImage(shown, position, blurRadius, blurQuality, blurDirections);
}

// Until UpdateBlur has made a copy for this very texture, this is the plain texture.
engine::Texture* Image::GetTexture() { return blur_.Shown(texture); }

void Image::UpdateBlur(const Block2& parent, float scale, engine::Material& material) {
    // The same size GetValues packs, so the copy is planned for the rectangle that is drawn.
    // Without a texture it is (0, 0), for which no copy is made.
    const glm::vec2 shown = LayerPacking::ImageSize(texture, sizing, size, parent.size());
    blur_.Update(texture, shown, scale, blurRadius, blurQuality, material);
}

void Image::Reflect(engine::FieldVisitor& v) {
    // `texture` is replaced only when the file field reports true; otherwise a texture set by code
    // stays in place.
    if (file_.Reflect(v, "texture")) texture = file_.texture();
    v.Field("sizing", sizing);
    v.Field("position", position);
    v.Field("size", size);
    v.Field("blurRadius", blurRadius, engine::FieldRule::NonNegative());
    v.Field("blurQuality", blurQuality, engine::FieldRule::NonNegative());
    v.Field("blurDirections", blurDirections, engine::FieldRule::NonNegative());
}

std::vector<float> Border::GetValues(const Block2&) { return LayerPacking::PackBorder(width, color); }

std::vector<float> GradientBorder::GetValues(const Block2&) {
    return LayerPacking::PackGradientBorder(width, type, position, size, angle);
}

engine::Texture* GradientBorder::GetTexture() { return texture_.Get(gradient, static_cast<int>(resolution)); }

void GradientBorder::Reflect(engine::FieldVisitor& v) {
    v.Field("width", width, engine::FieldRule::NonNegative());
    v.Field("type", type);
    v.Field("resolution", resolution);
    v.Field("gradient", gradient);
    v.Field("position", position);
    v.Field("size", size, engine::FieldRule::NonNegative());
    v.Field("angle", angle, engine::FieldRule::Range(0.0, 360.0));
}

std::vector<float> Shadow::GetValues(const Block2&) {
    return LayerPacking::PackShadow(inset, color, position, blur, spread);
}

// Does not look at the colour, so a fully transparent outer shadow still reports its reach though
// GetEnabling is false.
glm::vec2 Shadow::GetExpansion() { return LayerPacking::ShadowExpansion(inset, position, blur, spread); }

bool Shadow::GetEnabling() { return LayerPacking::ShadowShows(color, position, blur, spread); }

}  // namespace Tessaro::Tessaro2
