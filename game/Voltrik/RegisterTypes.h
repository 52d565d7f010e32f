#pragma once
// Registers every component and data asset class of the game with the engine's type registry, so
// content files can name them. Call once at start-up, after engine::RegisterEngineTypes().
namespace Voltrik {

void RegisterTypes();

}  // namespace Voltrik
