/*
 * Copies the x and z of another watcher's target onto its own transform, reading the target
 * through that watcher so that both follow the same object.
 */
#include "Voltrik/Components/MapWatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::Components {

void MapWatcher::Update() {
    const Watcher* followed = watcher.Get();
    if (!followed || !followed->IsActiveAndEnabled()) return;
    const engine::GameObject* target = followed->target.Get();
    if (!target) return;
    const glm::vec3 over = target->transform()->Position();
    engine::Transform* self = transform();
    // Over a target at (3, 1, 7), a camera at height 50 goes to (3, 50, 7).
    self->SetPosition({over.x, self->Position().y, over.z});
}

void MapWatcher::Reflect(engine::FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("watcher", watcher);
}

}  // namespace Voltrik::Components
