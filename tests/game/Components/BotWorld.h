#pragma once
// Fighters for the bot and spawner tests: units whose box collider lies on their own layer and
// links back to them, standing still (no body) unless asked, with a bot of any kind on top.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/Objects/UnitWorld.h"
#include "Voltrik/Components/Bot.h"
#include "Voltrik/Components/ObjectLink.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace VoltrikTest {

class BotWorld : public UnitWorld {
protected:
    static constexpr int UnitLayer = 9;
    static constexpr int UnitMask = 1 << UnitLayer;

    // A unit of `fraction` at `position` with a unit box collider on UnitLayer linked to it. Without
    // a body it is static: nothing the bots do moves it, so distances stay as placed.
    template <class U = Voltrik::Unit>
    static U* MakeFighter(const glm::vec3& position, const std::string& name, const std::string& fraction,
                          bool withBody = false) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->layer = UnitLayer;
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<engine::BoxCollider>();
        U* unit = go->template AddComponent<U>();
        unit->fraction = fraction;
        unit->colliders.push_back(engine::Ref<engine::Collider>(box));
        if (withBody) {
            auto* body = go->AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            unit->rigidBody = body;
        }
        go->AddComponent<Voltrik::Components::ObjectLink>()->target = unit;
        return unit;
    }

    // A bot of class B on `unit`'s object, scanning UnitLayer.
    template <class B>
    static B* AddBot(Voltrik::Unit& unit) {
        B* bot = unit.gameObject()->template AddComponent<B>();
        bot->SetLayerMask(UnitMask);
        return bot;
    }

    // A socket of `unit` on a child at `offset`, in the primary or secondary list, holding a
    // counting item named `name`.
    static Voltrik::Components::ItemSocket* AddListedSocket(Voltrik::Unit& unit, const std::string& name, bool primary,
                                                            bool rotatable, const glm::vec3& offset = {0, 1, 0}) {
        Voltrik::Components::ItemSocket* socket = AddSocket(unit, name);
        socket->rotatable = rotatable;
        socket->transform()->SetLocalPosition(offset);
        (primary ? unit.primarySockets : unit.secondarySockets).push_back(engine::Ref<Voltrik::Components::ItemSocket>(socket));
        return socket;
    }
};

}  // namespace VoltrikTest
