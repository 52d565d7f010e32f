/*
 * Adds no fields of its own; the visitor sees the base class's.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/reflect/FieldVisitor.h"

namespace engine {

void RectMask2D::Reflect(FieldVisitor& v) { Behaviour::Reflect(v); }

}  // namespace engine
