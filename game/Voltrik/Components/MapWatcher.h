#pragma once
// MapWatcher: keeps the map camera over the hero. Every frame, while its watcher exists, is active
// and enabled and has a target, the map camera moves to the target's x and z at its own height;
// otherwise it stays where it is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "Voltrik/Components/Watcher.h"

namespace Voltrik::Components {

class MapWatcher : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Components.MapWatcher";

    engine::Ref<Watcher> watcher;

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;
};

}  // namespace Voltrik::Components
