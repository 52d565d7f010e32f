#include "engine/render/GpuResource.h"

#include <vector>

#include "engine/platform/GlContext.h"
#include "engine/render/GlState.h"

namespace engine {

namespace {
// Leaked on purpose: resources held in function-local statics unregister during static
// destruction, after an ordinary static vector could already be gone.
std::vector<GpuResource*>& registry() {
    static auto* r = new std::vector<GpuResource*>();
    return *r;
}
std::uint64_t generation = 1;
const GlContext* seenContext = nullptr;
}  // namespace

GpuResource::GpuResource() {
    registryIndex_ = registry().size();
    registry().push_back(this);
}

GpuResource::~GpuResource() {
    auto& r = registry();
    GpuResource* last = r.back();
    r[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    r.pop_back();
}

bool GpuResource::ContextReady() {
    const GlContext* current = GlContext::Current();
    if (current == nullptr) return false;
    if (current != seenContext) {
        // Once a context has been drawn with, closing any context frees what it holds first.
        static const EventToken closing = GlContext::closing.Subscribe([] { ReleaseAll(); });
        (void)closing;
        seenContext = current;
        ++generation;
        GlState::Reset();
    }
    return true;
}

std::uint64_t GpuResource::Generation() { return generation; }

bool GpuResource::CanDeleteGpu() const {
    return gpuGeneration_ != 0 && GlContext::Current() != nullptr && GlContext::Current() == seenContext &&
           GpuCurrent();
}

void GpuResource::ReleaseAll() {
    // Each resource deletes only what the current context made and forgets the rest. Releasing
    // frees handles, never resources, so the registry does not change under the loop.
    for (GpuResource* r : registry()) r->ReleaseGpu();
    seenContext = nullptr;
    ++generation;
}

std::size_t GpuResource::LiveCount() { return registry().size(); }

}  // namespace engine
