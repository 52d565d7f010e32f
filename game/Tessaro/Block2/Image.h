#pragma once
// Image: a texture over the block, sized by ImageSizingType and anchored at `position` (fractions
// of the block). Packed as (2, width, height, position x, position y, blur radius, blur quality,
// blur directions), width and height in canvas units; both 0 without a texture, which also
// leaves the layer undrawn. An unknown sizing throws ArgumentOutOfRange.
//
// In content the texture is a file under data/ ("texture": "textures/menu.png"), loaded when the
// field is read; code may set a texture it owns instead. With a blur radius the block blurs the
// texture once into a copy of its own (see ImageBlur) and draws the copy; blurDirections is sent
// as it is, the Gaussian has no directions to take.
#include <glm/vec2.hpp>

#include "engine/reflect/FieldRule.h"
#include "engine/reflect/FieldVisitor.h"
#include "Tessaro/Block2/ImageBlur.h"
#include "Tessaro/Block2/LayerData.h"
#include "Tessaro/Block2/TextureFile.h"
#include "Tessaro/ImageSizingType.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

namespace Tessaro::Tessaro2 {

class Image : public LayerData {
public:
    engine::Texture2D* texture = nullptr;  // not owned
    ImageSizingType sizing = ImageSizingType::Manual;
    // The position value is also the anchor value and is measured as a percentage of the block size.
    glm::vec2 position{0.5f, 0.5f};
    // Size parameter is only works in Manual sizing mode.
    glm::vec2 size{0.0f, 0.0f};
    // It is better to use small values, 0.03 for example.
    float blurRadius = 0.0f;
    // 4 is optimal value for small blur radius.
    float blurQuality = 4.0f;
    // 32 is optimal value for small blur radius.
    int blurDirections = 32;

    std::vector<float> GetValues(const Block2& parent) override;
    // The texture, or its blurred copy once the block made one.
    engine::Texture* GetTexture() override;
    bool GetEnabling() override { return texture != nullptr; }
    // Blurs the texture as shown on `parent` when it is not blurred so yet (the block's refresh).
    void UpdateBlur(const Block2& parent, float scale, engine::Material& material);
    const ImageBlur& blur() const { return blur_; }
    const std::string& file() const { return file_.path(); }
    void Reflect(engine::FieldVisitor& v);

private:
    TextureFile file_;
    ImageBlur blur_;
};

}  // namespace Tessaro::Tessaro2
