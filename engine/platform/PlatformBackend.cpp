/*
 * Gives the headless backend its input phase: requested display changes go straight into Screen.
 */
#include "engine/platform/PlatformBackend.h"

#include "engine/platform/Screen.h"

namespace engine {

void NullBackend::PumpEvents() { Screen::ApplyChangeToVirtual(); }

}  // namespace engine
