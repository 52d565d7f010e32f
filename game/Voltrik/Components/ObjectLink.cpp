/*
 * Registers the linked object as a field, after those of the base behaviour.
 */
#include "Voltrik/Components/ObjectLink.h"

#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::Components {

void ObjectLink::Reflect(engine::FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("target", target);
}

}  // namespace Voltrik::Components
