/*
 * Exposes the layout overrides to reflection under their field names; no range is checked here, so
 * negative values pass through and keep their unset meaning.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/reflect/FieldVisitor.h"

namespace engine {

void LayoutElement::Reflect(FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("ignoreLayout", ignoreLayout);
    v.Field("minWidth", minWidth);
    v.Field("minHeight", minHeight);
    v.Field("preferredWidth", preferredWidth);
    v.Field("preferredHeight", preferredHeight);
    v.Field("flexibleWidth", flexibleWidth);
    v.Field("flexibleHeight", flexibleHeight);
}

}  // namespace engine
