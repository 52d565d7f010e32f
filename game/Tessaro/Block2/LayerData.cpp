#include <cmath>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/render/Texture2D.h"
#include "Tessaro/Block2/Block2.h"
#include "Tessaro/Block2/Border.h"
#include "Tessaro/Block2/GradientBorder.h"
#include "Tessaro/Block2/GradientColor.h"
#include "Tessaro/Block2/Image.h"
#include "Tessaro/Block2/Shadow.h"
#include "Tessaro/Block2/SolidColor.h"

namespace Tessaro::Tessaro2 {

namespace {

std::vector<float> Packed(std::initializer_list<float> head) {
    std::vector<float> values(LayerData::LayerParamsN, 0.0f);
    std::copy(head.begin(), head.end(), values.begin());
    return values;
}

float Code(BlockLayerType type) { return static_cast<float>(static_cast<std::int32_t>(type)); }
float Code(GradientColorType type) { return static_cast<float>(static_cast<std::int32_t>(type)); }

}  // namespace

std::vector<float> SolidColor::GetValues(const Block2&) {
    return Packed({Code(BlockLayerType::SolidColor), color.r, color.g, color.b, color.a});
}

std::vector<float> GradientColor::GetValues(const Block2&) {
    return Packed({Code(BlockLayerType::GradientColor), Code(type), position.x, position.y, size.x, size.y, angle / 360.0f});
}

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
    glm::vec2 shown{0.0f, 0.0f};
    if (texture != nullptr) {
        const glm::vec2 texels{static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        const glm::vec2 block = parent.size();
        switch (sizing) {
            case ImageSizingType::Manual: shown = size; break;
            case ImageSizingType::Stretch: shown = block; break;
            case ImageSizingType::Cover: shown = texels * std::max(block.x / texels.x, block.y / texels.y); break;
            case ImageSizingType::Contain: shown = texels * std::min(block.x / texels.x, block.y / texels.y); break;
            default:
                throw engine::ArgumentOutOfRange("image sizing " +
                                                 std::to_string(static_cast<std::int32_t>(sizing)) + " is not an ImageSizingType");
        }
    }
    return Packed({Code(BlockLayerType::Image), shown.x, shown.y, position.x, position.y, blurRadius, blurQuality,
                   static_cast<float>(blurDirections)});
}

engine::Texture* Image::GetTexture() { return texture; }

void Image::Reflect(engine::FieldVisitor& v) {
    v.Field("sizing", sizing);
    v.Field("position", position);
    v.Field("size", size);
    v.Field("blurRadius", blurRadius, engine::FieldRule::NonNegative());
    v.Field("blurQuality", blurQuality, engine::FieldRule::NonNegative());
    v.Field("blurDirections", blurDirections, engine::FieldRule::NonNegative());
}

std::vector<float> Border::GetValues(const Block2&) {
    return Packed({Code(BlockLayerType::Border), width, color.r, color.g, color.b, color.a});
}

std::vector<float> GradientBorder::GetValues(const Block2&) {
    return Packed({Code(BlockLayerType::GradientBorder), width, Code(type), position.x, position.y, size.x, size.y,
                   angle / 360.0f});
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
    return Packed({Code(BlockLayerType::Shadow), inset ? 1.0f : 0.0f, color.r, color.g, color.b, color.a, position.x,
                   position.y, blur, spread});
}

glm::vec2 Shadow::GetExpansion() {
    if (inset) return {0.0f, 0.0f};
    return glm::abs(position) + blur * 0.5f + spread;
}

bool Shadow::GetEnabling() {
    const bool moved = position.x * position.x + position.y * position.y >= 1e-5f * 1e-5f;
    return color.a != 0.0f && (moved || blur != 0.0f || spread != 0.0f);
}

}  // namespace Tessaro::Tessaro2
