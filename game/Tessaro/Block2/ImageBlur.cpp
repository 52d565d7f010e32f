/*
 * Turns an image and its shown size into a plan, and the plan into a blurred render texture.
 * Update compares its inputs, apart from the material, with those of the last call and stops when
 * they match; otherwise Measure plans the copy and Blur fills two textures in turn. Shown only
 * reads the state Update left, so it must come after Update to return a fresh copy.
 */
#include "Tessaro/Block2/ImageBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "Tessaro/Gaussian.h"

namespace Tessaro::Tessaro2 {

namespace {

constexpr int KernelLength = 361;  // the quadrant of the largest radius, as "_GaussianKernel" holds it

struct Ids {
    int kernel = engine::Shader::PropertyToID("_GaussianKernel");
    int step = engine::Shader::PropertyToID("_BlurStep");
};

const Ids& BlurIds() {
    static const Ids ids;
    return ids;
}

void Fit(std::unique_ptr<engine::RenderTexture>& texture, glm::ivec2 size, const char* name) {
    if (!texture) {
        texture = std::make_unique<engine::RenderTexture>(size.x, size.y, 0);
        texture->SetName(name);
    } else if (texture->width() != size.x || texture->height() != size.y) {
        texture->Resize(size.x, size.y);
    }
}

}  // namespace

ImageBlur::ImageBlur() = default;
ImageBlur::~ImageBlur() = default;
ImageBlur::ImageBlur(const ImageBlur&) {}
ImageBlur& ImageBlur::operator=(const ImageBlur&) {
    // Textures already held stay allocated for the next blur to reuse, but Shown ignores them
    // until Update runs again.
    current_ = false;
    return *this;
}

ImageBlur::Plan ImageBlur::Measure(const engine::Texture* image, glm::vec2 shown, float scale, float radius, float quality) {
    Plan plan;
    const glm::vec2 pixels = shown * scale;
    const float longer = std::max(pixels.x, pixels.y);
    // The negated comparisons also turn away NaN, which would pass a plain "less than" test.
    if (image == nullptr || !(radius > 0.0f) || !(pixels.x >= 1.0f) || !(pixels.y >= 1.0f) || !std::isfinite(longer))
        return plan;
    const float reach = radius * longer;
    // At least one tap, so a quality of 0 cannot cause a division by zero below.
    const float taps = std::clamp(std::round(2.0f * quality), 1.0f, static_cast<float>(Gaussian::MaxKernelRadius));
    // The coarsest of three limits wins. For 200 x 100 units at scale 2, radius 0.03 and quality
    // 4, the longer side is 400 pixels, the reach 12 and the taps 8, so a texel is 1.5 pixels, the
    // kernel radius 8 and the target 267 x 134.
    const float texel = std::max({reach / taps, 1.0f, longer / static_cast<float>(MaxTarget)});
    const float kernel = std::min(std::round(reach / texel), static_cast<float>(Gaussian::MaxKernelRadius));
    // A reach under half a texel rounds to 0 and needs no copy.
    if (!(kernel >= 1.0f)) return plan;
    plan.radius = static_cast<int>(kernel);
    plan.sigma = kernel / 3.0f;
    plan.target = {std::clamp(static_cast<int>(std::ceil(pixels.x / texel)), 1, MaxTarget),
                   std::clamp(static_cast<int>(std::ceil(pixels.y / texel)), 1, MaxTarget)};
    return plan;
}

void ImageBlur::Update(engine::Texture* image, glm::vec2 shown, float scale, float radius, float quality,
                       engine::Material& material) {
    Key key;
    key.image = image;
    key.shown = shown;
    key.scale = scale;
    key.radius = radius;
    key.quality = quality;
    // The size is part of the key so that the same texture object, once resized, is blurred again.
    key.width = image != nullptr ? image->width() : 0;
    key.height = image != nullptr ? image->height() : 0;
    if (current_ && key == key_) return;
    // Stored before the work, so an outcome without a copy is also remembered and not tried again
    // until the key changes.
    key_ = key;
    current_ = true;
    const Plan plan = Measure(image, shown, scale, radius, quality);
    if (plan.radius == 0) {
        across_.reset();
        blurred_.reset();
        return;
    }
    Blur(image, plan, material);
}

void ImageBlur::Blur(engine::Texture* image, const Plan& plan, engine::Material& material) {
    const int pass = material.shader() != nullptr ? material.shader()->FindPass("Blur") : -1;
    if (pass < 0) {
        across_.reset();
        blurred_.reset();
        return;
    }
    Fit(across_, plan.target, "Block2 image blur (across)");
    Fit(blurred_, plan.target, "Block2 blurred image");
    std::vector<float> kernel =
        Gaussian::GenerateKernelFlatQuad(static_cast<std::uint8_t>(plan.radius), plan.sigma, true);
    // Zero padding gives the array one length for every radius.
    kernel.resize(KernelLength, 0.0f);
    const Ids& ids = BlurIds();
    // One texel of the copy, not of the image, so the first pass also scales the image to the
    // target size.
    const glm::vec2 texel = 1.0f / glm::vec2(plan.target);
    const float r = static_cast<float>(plan.radius);
    material.SetFloatArray(ids.kernel, std::move(kernel));
    // x, y: one tap in the source's texture coordinates; z: the kernel radius; w: 0 for the pass
    // from the image (straight alpha in, premultiplied out), 1 for the pass that finishes.
    material.SetVector(ids.step, {texel.x, 0.0f, r, 0.0f});
    engine::Graphics::Blit(image, across_.get(), &material, pass);
    // Both passes share one material, so the step is set again between the blits; this one reads
    // what the first wrote.
    material.SetVector(ids.step, {0.0f, texel.y, r, 1.0f});
    engine::Graphics::Blit(across_.get(), blurred_.get(), &material, pass);
    ++blurs_;
}

engine::Texture* ImageBlur::Shown(engine::Texture* image) const {
    // The image is checked too: a texture swapped in since the last Update is shown unblurred
    // rather than as the old one's copy.
    if (current_ && blurred_ && image != nullptr && key_.image.Get() == image) return blurred_.get();
    return image;
}

}  // namespace Tessaro::Tessaro2
