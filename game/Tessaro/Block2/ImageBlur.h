#pragma once
// ImageBlur: the blurred copy of an image layer's texture, made once through the blur pass of
// "UI/Block2" and kept until the image, its shown size, the canvas scale or the blur settings
// change; never redone per frame.
//
// The blur is a Gaussian whose reach (three deviations) is `radius` times the longer side of the
// image as shown; `quality` sets how many texels of the copy that reach spans (2 x quality, 1 to
// 18, the kernel radius). The copy is no finer than a screen pixel and at most 1024 texels a
// side, so a wide reach blurs a small copy. It is made in two passes, across then up, each
// weighting its taps with the first column of the kernel quadrant Gaussian::GenerateKernelFlatQuad
// gives (mirrored); colours are averaged premultiplied. A copy is made only when the reach spans
// at least one of its texels; otherwise the image is shown as it is.
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Material;
class RenderTexture;
class Texture;
}  // namespace engine

namespace Tessaro::Tessaro2 {

class ImageBlur {
public:
    // The size of the copy in texels and the kernel radius; radius 0: no copy.
    struct Plan {
        glm::ivec2 target{0, 0};
        int radius = 0;
        float sigma = 0.0f;
    };
    static constexpr int MaxTarget = 1024;

    ImageBlur();
    ~ImageBlur();
    // A copy of a layer starts without a blurred copy and makes its own.
    ImageBlur(const ImageBlur&);
    ImageBlur& operator=(const ImageBlur&);

    // `shown` in canvas units, `scale` screen pixels per canvas unit.
    static Plan Measure(const engine::Texture* image, glm::vec2 shown, float scale, float radius, float quality);

    // Brings the copy up to date, blurring through pass "Blur" of `material` (a "UI/Block2"
    // material) only when something it depends on changed since the last call.
    void Update(engine::Texture* image, glm::vec2 shown, float scale, float radius, float quality,
                engine::Material& material);
    // What the layer draws for `image`: the blurred copy when the last Update made one for it,
    // else `image`.
    engine::Texture* Shown(engine::Texture* image) const;

    engine::RenderTexture* blurred() const { return blurred_.get(); }
    // How many times a copy was made (each one two blits).
    int blurs() const { return blurs_; }

private:
    struct Key {
        engine::Ref<engine::Texture> image;
        glm::vec2 shown{0.0f};
        float scale = 0.0f;
        float radius = 0.0f;
        float quality = 0.0f;
        int width = 0, height = 0;
        bool operator==(const Key&) const = default;
    };

    void Blur(engine::Texture* image, const Plan& plan, engine::Material& material);

    Key key_;
    bool current_ = false;  // key_ describes the copy (or the lack of one) in place
    std::unique_ptr<engine::RenderTexture> across_;
    std::unique_ptr<engine::RenderTexture> blurred_;
    int blurs_ = 0;
};

}  // namespace Tessaro::Tessaro2
