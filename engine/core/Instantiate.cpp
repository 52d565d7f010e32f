/*
 * Copies an object hierarchy and puts the copy into the world. The copy is named and posed while
 * still detached, and is handed to its parent or the active scene as the last step, since that can
 * start lifecycle calls. Both public overloads fill a Placement and pass the original itself as
 * the pick, so they return the copy's root.
 */
#include "engine/core/Instantiate.h"

#include "engine/core/ObjectCloner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

namespace detail {

Object* InstantiateImpl(const GameObject& original, const Object* pick, const Placement& placement) {
    FieldCopier::Remap remap;
    std::unique_ptr<GameObject> copy = ObjectCloner::Clone(original, &remap);
    copy->SetName(original.GetName() + "(Clone)");
    Transform* t = copy->transform();
    if (placement.hasPose) {
        if (placement.parent) {
            const Transform* parent = placement.parent;
            // The copy has no parent yet, so the world pose is converted by hand into the parent's
            // space. If the parent and the requested rotation are both turned 90 degrees about Y,
            // the local rotation is identity.
            t->SetLocalPosition(parent->InverseTransformPoint(placement.position));
            t->SetLocalRotation(glm::inverse(parent->Rotation()) * placement.rotation);
        } else {
            t->SetLocalPosition(placement.position);
            t->SetLocalRotation(placement.rotation);
        }
    }
    Object* result = copy.get();
    if (pick) {
        // The remap filled by the clone leads from the original's handle to its counterpart in the
        // copy. Without an entry the result stays the copy's root.
        auto it = remap.find(FieldCopier::Key(pick->Handle()));
        if (it != remap.end()) result = it->second;
    }
    if (placement.parent) {
        placement.parent->gameObject()->AttachChild(std::move(copy));
    } else {
        SceneManager::GetActiveSceneOrDefault()->AddRoot(std::move(copy));
    }
    return result;
}

}  // namespace detail

GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    if (!original) throw InvalidOperation("[Instantiate] The object to instantiate is null");
    detail::Placement p{true, position, rotation, parent};
    return static_cast<GameObject*>(detail::InstantiateImpl(*original, original, p));
}

// Leaves hasPose false, so the copy keeps the local pose it was cloned with; a null parent makes
// it a root in the active scene.
GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) throw InvalidOperation("[Instantiate] The object to instantiate is null");
    detail::Placement p;
    p.parent = parent;
    return static_cast<GameObject*>(detail::InstantiateImpl(*original, original, p));
}

}  // namespace engine
