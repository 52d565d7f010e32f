/*
 * Stores border settings and raises the owning block's `changed`, so the new values reach a
 * material only at that block's next refresh. While `parent` is null a setter just stores its
 * value.
 */
#include "Tessaro/Block/Border.h"

#include "engine/reflect/FieldVisitor.h"
#include "Tessaro/Block/Block.h"

namespace Tessaro::Tessaro1 {

void Border::MarkChanged() {
    if (parent != nullptr) parent->changed = true;
}

void Border::SetColor(const engine::Color& value) {
    color = value;
    MarkChanged();
}
void Border::SetGradient(const GradientColor& value) {
    // Copied field by field because a whole assignment would also bring over value.parent, and
    // later gradient setters would then flag the wrong block.
    gradient.type = value.type;
    gradient.resolution = value.resolution;
    gradient.gradient = value.gradient;
    gradient.position = value.position;
    gradient.size = value.size;
    gradient.angle = value.angle;
    MarkChanged();
}
void Border::SetWidth(float value) {
    width = value;
    MarkChanged();
}
void Border::SetRadius(glm::vec4 value) {
    radius = value;
    MarkChanged();
}

void Border::Reflect(engine::FieldVisitor& v) {
    v.Field("color", color);
    v.Field("gradient", gradient);
    v.Field("width", width, engine::FieldRule::NonNegative());
    v.Field("radius", radius, engine::FieldRule::NonNegative());
}

}  // namespace Tessaro::Tessaro1
