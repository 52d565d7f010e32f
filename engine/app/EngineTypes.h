#pragma once
namespace engine {
// Registers the component and asset classes of every engine module, each through its module's
// own function, so content can name them. Call once at start-up, before the game's own list;
// registering again is harmless.
void RegisterEngineTypes();
}  // namespace engine
