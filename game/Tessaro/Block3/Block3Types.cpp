/*
 * Makes the block and its six layer kinds known to the type registry, each registration being a
 * template call on the class itself.
 */
#include "Tessaro/Block3/Block3Types.h"

#include "engine/reflect/TypeRegistry.h"
#include "Tessaro/Block3/Block3.h"
#include "Tessaro/Block3/Border.h"
#include "Tessaro/Block3/GradientBorder.h"
#include "Tessaro/Block3/GradientColor.h"
#include "Tessaro/Block3/Image.h"
#include "Tessaro/Block3/Shadow.h"
#include "Tessaro/Block3/SolidColor.h"

namespace Tessaro::Tessaro3 {

void RegisterBlock3Types() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Block3>();
    // Layer is not registered: its constructor is protected, so it serves only as a base for these
    // kinds.
    TypeRegistry::RegisterComponent<SolidColor>();
    TypeRegistry::RegisterComponent<GradientColor>();
    TypeRegistry::RegisterComponent<Image>();
    TypeRegistry::RegisterComponent<Border>();
    TypeRegistry::RegisterComponent<GradientBorder>();
    TypeRegistry::RegisterComponent<Shadow>();
}

}  // namespace Tessaro::Tessaro3
