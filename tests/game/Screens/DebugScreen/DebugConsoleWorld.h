/*
 * Lets a test log records, move time on and read back what the console shows. The constructor
 * starts the world, takes the screen and managers from it, builds the parts below the screen's
 * object and finally assigns them to the screen's fields. Show() must come after that wiring, and
 * a test that wants a part changed or removed does it between construction and Show(). From then
 * on Frame and Seconds drive the world, and the reading methods look directly at the objects.
 */
#pragma once
// A game world whose debug screen has the console's parts built in code: the window, the status
// label, the switch button, the log list (with the shipped entry template) and the notification
// panel. The start-up has run (the console is hidden, as the defaults say); Show() brings the
// screen up, which runs its set-up the first time.
#include <string>
#include <vector>

#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"
#include "game/GameWorld.h"
#include "Voltrik/Screens/DebugScreen/DebugNotification.h"
#include "Voltrik/Screens/DebugScreen/DebugScreen.h"
#include "Voltrik/Screens/DebugScreen/LogMessage.h"
#include "Voltrik/Screens/DebugScreen/Logs.h"

namespace VoltrikTest {

class DebugConsoleWorld {
public:
    // Begin and Build come first because the managers and the screen fetched next exist only after
    // them.
    DebugConsoleWorld() {
        world.Begin();
        world.Build();
        ui = world.uiManager;
        screen = ui->GetScreen<Voltrik::Screens::DebugScreen>();
        debug = world.mainObject->GetComponent<Voltrik::Managers::DebugManager>();
        config = world.mainObject->GetComponent<Voltrik::Managers::LocalConfig>();
        engine::GameObject* go = screen->gameObject();

        window = engine_test::MakeRect(go, "Window");
        window->SetActive(false);
        statusText = engine_test::MakeRect(go, "Status")->AddComponent<engine::Text>();
        switchButton = engine_test::MakeRect(go, "Dock")->AddComponent<engine::Button>();

        engine::GameObject* list = engine_test::MakeRect(go, "Log", {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
        logs = list->AddComponent<Voltrik::UI::Logs>();
        // Anchored along the top edge with its pivot there, the column spans the list's width and
        // grows downwards as entries are added.
        rows = engine_test::MakeRect(list, "Rows", {{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}});
        auto* column = rows->AddComponent<engine::VerticalLayoutGroup>();
        // Entries keep their own heights instead of sharing out spare room, and the fitter below
        // makes the column as high as they need together.
        column->childForceExpandHeight = false;
        rows->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
        logs->content = engine_test::Rect(rows);
        logs->logPrefab = engine::Prefab<Voltrik::UI::LogMessage>(engine::ContentLoader::LoadPrefab("Debug/LogMessage"));

        engine::GameObject* holder = engine_test::MakeRect(go, "Notification");
        notification = holder->AddComponent<Voltrik::UI::DebugNotification>();
        // The panel is a child of the notification's object, so hiding it leaves the component
        // itself active and able to time its wait.
        panel = engine_test::MakeRect(holder, "Panel");
        panel->SetActive(false);
        noticeText = engine_test::MakeRect(panel, "Text")->AddComponent<engine::Text>();
        notification->panel = panel;
        notification->text = noticeText;

        screen->window = window;
        screen->logs = logs;
        screen->notification = notification;
        screen->switchButton = switchButton;
        screen->statusText = statusText;
    }

    void Show() { screen->Switch(true); }
    void Frame(int n = 1) { world.Frame(n); }
    // Frames of 1/60 s until `seconds` of frame time have passed.
    void Seconds(double seconds) { Frame(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Collects the entries in child order, oldest first, passing over children without a
    // LogMessage. The list is built anew on each call and does not own what it points to.
    std::vector<Voltrik::UI::LogMessage*> Entries() const {
        std::vector<Voltrik::UI::LogMessage*> out;
        for (std::size_t i = 0; i < rows->ChildCount(); ++i)
            if (auto* entry = rows->GetChild(i)->GetComponent<Voltrik::UI::LogMessage>()) out.push_back(entry);
        return out;
    }
    std::vector<std::string> EntryTexts() const {
        std::vector<std::string> out;
        for (Voltrik::UI::LogMessage* entry : Entries()) out.push_back(entry->text->text());
        return out;
    }
    bool NoticeShown() const { return panel->activeSelf(); }

    // The pointers below lead to objects of this world and are of no use once it is gone.
    GameWorld world;
    Voltrik::Managers::UIManager* ui = nullptr;
    Voltrik::Managers::DebugManager* debug = nullptr;
    Voltrik::Managers::LocalConfig* config = nullptr;
    Voltrik::Screens::DebugScreen* screen = nullptr;
    engine::GameObject* window = nullptr;
    engine::Text* statusText = nullptr;
    engine::Button* switchButton = nullptr;
    Voltrik::UI::Logs* logs = nullptr;
    engine::GameObject* rows = nullptr;
    Voltrik::UI::DebugNotification* notification = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Text* noticeText = nullptr;
};

}  // namespace VoltrikTest
