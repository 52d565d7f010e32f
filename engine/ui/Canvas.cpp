#include "engine/ui/Canvas.h"

#include "engine/reflect/FieldVisitor.h"

namespace engine {

void Canvas::Reflect(FieldVisitor& v) { v.Field("sortingOrder", sortingOrder); }

}  // namespace engine
