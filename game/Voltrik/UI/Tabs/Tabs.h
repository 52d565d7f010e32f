#pragma once
// Tabs: a group of tabs of which one is active. Enabling activates `tabs[activeTab]`, so the
// active tab is remembered while the group is hidden and comes back with it. An `activeTab`
// outside the list fails the enabling with ArgumentOutOfRange naming the group.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Voltrik::UI::Tabs {

class Tab;

class Tabs : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.Tabs.Tabs";

    // Index into the tabs of the active one; -1 after SetActive with a tab of another group.
    int activeTab = 0;

    // Deactivate() on every tab, in list order.
    void DisableAll();
    // Remembers `tab` as the active one: its index in the list, -1 when it is not in it.
    void SetActive(const Tab* tab);
    // Activates the tab at `index`; ArgumentOutOfRange outside the list.
    void Activate(int index);

    const std::vector<engine::Ref<Tab>>& Entries() const { return tabs; }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;

    // Authored.
    std::vector<engine::Ref<Tab>> tabs;
};

}  // namespace Voltrik::UI::Tabs
