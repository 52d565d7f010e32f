/*
 * Builds the quad of a coloured or textured rectangle, optionally fitted to the texture's
 * proportions and cut down to a fill fraction. The shape setters return early on an unchanged
 * value and otherwise mark the vertices dirty, and OnPopulateMesh reads the fields at the next
 * rebuild. Values written through reflection bypass those setters, so Awake checks the fill
 * settings and loads the sprite file.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Texture2D.h"

namespace engine {

Image::Image() = default;
Image::~Image() = default;

void Image::SetTexture(Texture* texture) {
    loaded_.reset();
    // With the path emptied, Awake has no file to load over a texture set in code.
    sprite_.clear();
    if (texture_.Get() == texture) return;
    texture_ = texture;
    SetAllDirty();
}

bool Image::SetSprite(const std::string& path) {
    sprite_ = path;
    loaded_.reset();
    // Dropped before loading, so a failed load leaves the plain colour while sprite_ keeps the
    // path.
    texture_ = nullptr;
    SetAllDirty();
    if (path.empty()) return true;
    try {
        loaded_ = Texture2D::Load(path);
        texture_ = loaded_.get();
        return true;
    } catch (const Exception& e) {
        Log::Error("[Image] " + (gameObject() ? gameObject()->GetName() : std::string("?")) + ": sprite \"" + path +
                   "\" cannot be shown: " + e.what());
        return false;
    }
}

void Image::Awake() {
    // Authored values, checked once the fields are in.
    const std::string where = "[Image] " + gameObject()->GetName() + ": ";
    // Written as a negated range test so that NaN, which fails both comparisons, is caught too.
    if (!(fillAmount_ >= 0.0f && fillAmount_ <= 1.0f)) {
        Log::Error(where + "fillAmount must be from 0 to 1, not " + std::to_string(fillAmount_));
        fillAmount_ = std::isnan(fillAmount_) ? 0.0f : std::clamp(fillAmount_, 0.0f, 1.0f);
    }
    if (fillOrigin_ != 0 && fillOrigin_ != 1) {
        Log::Error(where + "fillOrigin must be 0 or 1, not " + std::to_string(fillOrigin_));
        fillOrigin_ = 0;
    }
    if (!sprite_.empty() && !loaded_) SetSprite(sprite_);
}

void Image::SetType(ImageType type) {
    if (type == type_) return;
    type_ = type;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod method) {
    if (method == fillMethod_) return;
    fillMethod_ = method;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
    origin = origin == 0 ? 0 : 1;
    if (origin == fillOrigin_) return;
    fillOrigin_ = origin;
    SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
    // NaN is replaced first: it would never equal the stored amount, so every call would mark the
    // mesh dirty.
    amount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool preserve) {
    if (preserve == preserveAspect_) return;
    preserveAspect_ = preserve;
    SetVerticesDirty();
}
void Image::SetUvRect(const glm::vec4& rect) {
    if (rect == uvRect_) return;
    uvRect_ = rect;
    SetVerticesDirty();
}

void Image::OnPopulateMesh(VertexHelper& builder) {
    glm::vec4 r = GetPixelAdjustedRect();
    glm::vec4 uv = uvRect_;
    const Texture* tex = texture();
    if (preserveAspect_ && tex != nullptr && r.z > 0.0f && r.w > 0.0f) {
        // Proportions of the visible part only: a 200 by 100 texture gives 2, or 1 when uvRect
        // shows half its width. A uvRect of zero height yields infinity or NaN, and the rectangle
        // then stays unfitted.
        const float aspect = (static_cast<float>(tex->width()) * uv.z) / (static_cast<float>(tex->height()) * uv.w);
        if (std::isfinite(aspect) && aspect > 0.0f) {
            // With an aspect of 2, a 300 by 100 rectangle becomes 200 wide and moves 50 right; a
            // 100 by 100 one becomes 50 high and moves 25 up.
            if (r.z / r.w > aspect) {
                const float w = r.w * aspect;
                r.x += (r.z - w) * 0.5f;
                r.z = w;
            } else {
                const float h = r.z / aspect;
                r.y += (r.w - h) * 0.5f;
                r.w = h;
            }
        }
    }
    if (type_ == ImageType::Filled) {
        if (fillAmount_ <= 0.0f) return;
        const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        const float cut = 1.0f - fillAmount_;
        // Keep the part next to the origin edge.
        if (fillOrigin_ == 1) {
            // Uses the full size, so the shift has to come before the scaling below. At width 200
            // and fill 0.25, x moves by 150 and 50 units remain, with u running from 0.75 to 1 for
            // the default uvRect.
            r[axis] += r[axis + 2] * cut;
            uv[axis] += uv[axis + 2] * cut;
        }
        r[axis + 2] *= fillAmount_;
        uv[axis + 2] *= fillAmount_;
    }
    const UIVertex quad[4] = {
        {{r.x, r.y, 0.0f}, color_, {uv.x, uv.y}, glm::vec4(0.0f)},
        {{r.x, r.y + r.w, 0.0f}, color_, {uv.x, uv.y + uv.w}, glm::vec4(0.0f)},
        {{r.x + r.z, r.y + r.w, 0.0f}, color_, {uv.x + uv.z, uv.y + uv.w}, glm::vec4(0.0f)},
        {{r.x + r.z, r.y, 0.0f}, color_, {uv.x + uv.z, uv.y}, glm::vec4(0.0f)},
    };
    builder.AddUIVertexQuad(quad);
}

void Image::Reflect(FieldVisitor& v) {
    MaskableGraphic::Reflect(v);
    v.Field("sprite", sprite_);
    v.Field("imageType", type_);  // "type" names the component class in content
    v.Field("fillMethod", fillMethod_);
    v.Field("fillOrigin", fillOrigin_);
    v.Field("fillAmount", fillAmount_);
    v.Field("preserveAspect", preserveAspect_);
    v.Field("uvRect", uvRect_);
}

}  // namespace engine
