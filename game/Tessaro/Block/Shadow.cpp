/*
 * Stores the shadow settings and flags the owning block, which sends them on at its next refresh.
 * Without a `parent` the setters only store.
 */
#include "Tessaro/Block/Shadow.h"

#include "engine/reflect/FieldVisitor.h"
#include "Tessaro/Block/Block.h"

namespace Tessaro::Tessaro1 {

void Shadow::MarkChanged() {
    if (parent != nullptr) parent->changed = true;
}

void Shadow::SetInset(bool value) {
    inset = value;
    MarkChanged();
}
void Shadow::SetColor(const engine::Color& value) {
    color = value;
    MarkChanged();
}
void Shadow::SetPosition(glm::vec2 value) {
    position = value;
    MarkChanged();
}
void Shadow::SetBlur(float value) {
    blur = value;
    MarkChanged();
}
void Shadow::SetSpread(float value) {
    spread = value;
    MarkChanged();
}

void Shadow::Reflect(engine::FieldVisitor& v) {
    v.Field("inset", inset);
    v.Field("color", color);
    v.Field("position", position);
    // Only blur is held to zero or more; spread and position carry no rule, so they may be
    // negative.
    v.Field("blur", blur, engine::FieldRule::NonNegative());
    v.Field("spread", spread);
}

}  // namespace Tessaro::Tessaro1
