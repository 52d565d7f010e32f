/*
 * Stores the settings of one gradient and flags the owning block after each setter, while the
 * lookup texture is made on request through GetTexture. With a null `parent` the value is kept and
 * no block is told.
 */
#include "Tessaro/Block/GradientColor.h"

#include "engine/reflect/FieldVisitor.h"
#include "Tessaro/Block/Block.h"

namespace Tessaro::Tessaro1 {

void GradientColor::MarkChanged() {
    if (parent != nullptr) parent->changed = true;
}

void GradientColor::SetType(GradientType value) {
    type = value;
    MarkChanged();
}
void GradientColor::SetResolution(GradientRes value) {
    resolution = value;
    MarkChanged();
}
void GradientColor::SetGradient(const engine::Gradient& value) {
    gradient = value;
    MarkChanged();
}
void GradientColor::SetPosition(glm::vec2 value) {
    position = value;
    MarkChanged();
}
void GradientColor::SetSize(glm::vec2 value) {
    size = value;
    MarkChanged();
}
void GradientColor::SetAngle(float value) {
    angle = value;
    MarkChanged();
}

// The enumerators equal their texel counts, so the cast yields the height directly: k256 asks for
// 256.
engine::Texture2D* GradientColor::GetTexture() { return texture_.Get(gradient, static_cast<int>(resolution)); }

void GradientColor::Reflect(engine::FieldVisitor& v) {
    v.Field("type", type);
    v.Field("resolution", resolution);
    v.Field("gradient", gradient);
    v.Field("position", position);
    v.Field("size", size);
    // The range applies to reflected values; SetAngle stores its argument unchecked.
    v.Field("angle", angle, engine::FieldRule::Range(0.0, 360.0));
}

}  // namespace Tessaro::Tessaro1
