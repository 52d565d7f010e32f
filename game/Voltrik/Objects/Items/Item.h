#pragma once
// Item: everything a unit can use (guns, turrets, the carried spawner). Each item decides for
// itself whether it can act when used.
#include "engine/core/Component.h"

namespace Voltrik {

class Item : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Item";

    virtual void Use() = 0;
};

}  // namespace Voltrik
