#pragma once
// ProgressBar: a horizontal fill. The `bar` rectangle's width is `progress` times the
// `container`'s width; `bar` is expected to have both horizontal anchors together (typically at
// the left edge), so that its size delta is its width. Draw both with Images.
//
// `Progress` sets the fraction at once (not clamped; a running animation is not stopped).
// `Animate` moves it linearly over scaled time, one step per frame at the task phase, starting in
// the first task phase after the call: the first step shows the start value, the target is written
// exactly in the frame in which the accumulated time passes the duration (a duration of 0 reaches
// it in the first step). A new animation takes over from a running one, from wherever that had
// got to; an animation whose token is cancelled stops where it is and completes without error.
// With the time scale at 0 an animation stands still.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/CancellationTokenSource.h"
#include "engine/task/Task.h"
#include "engine/ui/RectTransform.h"

namespace Voltrik::UI {

class ProgressBar : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.ProgressBar";

    float Progress() const { return progress_; }
    void SetProgress(float value);

    // Applies the fraction to the bar's width; nothing without a bar or a container.
    void Refresh();

    engine::Task<> Animate(float val, float duration, engine::CancellationToken ct);
    // Over `animationDuration`.
    engine::Task<> Animate(float val, engine::CancellationToken ct);

    engine::Ref<engine::RectTransform> container;
    engine::Ref<engine::RectTransform> bar;
    float animationDuration = 0.25f;

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Ends the running animation and arms a fresh source for the next one.
    void ResetAnimation();

    float progress_ = 0.0f;
    engine::CancellationTokenSource cts_;
    glm::vec2 lastSize_{-1.0f};
};

}  // namespace Voltrik::UI
