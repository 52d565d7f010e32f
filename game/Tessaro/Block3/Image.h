#pragma once
// Image: a texture over the block, sized by ImageSizingType against the block's size and
// anchored at `position` (fractions of the block). Packed as (2, width, height, position x,
// position y, blur radius, blur quality, blur directions), width and height in canvas units;
// both 0 without a texture, which also leaves the layer undrawn. An unknown sizing throws
// ArgumentOutOfRange when the block refreshes.
//
// In content the texture is a file under data/ ("texture": "textures/menu.png"), loaded when the
// field is read (a file that cannot be loaded fails the content, naming the file and the field);
// code may set a texture it owns instead. With a blur radius the block blurs the texture once
// into a copy of this layer's own (see Tessaro2::ImageBlur) and draws the copy; blurDirections is
// sent as it is, the Gaussian has no directions to take.
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "Tessaro/Block2/ImageBlur.h"
#include "Tessaro/Block2/TextureFile.h"
#include "Tessaro/Block3/Layer.h"
#include "Tessaro/ImageSizingType.h"

namespace engine {
class Material;
}

namespace Tessaro::Tessaro3 {

class Image : public Layer {
public:
    static constexpr const char* ClassName = "Tessaro.Tessaro3.Image";

    // Null when none is set (or the one set is gone).
    engine::Texture* Texture() const { return texture_.Get(); }
    // A texture owned elsewhere, or null; forgets the content file.
    void SetTexture(engine::Texture* value);
    ImageSizingType Sizing() const { return sizing_; }
    void SetSizing(ImageSizingType value) { Set(sizing_, value); }
    // The position value is also the anchor value and is measured as a percentage of the block size.
    glm::vec2 Position() const { return position_; }
    void SetPosition(glm::vec2 value) { Set(position_, value); }
    // Size parameter is only works in Manual sizing mode.
    glm::vec2 Size() const { return size_; }
    void SetSize(glm::vec2 value) { Set(size_, value); }
    // It is better to use small values, 0.03 for example.
    float BlurRadius() const { return blurRadius_; }
    void SetBlurRadius(float value) { Set(blurRadius_, value); }
    // 4 is optimal value for small blur radius.
    float BlurQuality() const { return blurQuality_; }
    void SetBlurQuality(float value) { Set(blurQuality_, value); }
    // 32 is optimal value for small blur radius.
    int BlurDirections() const { return blurDirections_; }
    void SetBlurDirections(int value) { Set(blurDirections_, value); }

    std::vector<float> GetValues() override;
    // The texture, or its blurred copy once the block made one.
    engine::Texture* GetTexture() override;
    bool GetEnabling() override;
    // Blurs the texture as shown on a block of `block` units when it is not blurred so yet (the
    // block's refresh).
    void UpdateBlur(glm::vec2 block, float scale, engine::Material& material);
    const Tessaro2::ImageBlur& blur() const { return blur_; }
    const std::string& file() const { return file_.path(); }
    void Reflect(engine::FieldVisitor& v) override;

private:
    glm::vec2 Shown(glm::vec2 block) const;

    engine::Ref<engine::Texture> texture_;
    ImageSizingType sizing_ = ImageSizingType::Manual;
    glm::vec2 position_{0.5f, 0.5f};
    glm::vec2 size_{0.0f, 0.0f};
    float blurRadius_ = 0.0f;   // at least 0
    float blurQuality_ = 4.0f;  // at least 0
    int blurDirections_ = 32;   // at least 0
    Tessaro2::TextureFile file_;
    Tessaro2::ImageBlur blur_;
};

}  // namespace Tessaro::Tessaro3
