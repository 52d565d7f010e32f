#pragma once
// ObjectLinks: a named list of object references on a scene object, authored as
//     "links": [ { "name": "muzzle", "link": "muzzleId" }, ... ]
// Names need not be unique; a lookup finds the first entry of a name.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Voltrik::Components {

class ObjectLinks : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Components.ObjectLinks";

    struct Link {
        std::string name;
        engine::Ref<engine::Object> link;

        void Reflect(engine::FieldVisitor& visitor);
    };

    std::vector<Link> links;

    // The first entry named exactly `name` (ordinal comparison): `value` = its link (null when
    // that object is gone) and true. No such entry: `value` = null and false.
    bool TryGetValue(const std::string& name, engine::Object*& value) const;

    void Reflect(engine::FieldVisitor& visitor) override;
};

}  // namespace Voltrik::Components
