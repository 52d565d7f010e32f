#pragma once
// A small physics world for units: builders for a ground on its own layer, units with a body and
// a box collider, explosion templates, items that count their uses, and a unit's look in renderers.
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "Voltrik/Components/ItemSocket.h"
#include "Voltrik/Components/ObjectLink.h"
#include "Voltrik/Objects/Items/Item.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace VoltrikTest {

// Counts its uses and records them, with its name, into the shared call log.
class CountingItem : public Voltrik::Item {
public:
    static constexpr const char* ClassName = "VoltrikTest.CountingItem";
    void Use() override {
        ++uses;
        engine_test::CallLog().push_back(gameObject()->GetName() + ".Use");
    }
    int uses = 0;
};

class UnitWorld : public engine_test::PhysicsTest {
protected:
    static constexpr int GroundLayer = 8;

    // A static ground slab on its own layer with its top at y = `top`.
    static engine::BoxCollider* LayerGround(float top = 0.0f) {
        engine::BoxCollider* box = Ground(top);
        box->gameObject()->layer = GroundLayer;
        return box;
    }

    // A unit with a unit box collider and a body of `mass` kg, without gravity unless asked.
    static Voltrik::Unit* MakeUnit(const glm::vec3& position, const std::string& name = "Unit", float mass = 1.0f,
                                   bool gravity = false) {
        engine::Rigidbody* body = Body(position, name);
        body->SetMass(mass);
        body->SetUseGravity(gravity);
        auto* unit = body->gameObject()->AddComponent<Voltrik::Unit>();
        unit->rigidBody = body;
        unit->colliders.push_back(engine::Ref<engine::Collider>(body->gameObject()->GetComponent<engine::BoxCollider>()));
        return unit;
    }

    // A renderer on a child of `obj`, listed among its renderers, with base and emission set to `authored`.
    static engine::MeshRenderer* AddRenderer(Obj& obj, const engine::Color& authored) {
        engine::GameObject* go = engine::GameObject::Create("Look");
        go->transform()->SetParent(obj.transform(), false);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->material()->SetColor(Obj::BaseColor(), authored);
        renderer->material()->SetColor(Obj::EmissionColor(), authored);
        obj.renderers.push_back(engine::Ref<engine::Renderer>(renderer));
        return renderer;
    }

    // A template of one particle system named "Explosion".
    static engine::Prefab<engine::ParticleSystem> ExplosionTemplate() {
        auto asset = std::make_shared<engine::PrefabAsset>();
        asset->path = "Explosion";
        asset->root = engine::GameObject::CreateDetached("Explosion");
        asset->root->AddComponent<engine::ParticleSystem>();
        return engine::Prefab<engine::ParticleSystem>(asset);
    }

    // A socket on a child of `unit` holding a counting item named `name` (none when empty).
    static Voltrik::Components::ItemSocket* AddSocket(Voltrik::Unit& unit, const std::string& name, bool empty = false) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(unit.transform(), false);
        auto* socket = go->AddComponent<Voltrik::Components::ItemSocket>();
        if (!empty) socket->item = go->AddComponent<CountingItem>();
        return socket;
    }
};

}  // namespace VoltrikTest
