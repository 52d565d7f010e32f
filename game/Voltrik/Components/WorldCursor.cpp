/*
 * Places a cursor in the world under the mouse and records what it points at and its direction
 * from a centre. Each frame casts along the camera's view for the centre, then through the mouse
 * position for target, point and direction.
 */
#include "Voltrik/Components/WorldCursor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/Input.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "Voltrik/Components/ObjectLink.h"
#include "Voltrik/Managers/MainManager.h"

namespace Voltrik::Components {

void WorldCursor::Update() {
    const engine::Camera* camera = Managers::MainManager::Camera();
    if (!camera) return;
    const engine::Transform* view = camera->transform();

    engine::RaycastHit hit;
    // A miss ends the update with the previous values kept, even if a followed object exists.
    if (!engine::Physics::Raycast(view->Position(), view->Forward(), hit, RayLength, cursorLayers.value)) return;
    const Watcher* follower = watcher.Get();
    const engine::GameObject* followed = follower ? follower->target.Get() : nullptr;
    center_ = followed ? followed->transform()->Position() : hit.point;

    const engine::Ray mouseRay = camera->ScreenPointToRay(engine::Input::mousePosition());
    if (!engine::Physics::Raycast(mouseRay, hit, RayLength, cursorLayers.value)) return;
    engine::GameObject* hitObject = hit.collider->gameObject();
    target_ = hitObject;

    glm::vec3 point = hit.point;
    // Taking the followed object's height makes the direction level: with the object at y 1, a hit
    // at (5, 0, 2) becomes (5, 1, 2).
    if (followed) point.y = followed->transform()->Position().y;
    if (const ObjectLink* link = hitObject->GetComponent<ObjectLink>(); link && link->target) {
        // Over a unit the cursor sits on its surface, so aiming reaches up or down to it.
        target_ = link->target.Get();
        point = hit.point;
    }
    transform()->SetPosition(point);
    position_ = point;
    direction_ = point - center_;
}

void WorldCursor::Reflect(engine::FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("watcher", watcher);
    v.Field("cursorLayers", cursorLayers.value);
}

}  // namespace Voltrik::Components
