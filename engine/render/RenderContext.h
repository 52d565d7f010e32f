#pragma once
// RenderContext: what a renderer needs while one camera draws: the camera's position and axes,
// its view-projection, and the two ways to draw (a mesh, or geometry built on the CPU). The
// scratch arrays keep their capacity from draw to draw so building geometry allocates nothing
// once warm. Renderer internal; made by the RenderPipeline per camera.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/VertexLayout.h"

namespace engine {

class Camera;
class Material;
class Mesh;

class RenderContext {
public:
    const Camera* camera = nullptr;
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
    glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
    bool orthographic = false;
    glm::mat4 viewProjection{1.0f};

    // Every pass of `material`.
    void DrawMesh(const Mesh& mesh, const glm::mat4& localToWorld, const Material& material);
    // World-space triangles, every pass of `material`.
    void DrawDynamic(std::span<const DynamicVertex> vertices, std::span<const std::uint32_t> indices,
                     const Material& material);

    std::vector<DynamicVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Draw calls issued since the counter was last reset (benchmarks, tests).
    int drawCalls = 0;
};

}  // namespace engine
