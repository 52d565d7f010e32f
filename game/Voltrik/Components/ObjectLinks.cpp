/*
 * Resolves names to objects by a linear scan of the list, which is itself registered as a field.
 */
#include "Voltrik/Components/ObjectLinks.h"

#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::Components {

void ObjectLinks::Link::Reflect(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("link", link);
}

bool ObjectLinks::TryGetValue(const std::string& name, engine::Object*& value) const {
    for (const Link& entry : links) {
        if (entry.name != name) continue;
        value = entry.link.Get();
        // True only says that the name exists; callers must test `value` too.
        return true;
    }
    value = nullptr;
    return false;
}

void ObjectLinks::Reflect(engine::FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("links", links);
}

}  // namespace Voltrik::Components
