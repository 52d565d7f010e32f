/*
 * Passes the layout settings to a field visitor under fixed names, base fields first; the row and
 * column groups add no fields, so both use this.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/reflect/FieldVisitor.h"

namespace engine {

void LayoutGroup::Reflect(FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("padding", padding);
    v.Field("spacing", spacing);
    v.Field("childAlignment", childAlignment);
    v.Field("childControlWidth", childControlWidth);
    v.Field("childControlHeight", childControlHeight);
    v.Field("childForceExpandWidth", childForceExpandWidth);
    v.Field("childForceExpandHeight", childForceExpandHeight);
}

}  // namespace engine
