/*
 * Registers Rigidbody and the four concrete colliders with the TypeRegistry. Collider is not
 * registered: its CreateShape is pure virtual, so it cannot be instantiated. A new physics
 * component needs its own line here.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterPhysicsTypes() {
    TypeRegistry::RegisterComponent<Rigidbody>();
    TypeRegistry::RegisterComponent<BoxCollider>();
    TypeRegistry::RegisterComponent<SphereCollider>();
    TypeRegistry::RegisterComponent<CapsuleCollider>();
    TypeRegistry::RegisterComponent<MeshCollider>();
}

}  // namespace engine
