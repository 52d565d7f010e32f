/*
 * Keeps a pool of touch markers indexed by finger id and moves or hides them from this frame's
 * touches. OnReady resolves the configuration and the debug screen, and Switch caches the setting
 * in show_, so Update need not look up the key each frame. Update grows the pool on demand, and
 * Place turns a touch position into an anchored position.
 */
#include "Voltrik/Screens/DebugScreen/TouchShower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/platform/Input.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Managers/MainManager.h"
#include "Voltrik/Managers/UIManager.h"
#include "Voltrik/Screens/DebugScreen/DebugScreen.h"

namespace Voltrik::UI {

void TouchShower::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("touchPrefab", touchPrefab);
    v.Field("debugScreen", debugScreen);
}

void TouchShower::OnEnable() {
    if (Managers::MainManager::IsReady()) {
        OnReady();
    } else {
        Managers::MainManager::OnReady.Subscribe(this, &TouchShower::OnReady);
    }
}

void TouchShower::OnDisable() {
    Managers::MainManager::OnReady.Unsubscribe(this, &TouchShower::OnReady);
    if (Managers::LocalConfig* config = subscribed_.Get())
        config->OnLocalValueChanged.Unsubscribe(this, &TouchShower::OnLocalValueChanged);
    subscribed_ = nullptr;
}

void TouchShower::OnReady() {
    Managers::MainManager::OnReady.Unsubscribe(this, &TouchShower::OnReady);
    // A reference that is already set is kept, so enabling again does not repeat the lookup.
    if (!localConfig) localConfig = Managers::MainManager::GetManager<Managers::LocalConfig>();
    if (!debugScreen) {
        if (Managers::UIManager* ui = Managers::MainManager::GetManager<Managers::UIManager>())
            debugScreen = ui->GetScreen<Screens::DebugScreen>();
    }
    // Null when the screen's transform is not a RectTransform; Place then takes size and pivot as
    // zero.
    rt = debugScreen ? dynamic_cast<engine::RectTransform*>(debugScreen->transform()) : nullptr;
    // Reads the current value once, since the event reports only later changes.
    Switch();
    subscribed_ = localConfig;
    if (Managers::LocalConfig* config = subscribed_.Get())
        config->OnLocalValueChanged.Subscribe(this, &TouchShower::OnLocalValueChanged);
}

void TouchShower::OnLocalValueChanged(const std::string& key) {
    if (key == Key) Switch();
}

void TouchShower::Switch() {
    const Managers::LocalConfig* config = localConfig.Get();
    show_ = config && config->Get<bool>(Key);
    if (show_) return;
    for (const engine::Ref<engine::RectTransform>& marker : touchInstances_)
        if (engine::RectTransform* m = marker.Get()) m->gameObject()->SetActive(false);
}

void TouchShower::Place(engine::RectTransform& marker, glm::vec2 position) const {
    const engine::RectTransform* screen = rt.Get();
    const engine::CanvasScaler* scaler = debugScreen ? debugScreen->Scaler() : nullptr;
    // A missing scaler or a factor of 0 or less falls back to 1, which avoids dividing by zero.
    const float s = scaler && scaler->scaleFactor > 0.0f ? scaler->scaleFactor : 1.0f;
    const glm::vec2 size = screen ? screen->Size() : glm::vec2(0.0f);
    const glm::vec2 pivot = screen ? screen->pivot : glm::vec2(0.0f);
    // Dividing by the scale gives canvas units, and subtracting size * pivot moves the origin to
    // the pivot. With scale 2, size 800 x 600 and pivot (0.5, 0.5), a touch at (1000, 300) becomes
    // (500, 150) - (400, 300) = (100, -150).
    marker.anchoredPosition = position / s - size * pivot;
}

void TouchShower::Update() {
    if (!Managers::MainManager::IsReady() || !show_ || engine::Input::touchCount() == 0) return;
    engine::Transform* parent = debugScreen ? debugScreen->transform() : nullptr;
    if (!parent || !touchPrefab) return;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        // A negative id cast to size_t would be huge, and the loop below would go on creating
        // markers.
        if (touch.fingerId < 0) continue;
        const auto index = static_cast<std::size_t>(touch.fingerId);
        // Fills every gap up to the index: id 2 on an empty list makes markers 0, 1 and 2.
        while (index >= touchInstances_.size()) {
            engine::RectTransform* made = engine::Instantiate(touchPrefab, parent);
            // Shown by the phases below only: a touch first seen standing still shows nothing.
            if (made) made->gameObject()->SetActive(false);
            // Stored even when null, so the list still grows, the loop ends and positions keep
            // matching finger ids.
            touchInstances_.emplace_back(made);
        }
        engine::RectTransform* marker = touchInstances_[index].Get();
        if (!marker) continue;
        switch (touch.phase) {
            case engine::TouchPhase::Began:
            // Moved activates the marker as well, so a finger already down when the setting is
            // switched on appears at its next movement.
            case engine::TouchPhase::Moved:
                marker->gameObject()->SetActive(true);
                Place(*marker, touch.position);
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                marker->gameObject()->SetActive(false);
                break;
            case engine::TouchPhase::Stationary:
                break;
        }
    }
}

}  // namespace Voltrik::UI
