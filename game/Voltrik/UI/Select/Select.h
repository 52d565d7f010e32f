#pragma once
// Select: a drop-down. Its button shows the active entry's text in `label`; clicking the button
// opens the list (one row from `itemPrefab` per entry, under `itemsContainer`, with `dropdown`
// shown) or closes it (rows destroyed, `dropdown` hidden); clicking a row makes its entry active,
// and closes the list when `closeOnSelect` is set.
//
// Enabling wires the button and runs Init(): the plain control activates its first entry when
// none is active yet. Disabling unwires the button and closes an open list, so that no stale
// rows remain under `itemsContainer` when the control comes back.
#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Voltrik::UI {

class DropdownItem;

class Select : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.Select";

    // One entry: what its row and the label show, its key, and a payload for subclasses.
    struct Item {
        std::string text;
        std::string value;
        std::map<std::string, std::any> data;

        void Reflect(engine::FieldVisitor& visitor);
    };

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Transform> dropdown;
    engine::Ref<engine::Transform> itemsContainer;
    engine::Prefab<DropdownItem> itemPrefab;
    bool closeOnSelect = false;

    // The active entry's value; empty while none is active.
    const std::string& Value() const { return value_; }
    // The active entry; null while none is active.
    const Item* ActiveItem() const { return activeItem_ ? &*activeItem_ : nullptr; }
    bool IsOpened() const { return isOpened_; }
    const std::vector<Item>& Items() const { return items; }
    // The rows of the open list, in entry order.
    std::vector<DropdownItem*> Rows() const;

    // Prepares the entries and chooses the active one; runs at every enabling.
    virtual void Init();
    // Makes `item` the active entry.
    virtual void SetActive(const Item& item);
    void Switch();
    // Opens (true) or closes (false) the list; nothing when it already is so.
    void Switch(bool state);

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    void ClearActive();
    void SetLabel(const std::string& text);

    std::vector<Item> items;

private:
    std::string value_;
    std::optional<Item> activeItem_;
    bool isOpened_ = false;
    std::vector<engine::Ref<DropdownItem>> instances_;
    // The button whose clicks are wired, even if `button` changed since.
    engine::Ref<engine::Button> wired_;
};

}  // namespace Voltrik::UI
