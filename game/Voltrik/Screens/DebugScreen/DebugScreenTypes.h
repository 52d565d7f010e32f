#pragma once
// The debug console's component types.

namespace Voltrik::Screens {

// Registers the debug screen and its panels with the type registry.
void RegisterDebugScreenTypes();

}  // namespace Voltrik::Screens
