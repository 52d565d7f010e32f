#pragma once
// LogMessage: one entry of the debug console's log list. Init fills it from a record: the text,
// the stack trace (on a label that starts hidden; the entry's button shows and hides it), and the
// text colour by type (red for errors and exceptions, yellow for warnings, the template's colour
// otherwise).
//
// Each frame, once filled, the entry checks whether its rectangle has a corner on screen as the
// main camera sees it. An entry that goes off screen holds its current height through its layout
// element's minimum and switches its visible content (`inner`) off; one that comes back releases
// the minimum and switches the content on. A long log thus costs layout slots, not drawing.
// Without a main camera nothing can be off screen: the entry counts as visible.
//
// The button's listener is added when enabled and removed when disabled. Missing references are
// skipped.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "Voltrik/Managers/DebugManager.h"

namespace Voltrik::UI {

class LogMessage : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.LogMessage";
    // What the stack-trace label says for a record that carries none.
    static constexpr const char* NoStackTrace = "no stack trace captured";
    static constexpr engine::Color ErrorColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color WarningColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    // ---- authored ----
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::RectTransform> inner;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> stackTrace;
    // False until Init ran.
    bool isReady = false;

    void Init(const Managers::DebugManager::Log& log);

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SwitchStackTrace();
    bool IsVisible() const;

    engine::Ref<engine::Button> wired_;
};

}  // namespace Voltrik::UI
