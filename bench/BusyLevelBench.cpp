// One headless frame of a busy level: the shipped Level-1 generated with seed 1 (its static
// geometry merged into chunks, as the game does it), 40 units awake on four hover points each,
// driving and turning all the time, fighting in two fractions: 28 carry a gun, 6 a mortar and 6
// a rocket launcher with two tubes. They fire the shipped projectiles: swept bullets, shells that
// explode over an area, rockets that thrust and home, each leaving its shipped hit or explosion
// effect (particles and a sound) where it dies. The level's own units (turrets, spawners, bot
// camps) are there too, asleep as far from a hero. The frame runs through MainLoop::Frame on the null backend at a fixed 1/60 s (about five
// frames in six include a physics step): simulation plus game logic, no drawing.
//
//   weapons:1  the fight as above (120 to 130 projectiles in flight, about 240 live effects)
//   weapons:0  the same units driving and hovering, no item fires
//
// Counters: projectiles in flight and live effects, averaged over the measured frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/app/MainLoop.h"
#include "engine/app/Subsystems.h"
#include "engine/core/Component.h"
#include "engine/core/Content.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/render/ParticleSystem.h"
#include "ShippedLevel.h"
#include "Voltrik/Components/Hover.h"
#include "Voltrik/Components/ItemSocket.h"
#include "Voltrik/Components/ObjectLink.h"
#include "Voltrik/Objects/Items/Guns/Gun.h"
#include "Voltrik/Objects/Items/Guns/Mortar/Mortar.h"
#include "Voltrik/Objects/Items/Guns/RocketLauncher/RocketLauncher.h"
#include "Voltrik/Objects/Items/Guns/RocketLauncher/RocketSocket.h"
#include "Voltrik/Objects/Projectiles/ExplosiveProjectile.h"
#include "Voltrik/Objects/Projectiles/Rocket/Rocket.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace {

using engine::GameObject;

// The layers of the shipped content: the level's chunks, the units' colliders.
constexpr int GroundLayer = 8;
constexpr int UnitLayer = 9;
constexpr int Gunners = 28;
constexpr int Mortars = 6;
constexpr int Launchers = 6;

glm::vec3 levelLowest{0.0f};
glm::vec3 levelHighest{0.0f};

}  // namespace

// Components name themselves; they live outside the anonymous namespace.
namespace busy_bench {

// Steers a unit like a restless bot: a heading that turns a little every frame and back toward
// the level's middle near its edge, the facing along it, the primary items used every frame.
class Pilot : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Bench.Pilot";
    Voltrik::Unit* unit = nullptr;
    float heading = 0.0f;
    float turn = 0.01f;
    bool fire = true;

protected:
    void Update() override {
        heading += turn;
        glm::vec3 dir(std::cos(heading), 0.0f, std::sin(heading));
        const glm::vec3 middle = 0.5f * (levelLowest + levelHighest);
        const glm::vec3 p = transform()->Position();
        const glm::vec3 toMiddle(middle.x - p.x, 0.0f, middle.z - p.z);
        if (glm::length(toMiddle) > 0.35f * (levelHighest.x - levelLowest.x)) dir = glm::normalize(toMiddle);
        unit->Move(dir);
        unit->Rotate(dir);
        if (fire) unit->UsePrimary();
    }
};

}  // namespace busy_bench

namespace {

using busy_bench::Pilot;

struct Arsenal {
    engine::Prefab<Voltrik::Projectile> bullet[2];  // by fraction: green, red
    engine::Prefab<Voltrik::Projectile> shell;
    engine::Prefab<Voltrik::Rocket> rocket;
    std::string error;
};

// The shipped projectiles, with their hit and explosion effects.
Arsenal LoadArsenal() {
    Arsenal a;
    const char* names[] = {"Projectiles/Bullet-Green", "Projectiles/Bullet-Red", "Projectiles/Shell-Yellow",
                           "Projectiles/Rocket-Magenta"};
    std::shared_ptr<const engine::PrefabAsset> assets[4];
    for (int i = 0; i < 4; ++i) {
        if (!engine::Content::Exists(std::string("prefabs/") + names[i] + ".json")) {
            a.error = std::string("data/prefabs/") + names[i] + ".json is not there";
            return a;
        }
        assets[i] = engine::ContentLoader::LoadPrefab(names[i]);
    }
    a.bullet[0] = engine::Prefab<Voltrik::Projectile>(assets[0]);
    a.bullet[1] = engine::Prefab<Voltrik::Projectile>(assets[1]);
    a.shell = engine::Prefab<Voltrik::Projectile>(assets[2]);
    a.rocket = engine::Prefab<Voltrik::Rocket>(assets[3]);
    return a;
}

GameObject* Child(GameObject* parent, const std::string& name, const glm::vec3& local = glm::vec3(0.0f)) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(local);
    return go;
}

Voltrik::Components::ItemSocket* MountSocket(Voltrik::Unit& unit, Voltrik::Item* item) {
    auto* socket = item->gameObject()->AddComponent<Voltrik::Components::ItemSocket>();
    socket->item = item;
    unit.primarySockets.emplace_back(socket);
    return socket;
}

Voltrik::Unit* MakeUnit(int index, const glm::vec3& position, const Arsenal& arsenal, std::mt19937& rng) {
    GameObject* go = GameObject::Create("Unit");
    go->layer = UnitLayer;
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({1.0f, 0.6f, 1.4f});
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(20.0f);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    go->AddComponent<Voltrik::Components::ObjectLink>();
    auto* unit = go->AddComponent<Voltrik::Unit>();
    unit->rigidBody = body;
    unit->colliders.emplace_back(box);
    unit->fraction = index % 2 == 0 ? "green" : "red";
    unit->baseHp = unit->hp = 1e9f;  // the fight goes on for the whole run
    unit->baseSpeed = 4.0f;
    go->GetComponent<Voltrik::Components::ObjectLink>()->target = unit;
    for (const glm::vec3& p : {glm::vec3(0.5f, 0, 0.7f), glm::vec3(-0.5f, 0, 0.7f), glm::vec3(0.5f, 0, -0.7f),
                               glm::vec3(-0.5f, 0, -0.7f)}) {
        auto* hover = go->AddComponent<Voltrik::Components::Hover>();
        hover->rigidBody = body;
        hover->layerMask = 1 << GroundLayer;
        hover->position = p;
        hover->strength = 400.0f;
        hover->dampening = 1000.0f;
    }
    if (index < Gunners) {
        GameObject* gunObject = Child(go, "Gun", {0.0f, 0.0f, 0.8f});
        auto* gun = gunObject->AddComponent<Voltrik::Gun>();
        gun->owner = unit;
        gun->projectilePrefab = arsenal.bullet[index % 2];
        gun->shotImpulse = 26.0f;
        // A shot every second or third frame at 60 fps: with the shipped bullets, which die on the
        // first thing they touch, 120 to 130 projectiles stay in flight.
        gun->SetReloadDuration(index % 3 == 0 ? 0.033f : 0.04f);
        gun->SetSocket(gunObject->transform());
        MountSocket(*unit, gun);
    } else if (index < Gunners + Mortars) {
        GameObject* mortarObject = Child(go, "Mortar", {0.0f, 0.4f, 0.0f});
        auto* mortar = mortarObject->AddComponent<Voltrik::Mortar>();
        mortar->owner = unit;
        mortar->projectilePrefab = arsenal.shell;
        mortar->layerMask = 1 << UnitLayer;
        mortar->reloadDuration = 1.0f;
        GameObject* muzzle = Child(mortarObject, "Muzzle");
        muzzle->transform()->SetLocalRotation(engine::Quaternion::LookRotation({0, 1, 1}));
        mortar->SetSocket(muzzle->transform());
    } else {
        GameObject* launcherObject = Child(go, "Launcher", {0.0f, 0.4f, 0.0f});
        GameObject* hinge = Child(launcherObject, "Hinge");
        std::vector<engine::Ref<Voltrik::RocketSocket>> tubes;
        for (int t = 0; t < 2; ++t) {
            auto* tube = Child(hinge, "Tube", {t == 0 ? -0.3f : 0.3f, 0.0f, 0.3f})->AddComponent<Voltrik::RocketSocket>();
            tube->reloadDuration = 1.5f;
            tubes.emplace_back(tube);
        }
        auto* launcher = launcherObject->AddComponent<Voltrik::RocketLauncher>();
        launcher->owner = unit;
        launcher->projectilePrefab = arsenal.rocket;
        launcher->socketsHinge = hinge->transform();
        launcher->sockets = tubes;
        launcher->layerMask = 1 << UnitLayer;
        launcher->shotImpulse = 5.0f;
    }
    auto* pilot = go->AddComponent<Pilot>();
    pilot->unit = unit;
    std::uniform_real_distribution<float> angle(0.0f, 6.28f), turn(-0.02f, 0.02f);
    pilot->heading = angle(rng);
    pilot->turn = turn(rng);
    return unit;
}

struct Census {
    int projectiles = 0;
    int effects = 0;
    int units = 0;  // every live unit, the level's own (asleep far from a hero) included
};

Census Count() {
    Census c;
    for (GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
        if (go->IsDestroyPending()) continue;
        if (go->GetComponent<Voltrik::Projectile>()) ++c.projectiles;
        if (go->GetComponent<engine::ParticleSystem>()) ++c.effects;
        for (const Voltrik::Unit* unit : go->GetComponentsInChildren<Voltrik::Unit>(true))
            c.units += !unit->gameObject()->IsDestroyPending();
    }
    return c;
}

void BusyLevelFrame(benchmark::State& state) {
    const bool weapons = state.range(0) != 0;
    engine::NullBackend backend;
    engine::MainLoop loop(backend);
    const bench::ShippedLevel level = bench::LoadShippedLevel(glm::ivec3(4), 1);
    if (!level.generator) {
        state.SkipWithError(level.error.c_str());
        engine::ResetAll();
        return;
    }
    levelLowest = level.lowest;
    levelHighest = level.highest;
    const Arsenal arsenal = LoadArsenal();
    if (!arsenal.error.empty()) {
        state.SkipWithError(arsenal.error.c_str());
        engine::ResetAll();
        return;
    }
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(levelLowest.x + 4.0f, levelHighest.x - 4.0f);
    std::uniform_real_distribution<float> z(levelLowest.z + 4.0f, levelHighest.z - 4.0f);
    for (int i = 0; i < Gunners + Mortars + Launchers; ++i) {
        Voltrik::Unit* unit = MakeUnit(i, {x(rng), levelHighest.y + 1.0f, z(rng)}, arsenal, rng);
        unit->gameObject()->GetComponent<Pilot>()->fire = weapons;
        if (!weapons) {
            for (Voltrik::Mortar* m : unit->gameObject()->GetComponentsInChildren<Voltrik::Mortar>()) m->SetEnabled(false);
            for (auto* l : unit->gameObject()->GetComponentsInChildren<Voltrik::RocketLauncher>()) l->SetEnabled(false);
        }
    }
    engine::Random::InitState(1);
    for (int i = 0; i < 240; ++i) loop.Frame(1.0f / 60.0f);  // the units land on their hovers and the fight builds up

    double projectiles = 0.0, effects = 0.0, units = 0.0;
    int samples = 0;
    int frame = 0;
    for (auto _ : state) {
        loop.Frame(1.0f / 60.0f);
        if (++frame % 16 == 0) {
            state.PauseTiming();
            const Census c = Count();
            projectiles += c.projectiles;
            effects += c.effects;
            units += c.units;
            ++samples;
            state.ResumeTiming();
        }
    }
    if (samples > 0) {
        state.counters["projectiles"] = projectiles / samples;
        state.counters["effects"] = effects / samples;
        state.counters["units"] = units / samples;
    }
    engine::ResetAll();
}

BENCHMARK(BusyLevelFrame)->ArgNames({"weapons"})->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
