/*
 * Keeps its object at a world-space offset from a target, facing it.
 */
#include "Voltrik/Components/Watcher.h"

#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"

namespace Voltrik {

void Watcher::Update() {
    const engine::GameObject* followed = target.Get();
    if (!followed) return;
    const engine::Transform* t = followed->transform();
    // The move comes first, because LookAt depends on where the object stands.
    transform()->SetPosition(t->Position() + offset);
    transform()->LookAt(*t);
}

void Watcher::Reflect(engine::FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("target", target);
    v.Field("offset", offset);
}

}  // namespace Voltrik
