#pragma once
// DropdownItem: one row of an open Select. Init binds it to its control and entry, shows the
// entry's text and wires its button; a click makes the entry the control's active one. The button
// is wired exactly while the row is bound and enabled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "Voltrik/UI/Select/Select.h"

namespace Voltrik::UI {

class DropdownItem : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.DropdownItem";

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;

    engine::Text* Label() const { return label.Get(); }
    const Select::Item& Data() const { return data_; }

    void Init(Select* parent, const Select::Item& data);

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    void Wire(bool on);

    engine::Ref<Select> parent_;
    Select::Item data_;
    bool wired_ = false;
};

}  // namespace Voltrik::UI
