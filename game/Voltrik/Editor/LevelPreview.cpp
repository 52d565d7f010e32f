/*
 * Starts a level generation and shows the solver's state as coloured wire boxes while it runs.
 * Start aims the orbit camera at the grid, then launches the coroutine Run, which goes on after
 * Start returns and logs a summary at the end. Each Update redraws the boxes from the generator's
 * current grid, or hides them when the debug view is off. Boxes are pooled by drawing order, so
 * none is tied to a cell: DrawGrid takes as many as it needs and HideBoxes switches off the rest.
 */
#include "Voltrik/Editor/LevelPreview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "Voltrik/Locations/WfcSolver.h"

namespace Voltrik::Editor {

namespace {

// One path over all twelve edges of a box (corners as bits x, y, z): the square at x-, the square
// at x+, then the four edges between them, joined through three edges drawn twice. No step on the
// path turns straight back, so the ribbon keeps its width at every corner.
constexpr std::array<int, 16> BoxPath{0b000, 0b001, 0b011, 0b010, 0b000, 0b100, 0b101, 0b111,
                                      0b110, 0b100, 0b101, 0b001, 0b011, 0b111, 0b110, 0b010};

}  // namespace

void LevelPreview::Reflect(engine::FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("generator", generator);
    v.Field("orbitCamera", orbitCamera);
    v.Field("debugView", debugView);
    v.Field("lineWidth", lineWidth);
    v.Field("fitMargin", fitMargin);
}

void LevelPreview::Start() {
    if (!generator) {
        engine::Log::Error("[" + gameObject()->GetName() + "][LevelPreview] No generator set: name the scene's " +
                           "generator in the field \"generator\"");
        return;
    }
    FrameLevel();
    Run(engine::Ref<LevelPreview>(this), generator).Forget();
}

// Static, with both references passed in, because the preview or the generator can be destroyed
// while Generate is awaited. The caller guarantees a live generator for the first line; afterwards
// both are checked again, and a generation that left no snapshot ends without the summary.
engine::Task<void> LevelPreview::Run(engine::Ref<LevelPreview> self, engine::Ref<Locations::LocationGeneratorWfc> generator) {
    co_await generator->Generate();
    Locations::LocationGeneratorWfc* g = generator.Get();
    if (!self || g == nullptr || !g->LastGeneration()) co_return;
    const Locations::LocationSnapshot& s = *g->LastGeneration();
    engine::Log::Info("[LevelPreview] Level built: " + std::to_string(g->Tiles().size()) + " tiles, " +
                      std::to_string(s.holeCount) + " holes, " + std::to_string(s.popCount) + " cells propagated");
}

// Fits the sphere around the grid rather than the grid itself, so the level stays in view from
// every orbit angle. Without a camera component next to the orbit camera, a half angle of 30
// degrees is assumed.
void LevelPreview::FrameLevel() {
    Locations::LocationGeneratorWfc* g = generator.Get();
    OrbitCamera* orbit = orbitCamera.Get();
    if (g == nullptr || orbit == nullptr) return;
    const glm::vec3 size = glm::vec3(g->locationSize) * g->GridStep();
    const float radius = 0.5f * glm::length(size);
    float halfAngle = glm::radians(30.0f);
    if (const engine::Camera* camera = orbit->gameObject()->GetComponent<engine::Camera>()) {
        const float vertical = glm::radians(camera->fieldOfView) * 0.5f;
        // The aspect ratio scales the tangent of the half angle, not the angle: 30 degrees
        // vertical at aspect 2 gives atan(0.577 * 2), about 49 degrees horizontal.
        const float horizontal = std::atan(std::tan(vertical) * camera->aspect());
        halfAngle = std::min(vertical, horizontal);
    }
    orbit->target = g->transform()->Position();
    // A sphere touches a cone of half angle a when its centre is radius / sin(a) away: radius 10
    // at 30 degrees gives 20. Using the tangent would bring the camera too close and cut the
    // sphere's rim.
    orbit->distance = fitMargin * radius / std::sin(halfAngle);
    // Apply clamps to maxDistance, so the limit must be raised before it runs; the factor 2 leaves
    // room to zoom out.
    orbit->maxDistance = std::max(orbit->maxDistance, orbit->distance * 2.0f);
    orbit->Apply();
}

void LevelPreview::Update() {
    if (debugView) DrawGrid();
    else HideBoxes(0);
}

void LevelPreview::DrawGrid() {
    Locations::LocationGeneratorWfc* g = generator.Get();
    if (g == nullptr) return;
    const float step = g->GridStep();
    const glm::vec3 gridSize = glm::vec3(g->locationSize) * step;
    if (!outline_) {
        outline_ = Box(-1);
    }
    PlaceBox(outline_.Get(), g->transform()->Position(), gridSize, Outline);

    const Locations::WfcSolver* grid = g->Grid();
    // One running index serves cells, stack and last cell, so no two of them share a box within a
    // frame. Without a grid it stays 0 and the whole pool is hidden below.
    int used = 0;
    if (grid != nullptr) {
        const float variants = static_cast<float>(std::max(grid->VariantCount(), 0));
        for (int i = 0; i < grid->CellCount(); ++i) {
            const glm::ivec3 cell = grid->CellAt(i);
            const int count = grid->CandidateCount(cell);
            float edge = 0.8f * step;
            engine::Color color = Decided;
            if (count == 0) {
                color = Hole;
            } else if (count > 1) {
                color = Undecided;
                // More candidates give a smaller box: with 7 variants, 5 candidates leave 0.8 * (1
                // - 5 / 10) = 0.4 cells and all 7 leave 0.24. The added 3 keeps a cell with every
                // candidate visible.
                edge *= 1.0f - static_cast<float>(count) / (variants + 3.0f);
            }
            PlaceBox(Box(used++), g->CellCenter(cell), glm::vec3(edge), color);
        }
        for (const glm::ivec3& cell : grid->Gizmo2()) PlaceBox(Box(used++), g->CellCenter(cell), glm::vec3(0.9f * step), OnStack);
        PlaceBox(Box(used++), g->CellCenter(grid->Gizmo1()), glm::vec3(0.9f * step), LastCell);
    }
    HideBoxes(used);
    shown_ = used;
}

void LevelPreview::HideBoxes(int from) {
    for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < boxes_.size(); ++i)
        if (engine::LineRenderer* box = boxes_[i].Get(); box && box->gameObject()->activeSelf())
            box->gameObject()->SetActive(false);
    if (from <= 0) shown_ = 0;
}

// A negative index makes a new object outside the pool, which the caller has to store. A pool slot
// is empty when new or when its object has been destroyed, and is filled again in both cases. The
// returned box is active, which undoes an earlier HideBoxes.
engine::LineRenderer* LevelPreview::Box(int index) {
    engine::LineRenderer* box = nullptr;
    if (index >= 0 && static_cast<std::size_t>(index) < boxes_.size()) box = boxes_[static_cast<std::size_t>(index)].Get();
    if (box == nullptr) {
        engine::GameObject* object = engine::GameObject::Create(index < 0 ? "GridOutline" : "DebugBox");
        object->transform()->SetParent(transform(), false);
        box = object->AddComponent<engine::LineRenderer>();
        // PlaceBox passes world coordinates, so the points must not follow this object's own
        // transform.
        box->useWorldSpace = true;
        if (index >= 0) {
            if (boxes_.size() <= static_cast<std::size_t>(index)) boxes_.resize(static_cast<std::size_t>(index) + 1);
            boxes_[static_cast<std::size_t>(index)] = box;
        }
    }
    if (!box->gameObject()->activeSelf()) box->gameObject()->SetActive(true);
    return box;
}

void LevelPreview::PlaceBox(engine::LineRenderer* box, glm::vec3 centre, glm::vec3 size, engine::Color color) const {
    std::array<glm::vec3, BoxPath.size()> points;
    for (std::size_t i = 0; i < BoxPath.size(); ++i) {
        const int c = BoxPath[i];
        // Bits 4, 2 and 1 pick the positive half on x, y and z: 0b101 gives (0.5, -0.5, 0.5),
        // which for size 2 around (10, 0, 0) is the corner (11, -1, 1).
        const glm::vec3 corner((c & 4) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f, (c & 1) ? 0.5f : -0.5f);
        points[i] = centre + corner * size;
    }
    box->SetPositions(points);
    box->startWidth = box->endWidth = lineWidth;
    box->startColor = box->endColor = color;
}

}  // namespace Voltrik::Editor
