#pragma once
// LevelPreview: the level viewer. When it starts it runs `generator` (fire-and-forget: a failure
// is logged, and "[LevelPreview] Level built: ..." is logged once the tiles stand), and frames the
// generator's grid with `orbitCamera`: the camera circles the grid's centre at the distance at
// which the whole grid fits the view.
//
// With `debugView` on, it draws the generator's grid while a generation runs, as wire boxes made
// of LineRenderers on child objects of its own: at every cell a box of edge 0.8 cells, yellow for
// an undecided cell (shrunk by 1 - candidates / (variants + 3)), green for a decided one, red for
// a hole; blue boxes of edge 0.9 on the cells of the current propagation stack, a cyan one on the
// generator's last visited cell; and a cyan outline of the whole grid. The boxes hide once the
// grid is released (the tiles stand); the outline stays.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/task/Task.h"
#include "Voltrik/Editor/OrbitCamera.h"
#include "Voltrik/Locations/LocationGeneratorWfc.h"

namespace Voltrik::Editor {

class LevelPreview : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Editor.LevelPreview";

    engine::Ref<Locations::LocationGeneratorWfc> generator;
    engine::Ref<OrbitCamera> orbitCamera;
    bool debugView = true;
    // Width of the debug lines, in world units.
    float lineWidth = 0.06f;
    // The camera distance over the distance at which the grid just fits.
    float fitMargin = 1.0f;

    void Reflect(engine::FieldVisitor& visitor) override;

    // Points `orbitCamera` at the grid's centre from the distance that fits the grid's bounding
    // sphere into the camera's narrower field of view, times fitMargin.
    void FrameLevel();
    // Debug boxes currently shown (cells, stack, last cell), not counting the outline.
    int ShownBoxCount() const { return shown_; }

    static constexpr engine::Color Undecided{1.0f, 1.0f, 0.0f, 0.5f};
    static constexpr engine::Color Decided{0.0f, 1.0f, 0.0f, 0.5f};
    static constexpr engine::Color Hole{1.0f, 0.0f, 0.0f, 0.5f};
    static constexpr engine::Color OnStack{0.0f, 0.0f, 1.0f, 0.5f};
    static constexpr engine::Color LastCell{0.0f, 1.0f, 1.0f, 0.5f};
    static constexpr engine::Color Outline{0.0f, 1.0f, 1.0f, 1.0f};

protected:
    void Start() override;
    void Update() override;

private:
    static engine::Task<void> Run(engine::Ref<LevelPreview> self, engine::Ref<Locations::LocationGeneratorWfc> generator);
    void DrawGrid();
    void HideBoxes(int from);
    // The pooled box `index`, made on first use.
    engine::LineRenderer* Box(int index);
    void PlaceBox(engine::LineRenderer* box, glm::vec3 centre, glm::vec3 size, engine::Color color) const;

    std::vector<engine::Ref<engine::LineRenderer>> boxes_;
    engine::Ref<engine::LineRenderer> outline_;
    int shown_ = 0;
};

}  // namespace Voltrik::Editor
