#pragma once
// ItemSocket: the mount point that holds one item. `rotatable` sockets are turned toward the
// cursor by the player's controller.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "Voltrik/Objects/Items/Item.h"

namespace Voltrik::Components {

class ItemSocket : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Components.ItemSocket";

    bool rotatable = false;
    engine::Ref<Item> item;

    // Uses the mounted item; an empty socket does nothing.
    void Use();

    void Reflect(engine::FieldVisitor& visitor) override;
};

}  // namespace Voltrik::Components
