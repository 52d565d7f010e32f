/*
 * Connects the in-game overlay to the game state while it is enabled. OnEnable lifts the pause,
 * applies the touch setting and then adds its listeners; OnDisable removes them again. Update
 * polls the hero each frame instead of listening for damage, and Back leads to the pause screen.
 */
#include "Voltrik/Screens/GameScreen/GameScreen.h"

#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Managers/GameManager.h"
#include "Voltrik/Managers/MainManager.h"
#include "Voltrik/Managers/UIManager.h"
#include "Voltrik/Screens/LoadingScreen.h"
#include "Voltrik/Screens/PauseScreen/PauseScreen.h"
#include "Voltrik/Screens/ScreenWiring.h"

namespace Voltrik::Screens {

void GameScreen::Reflect(engine::FieldVisitor& v) {
    UIScreen::Reflect(v);
    v.Field("pauseButton", pauseButton);
    v.Field("touchControl", touchControl);
    v.Field("hpBar", hpBar);
}

Unit* GameScreen::Hero() const {
    Managers::GameManager* game = Managers::MainManager::GetManager<Managers::GameManager>();
    return game ? game->Hero() : nullptr;
}

void GameScreen::OnEnable() {
    UIScreen::OnEnable();
    Managers::MainManager::SetPause(false);
    localConfig = Managers::MainManager::GetManager<Managers::LocalConfig>();
    // Applied before the listeners are added, so if the key is missing the exception leaves
    // neither of them behind.
    Refresh();
    if (Managers::LocalConfig* config = localConfig.Get())
        config->OnLocalValueChanged.Subscribe(this, &GameScreen::OnLocalValueChanged);
    buttons_.Add(pauseButton, [this] { Back(); });
}

void GameScreen::OnDisable() {
    buttons_.Clear();
    // localConfig still holds the configuration that OnEnable subscribed to, so the listener is
    // removed from the same object.
    if (Managers::LocalConfig* config = localConfig.Get())
        config->OnLocalValueChanged.Unsubscribe(this, &GameScreen::OnLocalValueChanged);
    UIScreen::OnDisable();
}

void GameScreen::OnLocalValueChanged(const std::string& name) { Refresh(name); }

void GameScreen::Refresh(const std::optional<std::string>& name) {
    // An absent name passes this test, which lets OnEnable force a read.
    if (name && *name != "touch_control") return;
    Managers::LocalConfig* config = localConfig.Get();
    if (!config) return;
    const bool touch = config->Get<bool>("touch_control");
    ShowObject(touchControl.Get(), touch);
}

void GameScreen::Update() {
    Unit* hero = Hero();
    if (!hero) return;
    // Stored before the bar is checked, so the getters stay current without one.
    hpMaxValue_ = hero->baseHp;
    hpValue_ = hero->hp;
    if (UI::Bar* bar = hpBar.Get()) {
        // Set first, so SetValue runs with this frame's maximum in place.
        bar->maxValue = hpMaxValue_;
        bar->SetValue(hpValue_);
    }
}

void GameScreen::Back() {
    // Behind the loading overlay a level change is under way, and it opens this screen again
    // when it ends: a pause screen opened now would be left buried in the history beneath it.
    if (uim && uim->overlay && uim->overlay->gameObject()->activeSelf()) return;
    // This pause is lifted by OnEnable when the screen is next enabled.
    Managers::MainManager::SetPause(true);
    FindScreen<PauseScreen>()->Open();
}

}  // namespace Voltrik::Screens
