/*
 * Registers AudioSource as a component and AudioClip as an asset, so TypeRegistry knows both
 * types.
 */
#include "engine/platform/PlatformTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterPlatformTypes() {
    TypeRegistry::RegisterComponent<AudioSource>();
    TypeRegistry::RegisterAsset<AudioClip>();
}

}  // namespace engine
