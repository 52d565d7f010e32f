#pragma once
// The engine's static subsystems, reset or shut down in one place, in one order. Everything that
// runs the engine more than once in a process (tests, tools, benchmarks) resets through
// ResetAll between runs; the program ends with ShutdownAll.
namespace engine {

// Destroys every scene, object and waiting task (their OnDestroy runs while the clocks, input
// and physics still hold their values), clears the template, asset and sound caches, and puts
// the lifecycle, physics, main loop, clocks, input, application and screen back to their
// start-up state. Keeps the registered types, the content root, the shaders and the sound and
// font services.
void ResetAll();

// ResetAll, then closes the sound device and the font engine. Call once at the end of the
// program, while the GL context still exists and before anything quits SDL.
void ShutdownAll();

}  // namespace engine
