#pragma once
// GalleryDemo: keeps the gallery's widgets moving so that designers see them live. The progress
// bar fills and empties over `progressSeconds` each way (through its own animation, on scaled
// time); the value bar drains from its maximum to 0 and refills over `barSeconds`, in whole
// points; the drop-down is opened and `switchAtStart` switched once it starts; each toggle's readout label shows "on" or
// "off", each stick's label its value, and `screenLabel` the screen's size and the canvas scale. Disable it for a gallery that
// stands still.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/task/CancellationTokenSource.h"
#include "engine/task/Task.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "Voltrik/UI/Bar.h"
#include "Voltrik/UI/ProgressBar.h"
#include "Voltrik/UI/Select/Select.h"
#include "Voltrik/UI/Toggle/Toggle.h"
#include "Voltrik/UI/TouchAxis/TouchAxis.h"

namespace Voltrik::UI {

class GalleryDemo : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.GalleryDemo";

    engine::Ref<ProgressBar> progressBar;
    float progressSeconds = 1.5f;
    engine::Ref<Bar> bar;
    float barSeconds = 8.0f;
    engine::Ref<Select> select;
    std::vector<engine::Ref<Toggle>> toggles;
    // Switched once when the demo starts, so that both states show side by side.
    std::vector<engine::Ref<Toggle>> switchAtStart;
    // One per toggle, in the same order.
    std::vector<engine::Ref<engine::Text>> toggleLabels;
    std::vector<engine::Ref<TouchAxis>> sticks;
    // One per stick, in the same order: its value.
    std::vector<engine::Ref<engine::Text>> stickLabels;
    engine::Ref<engine::Text> screenLabel;
    engine::Ref<engine::CanvasScaler> scaler;

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Readouts();

    engine::CancellationTokenSource cts_;
    engine::Task<> fill_;
    float fillTarget_ = 0.0f;
    float time_ = 0.0f;
};

}  // namespace Voltrik::UI
