/*
 * Keeps a list of tab references and an index that remembers which of them is active. SetActive
 * only records that index, Activate only calls the chosen tab, and DisableAll goes through the
 * whole list. OnEnable joins the two halves by activating whatever index was last recorded.
 */
#include "Voltrik/UI/Tabs/Tabs.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/UI/Tabs/Tab.h"

namespace Voltrik::UI::Tabs {

void Tabs::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("tabs", tabs);
    v.Field("activeTab", activeTab);
}

void Tabs::OnEnable() { Activate(activeTab); }

void Tabs::DisableAll() {
    // A copy: a tab's deactivation may run code that changes the list.
    const std::vector<engine::Ref<Tab>> all = tabs;
    for (const engine::Ref<Tab>& tab : all)
        if (Tab* t = tab.Get()) t->Deactivate();
}

// Without a match the index stays -1, and the next OnEnable then throws from Activate.
void Tabs::SetActive(const Tab* tab) {
    activeTab = -1;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i].Get() == tab) {
            activeTab = static_cast<int>(i);
            return;
        }
    }
}

void Tabs::Activate(int index) {
    // The range tests come first, so an element is read only at a valid index. An entry whose
    // reference is empty is refused like an index outside the list.
    if (index < 0 || static_cast<std::size_t>(index) >= tabs.size() || !tabs[static_cast<std::size_t>(index)])
        throw engine::ArgumentOutOfRange("[" + gameObject()->GetName() + "][" + GetClassName() + "] tab " +
                                         std::to_string(index) + " is not one of the " + std::to_string(tabs.size()) +
                                         " tabs of the group");
    tabs[static_cast<std::size_t>(index)]->Activate();
}

}  // namespace Voltrik::UI::Tabs
