#pragma once
// FrameUniforms: the per-camera values every shader reads from the uniform block VoltrikFrame
// (binding 0): view and projection matrices, camera position, the directional light, ambient
// light, fog, time and target size. Renderer internal.
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/GpuResource.h"

namespace engine {

// Laid out as the std140 block in Shader.cpp.
struct FrameData {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec4 cameraPosition{0.0f};
    glm::vec4 lightDirection{0.0f, 1.0f, 0.0f, 0.0f};  // towards the light; w 1 when there is one
    glm::vec4 lightColor{0.0f};                        // colour times intensity
    glm::vec4 ambientColor{0.0f};
    glm::vec4 fogColor{0.0f};
    glm::vec4 fogParams{0.0f};  // start, end, density, mode (0 off, 1 linear, 2 exp, 3 exp2)
    glm::vec4 time{0.0f};       // seconds, frame seconds
    glm::vec4 screenParams{1.0f, 1.0f, 1.0f, 1.0f};  // width, height, 1 / width, 1 / height
};

class FrameUniforms final : public GpuResource {
public:
    static FrameUniforms& Shared();
    ~FrameUniforms() override;

    // Uploads the values and binds the block for the draws that follow.
    void Set(const FrameData& data);
    const FrameData& current() const { return data_; }

protected:
    void ReleaseGpu() override;

private:
    FrameUniforms() = default;
    unsigned int buffer_ = 0;
    FrameData data_;
};

}  // namespace engine
