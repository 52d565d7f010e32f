/*
 * Resolves the caption's weak reference anew in each call, so a caption destroyed since the last
 * one is skipped like one never set; SwitchText toggles its whole object.
 */
#include "Voltrik/Screens/LoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::Screens {

void LoadingScreen::Reflect(engine::FieldVisitor& v) {
    UIScreen::Reflect(v);
    v.Field("loadingText", loadingText);
    v.Field("progressBar", progressBar);
}

void LoadingScreen::SwitchText(bool state) {
    if (engine::Text* text = loadingText.Get()) text->gameObject()->SetActive(state);
}

void LoadingScreen::SetText(const std::string& text) {
    if (engine::Text* label = loadingText.Get()) label->SetText(text);
}

}  // namespace Voltrik::Screens
