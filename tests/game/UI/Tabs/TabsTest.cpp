// The tab group: which content is shown and which header can be clicked after enabling, clicks,
// hiding and showing the group; the active index of tabs outside the group; a bad index.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestSupport.h"
#include "Voltrik/UI/Tabs/Tab.h"
#include "Voltrik/UI/Tabs/Tabs.h"

namespace {

using Voltrik::UI::Tabs::Tab;
using Voltrik::UI::Tabs::Tabs;

class TabsTest : public engine_test::UiTest {
protected:
    // A group of `count` tabs (header button and content panel each), active index `active`.
    void MakeGroup(int count, int active) {
        engine::GameObject* canvas = MakeCanvas();
        group = MakeRect(canvas, "Tabs");
        group->SetActive(false);
        for (int i = 0; i < count; ++i) {
            engine::GameObject* header = MakeRect(group, "Header" + std::to_string(i));
            header->AddComponent<engine::Image>();
            engine::GameObject* panel = MakeRect(group, "Content" + std::to_string(i));
            auto* tab = header->AddComponent<Tab>();
            tab->button = header->AddComponent<engine::Button>();
            tab->content = panel;
            tabs.push_back(tab);
        }
        tabsComponent = group->AddComponent<Tabs>();
        struct Access : Tabs {
            static void Set(Tabs* t, const std::vector<Tab*>& list) {
                for (Tab* tab : list) (t->*(&Access::tabs)).emplace_back(tab);
            }
        };
        Access::Set(tabsComponent, tabs);
        for (Tab* tab : tabs) tab->parent = tabsComponent;
        tabsComponent->activeTab = active;
        group->SetActive(true);
    }

    // For each tab: whether its content is shown, and whether its header can be clicked.
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (Tab* t : tabs) out.push_back(t->content->activeSelf());
        return out;
    }
    std::vector<bool> Clickable() const {
        std::vector<bool> out;
        for (Tab* t : tabs) out.push_back(t->button->interactable());
        return out;
    }

    engine::GameObject* group = nullptr;
    Tabs* tabsComponent = nullptr;
    std::vector<Tab*> tabs;
};

TEST_F(TabsTest, EnablingShowsTheActiveTabAndAClickSwitchesToAnother) {
    MakeGroup(3, 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Clickable(), (std::vector<bool>{true, false, true}));

    tabs[2]->button->Press();
    EXPECT_EQ(tabsComponent->activeTab, 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Clickable(), (std::vector<bool>{true, true, false}));

    tabs[2]->button->Press();  // the active header cannot be clicked
    tabsComponent->Activate(0);
    EXPECT_EQ(tabsComponent->activeTab, 0);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(TabsTest, TheActiveTabIsRememberedWhileTheGroupIsHidden) {
    MakeGroup(3, 0);
    tabs[1]->button->Press();
    group->SetActive(false);
    EXPECT_EQ(tabsComponent->activeTab, 1);
    group->SetActive(true);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    tabs[0]->button->Press();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false})) << "headers are wired once again, not twice";
}

TEST_F(TabsTest, SetActiveWithATabOfAnotherGroupLeavesNoActiveIndex) {
    MakeGroup(2, 0);
    engine::GameObject* loose = MakeRect(MakeCanvas("Other"), "Loose");
    Tab* stranger = loose->AddComponent<Tab>();
    tabsComponent->SetActive(stranger);
    EXPECT_EQ(tabsComponent->activeTab, -1);

    // A tab without a group shows its own content and leaves the others alone.
    stranger->content = MakeRect(loose, "Panel");
    stranger->content->SetActive(false);
    stranger->Activate();
    EXPECT_TRUE(stranger->content->activeSelf());
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
}

TEST_F(TabsTest, AnActiveIndexOutsideTheListFailsTheEnabling) {
    for (int active : {2, -1}) {
        engine_test::LogCapture log;
        tabs.clear();
        MakeGroup(2, active);
        const std::vector<std::string> failures = log.OfType(engine::LogType::Exception);
        ASSERT_EQ(failures.size(), 1u) << active;
        EXPECT_NE(failures[0].find("[Tabs][Voltrik.UI.Tabs.Tabs] tab " + std::to_string(active) +
                                   " is not one of the 2 tabs of the group"),
                  std::string::npos)
            << failures[0];
        EXPECT_EQ(Shown(), (std::vector<bool>{true, true})) << "nothing was activated";
    }
}

}  // namespace
