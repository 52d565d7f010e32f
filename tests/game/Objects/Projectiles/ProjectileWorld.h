#pragma once
// UnitWorld with weapons: projectile templates (a sphere body listing its collider), the live
// projectiles of the active scene, and a gun mounted on a unit.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/SphereCollider.h"
#include "game/Objects/UnitWorld.h"
#include "Voltrik/Objects/Items/Guns/Gun.h"
#include "Voltrik/Objects/Projectiles/Projectile.h"

namespace VoltrikTest {

class ProjectileWorld : public UnitWorld {
protected:
    struct TemplateSettings {
        std::string name = "Bullet";
        float radius = 0.1f;
        float mass = 1.0f;
        bool gravity = false;
        float lifeTime = 1.0f;
        float damage = 1.0f;
        // Continuous collision detection: motion threshold and swept sphere radius (0: off).
        float ccdThreshold = 0.0f;
        float ccdRadius = 0.0f;
    };

    // A detached template of `name` with a sphere body and a P component that lists both.
    template <class P = Voltrik::Projectile>
    static engine::Prefab<P> ProjectileTemplate(const TemplateSettings& settings, P** component = nullptr) {
        auto asset = std::make_shared<engine::PrefabAsset>();
        asset->path = settings.name;
        asset->root = engine::GameObject::CreateDetached(settings.name);
        engine::GameObject* go = asset->root.get();
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(settings.radius);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetMass(settings.mass);
        body->SetUseGravity(settings.gravity);
        body->SetCcdMotionThreshold(settings.ccdThreshold);
        body->SetCcdSweptSphereRadius(settings.ccdRadius);
        auto* p = go->AddComponent<P>();
        p->rigidBody = body;
        p->colliders.push_back(engine::Ref<engine::Collider>(sphere));
        p->lifeTime = settings.lifeTime;
        p->damage = settings.damage;
        if (component) *component = p;
        return engine::Prefab<P>(asset);
    }

    static constexpr int VictimLayer = 9;

    // A unit on VictimLayer of `fraction` whose box collider links to it.
    static Voltrik::Unit* LinkedUnit(const glm::vec3& position, const std::string& fraction,
                                     const std::string& name = "Unit") {
        Voltrik::Unit* unit = MakeUnit(position, name);
        unit->fraction = fraction;
        unit->gameObject()->layer = VictimLayer;
        unit->gameObject()->AddComponent<Voltrik::Components::ObjectLink>()->target = unit;
        return unit;
    }

    // A second box collider on a child of `unit`, offset by `offset`, linked to the unit.
    static engine::BoxCollider* AddLinkedCollider(Voltrik::Unit& unit, const glm::vec3& offset) {
        engine::GameObject* go = engine::GameObject::Create(unit.gameObject()->GetName() + "Part");
        go->layer = unit.gameObject()->layer;
        go->transform()->SetParent(unit.transform(), false);
        go->transform()->SetLocalPosition(offset);
        auto* box = go->AddComponent<engine::BoxCollider>();
        go->AddComponent<Voltrik::Components::ObjectLink>()->target = &unit;
        unit.colliders.push_back(engine::Ref<engine::Collider>(box));
        return box;
    }

    // A projectile instantiated from `prefab` at `position` facing along `forward`, with `owner`
    // and `impulse`, as an item makes one.
    template <class P>
    static P* Launch(const engine::Prefab<P>& prefab, const glm::vec3& position, const glm::vec3& forward,
                     Voltrik::Unit* owner, float impulse) {
        P* p = engine::Instantiate(prefab, position, engine::Quaternion::LookRotation(forward));
        p->Init(owner, impulse);
        return p;
    }

    // The live projectiles at the root of the active scene, in scene order.
    template <class P = Voltrik::Projectile>
    static std::vector<P*> Live() {
        std::vector<P*> out;
        for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (P* p = go->GetComponent<P>(); p && !p->IsDead()) out.push_back(p);
        return out;
    }

    // A gun on a child "Gun" of `unit`, its muzzle the child itself, offset by `muzzle` and
    // facing along the unit's forward axis.
    static Voltrik::Gun* MountGun(Voltrik::Unit& unit, const engine::Prefab<Voltrik::Projectile>& prefab,
                                  const glm::vec3& muzzle = {0.0f, 0.0f, 0.0f}) {
        engine::GameObject* go = engine::GameObject::Create("Gun");
        go->transform()->SetParent(unit.transform(), false);
        go->transform()->SetLocalPosition(muzzle);
        auto* gun = go->AddComponent<Voltrik::Gun>();
        gun->owner = &unit;
        gun->projectilePrefab = prefab;
        gun->SetSocket(go->transform());
        return gun;
    }
};

}  // namespace VoltrikTest
