#pragma once
// Tab: one entry of a tab group. Clicking its header `button` activates it: the group's tabs are
// all deactivated and this one becomes the group's active tab, then `content` is shown and the
// header stops being interactable (the active tab's header cannot be clicked). Deactivating hides
// `content` and makes the header interactable again. A tab without a `parent` group only shows
// its own content.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Voltrik::UI::Tabs {

class Tabs;

class Tab : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.Tabs.Tab";

    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> content;
    engine::Ref<Tabs> parent;

    virtual void Activate();
    void Deactivate();

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool shown);

    // The header whose clicks are wired, even if `button` changed since.
    engine::Ref<engine::Button> wired_;
};

}  // namespace Voltrik::UI::Tabs
