#pragma once
namespace engine {
// Registers the audio module's component and asset types with the TypeRegistry.
void RegisterAudioTypes();
}  // namespace engine
