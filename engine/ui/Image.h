#pragma once
// Image: a rectangle in a colour, optionally showing a texture (the `sprite` file under data/, or
// one set in code) tinted by that colour.
//   Simple  the texture's `uvRect` stretched over the rectangle (or fitted inside it keeping the
//           texture's aspect, with preserveAspect)
//   Filled  only `fillAmount` (0 .. 1) of it, cut along `fillMethod` from `fillOrigin` (0 the
//           left or bottom edge, 1 the right or top); texture coordinates follow the cut.
// A sprite file that cannot be read is logged once, naming the object and the file, and the
// image draws its colour alone.
#include <array>
#include <memory>
#include <span>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/reflect/EnumEntry.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture2D;

enum class ImageType { Simple = 0, Filled = 1 };
enum class FillMethod { Horizontal = 0, Vertical = 1 };

inline std::span<const EnumEntry> EnumEntries(ImageType) {
    static constexpr std::array<EnumEntry, 2> entries{{{"Simple", 0}, {"Filled", 1}}};
    return entries;
}
inline std::span<const EnumEntry> EnumEntries(FillMethod) {
    static constexpr std::array<EnumEntry, 2> entries{{{"Horizontal", 0}, {"Vertical", 1}}};
    return entries;
}

class Image : public MaskableGraphic {
public:
    static constexpr const char* ClassName = "Engine.UI.Image";

    Image();
    ~Image() override;

    // The texture shown; null for a plain colour.
    Texture* texture() const { return texture_.Get(); }
    // A texture owned elsewhere (null: none). Replaces the sprite file's texture.
    void SetTexture(Texture* texture);
    const std::string& sprite() const { return sprite_; }
    // Loads the file under data/ now (empty: no texture); false after logging when it cannot.
    bool SetSprite(const std::string& path);

    ImageType type() const { return type_; }
    void SetType(ImageType type);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0 .. 1; not a number counts as 0.
    void SetFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);
    // The part of the texture shown: (x, y, width, height) in texture coordinates.
    const glm::vec4& uvRect() const { return uvRect_; }
    void SetUvRect(const glm::vec4& rect);

    Texture* mainTexture() override { return texture(); }
    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnPopulateMesh(VertexHelper& builder) override;
    void Awake() override;

private:
    std::string sprite_;
    std::shared_ptr<Texture2D> loaded_;
    Ref<Texture> texture_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
    glm::vec4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
