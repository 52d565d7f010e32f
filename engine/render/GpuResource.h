#pragma once
// GpuResource: base of everything in the renderer that owns GL objects (mesh buffers, textures,
// shader programs, the renderer's own buffers). GL objects are created lazily, only while a
// context is current, and deleted only while the context that made them is current.
// ReleaseAll (RenderPipeline::ReleaseGpuResources) deletes every resource's objects before the
// context goes, and runs by itself when a GL context closes; the resources stay usable and make
// new objects in the next context.
//
// Each resource records the context generation its objects belong to. A context that replaces
// another without ReleaseAll is noticed on first use: the old handles are then forgotten (their
// context took them along), never deleted.
#include <cstddef>
#include <cstdint>

namespace engine {

class GpuResource {
public:
    GpuResource(const GpuResource&) = delete;
    GpuResource& operator=(const GpuResource&) = delete;

    // True when a GL context is current; resets the renderer's state cache when it is another
    // context than the one seen last.
    static bool ContextReady();
    // Changes with every new context and with ReleaseAll.
    static std::uint64_t Generation();
    // Deletes the GL objects of every live resource while the context is still current.
    static void ReleaseAll();
    // Live resources (tests).
    static std::size_t LiveCount();

protected:
    GpuResource();
    virtual ~GpuResource();

    // Deletes this resource's GL objects (when they belong to the current context) and zeroes
    // its handles. Derived destructors call it too.
    virtual void ReleaseGpu() = 0;

    // Whether the handles were made in the current context generation.
    bool GpuCurrent() const { return gpuGeneration_ == Generation(); }
    // Call right after creating GL objects.
    void MarkGpuCreated() { gpuGeneration_ = Generation(); }
    // True when the handles may be deleted now: a context is current and it made them.
    bool CanDeleteGpu() const;

private:
    std::uint64_t gpuGeneration_ = 0;
    std::size_t registryIndex_ = 0;
};

}  // namespace engine
