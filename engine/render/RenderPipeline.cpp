#include "engine/render/RenderPipeline.h"

namespace engine {

void RenderPipeline::RenderCameras(int width, int height) {
    (void)width;
    (void)height;
}

void RenderPipeline::ReleaseGpuResources() {}

}  // namespace engine
