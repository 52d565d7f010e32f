#pragma once
// A drop-down built in code as content would author it: the control's button with a label, a
// hidden list panel with a content rectangle for the rows, and a row template (button and label).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"
#include "Voltrik/UI/Select/DropdownItem.h"
#include "Voltrik/UI/Select/Select.h"

namespace VoltrikTest {

class SelectFixture : public engine_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        rowTemplate = MakeRowTemplate();
    }
    // The template's objects count as live: they must go before the check for survivors.
    void TearDown() override {
        rowTemplate = {};
        UiTest::TearDown();
    }

    // A control of class T under the canvas; it is enabled (and runs Init) when `active`.
    template <class T = Voltrik::UI::Select>
    T* MakeSelect(const std::vector<Voltrik::UI::Select::Item>& entries = {}, bool closeOnSelect = false, bool active = true) {
        engine::GameObject* go = MakeRect(canvas, "Select", {.sizeDelta = {160.0f, 30.0f}});
        go->SetActive(false);
        go->AddComponent<engine::Image>();
        auto* b = go->AddComponent<engine::Button>();
        engine::GameObject* labelObject = MakeRect(go, "Label");
        auto* l = labelObject->AddComponent<engine::Text>();
        engine::GameObject* list = MakeRect(go, "Dropdown", {.sizeDelta = {160.0f, 200.0f}});
        list->SetActive(false);
        container = MakeRect(list, "Content");
        T* select = go->AddComponent<T>();
        select->button = b;
        select->label = l;
        select->dropdown = list->transform();
        select->itemsContainer = container->transform();
        select->itemPrefab = rowTemplate;
        select->closeOnSelect = closeOnSelect;
        SetItems(select, entries);
        go->SetActive(active);
        return select;
    }

    // The entries of a plain control, as content would set them.
    static void SetItems(Voltrik::UI::Select* select, const std::vector<Voltrik::UI::Select::Item>& entries) {
        struct Access : Voltrik::UI::Select {
            static void Set(Voltrik::UI::Select* s, const std::vector<Item>& e) { s->*(&Access::items) = e; }
        };
        Access::Set(select, entries);
    }

    static std::string LabelOf(const Voltrik::UI::Select* select) { return select->label->text(); }

    // The texts of the rows under the list's content rectangle that are not being destroyed.
    std::vector<std::string> RowTexts() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < container->ChildCount(); ++i) {
            engine::GameObject* row = container->GetChild(i);
            if (row->IsDestroyPending()) continue;
            out.push_back(row->GetComponent<Voltrik::UI::DropdownItem>()->Label()->text());
        }
        return out;
    }

    static void ClickRow(Voltrik::UI::Select* select, std::size_t index) { select->Rows().at(index)->button->Press(); }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* container = nullptr;
    engine::Prefab<Voltrik::UI::DropdownItem> rowTemplate;

private:
    static engine::Prefab<Voltrik::UI::DropdownItem> MakeRowTemplate() {
        auto asset = std::make_shared<engine::PrefabAsset>();
        asset->path = "test/Row";
        asset->root = engine::GameObject::CreateDetached("Row", true);
        engine::GameObject* root = asset->root.get();
        root->AddComponent<engine::Image>();
        auto* b = root->AddComponent<engine::Button>();
        auto text = engine::GameObject::CreateDetached("Label", true);
        auto* t = text->AddComponent<engine::Text>();
        root->AttachChild(std::move(text));
        auto* row = root->AddComponent<Voltrik::UI::DropdownItem>();
        row->button = b;
        row->label = t;
        return engine::Prefab<Voltrik::UI::DropdownItem>(asset);
    }
};

inline Voltrik::UI::Select::Item Entry(const std::string& text, const std::string& value) {
    Voltrik::UI::Select::Item item;
    item.text = text;
    item.value = value;
    return item;
}

}  // namespace VoltrikTest
