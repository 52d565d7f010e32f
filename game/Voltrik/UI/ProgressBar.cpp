/*
 * Keeps a bar's width in step with a fraction of its container's width. SetProgress, a changed
 * rectangle and each animation step all end in Refresh, which reads the shared progress_. The
 * cancellation source cts_ belongs to the latest animation: starting another, finishing or
 * destroying the component cancels it, and the coroutine notices at its next check.
 */
#include "Voltrik/UI/ProgressBar.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/reflect/FieldRule.h"
#include "engine/task/Awaiters.h"

namespace Voltrik::UI {

void ProgressBar::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("progress", progress_);
    v.Field("animationDuration", animationDuration, engine::FieldRule::NonNegative());
    v.Field("container", container);
    v.Field("bar", bar);
}

void ProgressBar::SetProgress(float value) {
    progress_ = value;
    Refresh();
}

void ProgressBar::Refresh() {
    engine::RectTransform* b = bar.Get();
    engine::RectTransform* c = container.Get();
    if (!b || !c) return;
    // A container 200 wide at progress 0.5 gives a bar 100 wide; the bar's height is kept.
    b->sizeDelta = {c->Rect().z * progress_, b->sizeDelta.y};
}

void ProgressBar::OnEnable() {
    // Recorded here so that the first Update does not refresh again for the same size.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) lastSize_ = rt->Size();
    Refresh();
}

// Nothing tells a plain component that its rectangle was resized, so it looks once a frame.
void ProgressBar::Update() {
    auto* rt = dynamic_cast<engine::RectTransform*>(transform());
    if (!rt) return;
    const glm::vec2 size = rt->Size();
    if (size == lastSize_) return;
    lastSize_ = size;
    Refresh();
}

void ProgressBar::OnDestroy() { cts_.Cancel(); }

void ProgressBar::ResetAnimation() {
    // Cancel must come before the replacement: the running animation watches the old source and
    // would otherwise carry on beside the new one.
    cts_.Cancel();
    cts_ = engine::CancellationTokenSource();
}

engine::Task<> ProgressBar::Animate(float val, engine::CancellationToken ct) {
    co_await Animate(val, animationDuration, ct);
}

engine::Task<> ProgressBar::Animate(float val, float duration, engine::CancellationToken ct) {
    // Must run before the linking below, so that the token follows the fresh source and not the
    // cancelled one.
    ResetAnimation();
    const float start = progress_;
    float t = 0.0f;
    engine::CancellationTokenSource linked = engine::CancellationTokenSource::CreateLinkedTokenSource(cts_.Token(), ct);
    const engine::CancellationToken token = linked.Token();
    // The component can be destroyed during the wait; this reference is tested after it, before
    // any member is touched.
    const engine::Ref<ProgressBar> self(this);
    // The token is checked rather than handed to the wait: a cancelled animation ends quietly.
    for (;;) {
        if (token.IsCancellationRequested()) co_return;
        co_await engine::NextFrame();
        if (token.IsCancellationRequested() || !self) co_return;
        // A zero duration skips the division and goes straight to the target. From 0.2 to 0.8 over
        // 0.25 s, t = 0.1 gives f = 0.4 and progress 0.44.
        const float f = duration > 0.0f ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
        progress_ = start + f * (val - start);
        Refresh();
        t += engine::Time::deltaTime;
        if (t > duration) {
            // Cancels this animation's own linked token as well, so the check at the top of the
            // loop ends it after the exact target is written.
            ResetAnimation();
            progress_ = val;
            Refresh();
        }
    }
}

}  // namespace Voltrik::UI
