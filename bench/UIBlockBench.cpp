// Fill cost of the "UI/Block" shader on the offscreen context (Mesa llvmpipe; compare with
// `taskset -c 0,1` and LP_NUM_THREADS=2 for the small machine). Each iteration clears a 1280 x 720
// target and draws 30 blocks of 180 x 90 units (a typical menu) as separate quads, then waits
// for them (glFinish). Arguments pick the blocks' look:
//   0 plain: rounded fill and a plain border
//   1 shadow: the same with a soft drop shadow (blur 12, offset (0, -4), expansion 16)
//   2 gradient: a linear gradient fill with a radial gradient border and the shadow
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <glad/gl.h>
#include <sys/resource.h>
#include <glm/gtc/matrix_transform.hpp>

#include "OffscreenContext.h"
#include "engine/app/Subsystems.h"
#include "engine/core/Gradient.h"
#include "engine/geometry/Mesh.h"
#include "engine/platform/GlContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "Tessaro/Block/GradientType.h"
#include "Tessaro/Block/PropID.h"
#include "Tessaro/GradientTexture.h"

namespace {

using engine::Color;

// CPU time of every thread of the process (the rasteriser's too): steadier than the wall clock on
// a loaded machine.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
using Tessaro::Tessaro1::Keywords;
using Tessaro::Tessaro1::PropID;

constexpr int Width = 1280;
constexpr int Height = 720;

engine::Mesh BlockQuad(glm::vec2 size) {
    engine::Mesh m;
    const glm::vec2 h = 0.5f * size;
    m.SetVertices({{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}});
    m.SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m.SetUV2({{-1, -1, 0, 0}, {-1, 1, 0, 0}, {1, 1, 0, 0}, {1, -1, 0, 0}});
    m.SetColors({Color::White(), Color::White(), Color::White(), Color::White()});
    m.SetTriangles({0, 1, 2, 2, 3, 0});
    return m;
}

void Blocks(benchmark::State& state) {
    std::unique_ptr<engine::GlContext> context = voltrik_bench::OpenOffscreenContext(64, 64);
    if (!context) {
        state.SkipWithError("no offscreen OpenGL 3.3 context");
        return;
    }
    engine::Shader* shader = engine::Shader::Find("UI/Block");
    if (shader == nullptr) {
        state.SkipWithError("no UI/Block shader");
        return;
    }
    const int look = static_cast<int>(state.range(0));
    const PropID& id = PropID::Get();
    const glm::vec2 size{180, 90};
    engine::Gradient gradient;
    gradient.SetKeys({{{1.0f, 0.5f, 0.1f, 1}, 0.0f}, {{0.3f, 0.1f, 0.8f, 1}, 1.0f}}, {{1.0f, 0.0f}});
    Tessaro::GradientTexture lookup;
    engine::Material material(shader);
    material.SetVector(id.Size, {size, 0, 0});
    material.SetVector(id.Expansion, {16, 16, 0, 0});
    material.SetColor(id.BackgroundColor, {0.95f, 0.96f, 1.0f, 1});
    material.SetVector(id.BorderRadius, {12, 12, 12, 12});
    material.SetColor(id.BorderColor, {0.2f, 0.4f, 0.9f, 1});
    material.SetFloat(id.BorderWidth, 2);
    material.EnableKeyword(Keywords::BorderColorSet);
    if (look >= 1) {
        material.SetColor(id.ShadowColor, {0, 0, 0.1f, 0.4f});
        material.SetFloat(id.ShadowBlur, 12);
        material.SetVector(id.ShadowPosition, {0, -4, 0, 0});
        material.EnableKeyword(Keywords::ShadowSet);
    }
    if (look == 2) {
        engine::Texture2D* texture = lookup.Get(gradient, 256);
        material.SetInt(id.BackgroundGradientType, static_cast<int>(Tessaro::Tessaro1::GradientType::Linear));
        material.SetTexture(id.BackgroundGradient, texture);
        material.EnableKeyword(Keywords::BackgroundGradientLinearSet);
        material.SetInt(id.BorderGradientType, static_cast<int>(Tessaro::Tessaro1::GradientType::Radial));
        material.SetTexture(id.BorderGradient, texture);
        material.DisableKeyword(Keywords::BorderColorSet);
        material.EnableKeyword(Keywords::BorderGradientRadialSet);
    }
    const engine::Mesh quad = BlockQuad(size);
    std::vector<glm::mat4> placements;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 6; ++column)
            placements.push_back(glm::translate(glm::mat4(1.0f), {120.0f + column * 208.0f, 80.0f + row * 140.0f, 0.0f}));

    engine::RenderTexture target(Width, Height);
    auto frame = [&] {
        engine::RenderTexture::SetActive(&target);
        engine::Graphics::ClearRenderTarget(false, true, {0.9f, 0.9f, 0.92f, 1});
        engine::Graphics::SetViewProjection(glm::mat4(1.0f), glm::orthoLH_NO(0.0f, float(Width), 0.0f, float(Height), -1.0f, 1.0f));
        for (const glm::mat4& at : placements) engine::Graphics::DrawMeshNow(quad, at, material, 0);
        glFinish();
        engine::RenderTexture::SetActive(nullptr);
    };
    frame();  // compiles and uploads outside the timing
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) frame();
    state.counters["cpuMsAllThreads"] = (ProcessCpuSeconds() - cpu0) * 1000.0 / static_cast<double>(state.iterations());
    state.counters["blocks"] = static_cast<double>(placements.size());
    state.SetLabel(context->Description());
    target.Release();
    engine::ResetAll();
    engine::RenderPipeline::ReleaseGpuResources();
}

BENCHMARK(Blocks)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
