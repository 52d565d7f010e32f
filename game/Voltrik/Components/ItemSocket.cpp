/*
 * Forwards a use to whatever item is mounted and exposes the socket's two fields to reflection.
 */
#include "Voltrik/Components/ItemSocket.h"

#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::Components {

void ItemSocket::Use() {
    if (Item* mounted = item.Get()) mounted->Use();
}

void ItemSocket::Reflect(engine::FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("rotatable", rotatable);
    v.Field("item", item);
}

}  // namespace Voltrik::Components
