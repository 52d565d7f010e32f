#pragma once
// RenderPipeline: draws a frame of every loaded scene into the current GL context. Called by the
// platform backend between the frame's update phases and the buffer swap; does nothing when no
// GL context exists (the null backend).
namespace engine {

class RenderPipeline {
public:
    // Renders every enabled camera (in depth order) to its target: the default framebuffer of
    // `width` x `height` pixels, or its render texture.
    static void RenderCameras(int width, int height);
    // Frees every GPU resource (meshes, textures, shader programs) while the context still
    // exists. Called before the context is destroyed.
    static void ReleaseGpuResources();
};

}  // namespace engine
