/*
 * Exposes the scale factor to reflection under a positive-value rule.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/reflect/FieldVisitor.h"

namespace engine {

void CanvasScaler::Reflect(FieldVisitor& v) { v.Field("scaleFactor", scaleFactor, FieldRule::Positive()); }

}  // namespace engine
