/*
 * Exposes the fit mode of both axes to reflection, after the base class's fields.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/reflect/FieldVisitor.h"

namespace engine {

void ContentSizeFitter::Reflect(FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("horizontalFit", horizontalFit);
    v.Field("verticalFit", verticalFit);
}

}  // namespace engine
