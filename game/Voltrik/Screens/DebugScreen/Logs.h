#pragma once
// Logs: the debug console's log list. Add appends one entry, made from `logPrefab`, as the last
// child of `content` (the scroll view's content, laid out as a column), and fills it; there is no
// limit on the number of entries. The `toBottom` button scrolls the view to its end; its listener
// is added when enabled and removed when disabled.
//
// Add works while the list is hidden too (entries made then wake when it is shown). Without a
// template or a content rectangle it throws InvalidOperation naming the missing field.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "Voltrik/Managers/DebugManager.h"
#include "Voltrik/Screens/DebugScreen/LogMessage.h"

namespace Voltrik::UI {

class Logs : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.Logs";

    // ---- authored ----
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::Button> toBottom;
    engine::Prefab<LogMessage> logPrefab;

    // The new entry.
    LogMessage* Add(const Managers::DebugManager::Log& log);

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ToBottom();

    engine::Ref<engine::Button> wired_;
};

}  // namespace Voltrik::UI
