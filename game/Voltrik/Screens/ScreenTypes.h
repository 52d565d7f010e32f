#pragma once

namespace Voltrik::Screens {

// Registers the game's navigation screens (root, game, pause, death, options) with the type
// registry.
void RegisterScreenTypes();

}  // namespace Voltrik::Screens
