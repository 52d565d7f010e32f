#pragma once
// RenderPipeline: draws a frame of every loaded scene into the current GL context. Called by the
// main loop's render phase, after the frame's update phases and before the backend shows the
// frame; does nothing when no GL context exists (the null backend).
//
// Per camera, in increasing depth: bind its target and viewport, clear as its clearFlags say,
// then draw the enabled renderers on its culling mask whose bounds touch its view: opaque queues
// (up to RenderQueue::TransparentThreshold) grouped by queue, shader, material and mesh, then
// the transparent queues back to front (sprites, lines and particles included).
#include "engine/core/Event.h"

namespace engine {

class RenderPipeline {
public:
    // Renders every enabled camera (in depth order) to its target: the default framebuffer of
    // `width` x `height` pixels, or its render texture. Then raises camerasRendered with the
    // default framebuffer bound (screen overlays such as the UI draw there).
    static void RenderCameras(int width, int height);
    // Frees every GPU resource (meshes, textures, shader programs) while the context still
    // exists. Called before the context is destroyed; a later context makes them again.
    static void ReleaseGpuResources();

    static Event<int, int> camerasRendered;

    // Draw calls and drawn renderers of the last RenderCameras (benchmarks, tests).
    static int lastDrawCalls();
    static int lastDrawnRenderers();
};

}  // namespace engine
