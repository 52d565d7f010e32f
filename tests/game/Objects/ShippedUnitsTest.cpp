// The shipped unit, projectile and effect templates (scripts/make-units): each instantiates in a
// headless world without a log line, every reference stays inside its copy, colliders keep to
// their layers and link to their unit, units hover where their springs say, die into their own
// explosion, and effects clean up after themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "Voltrik/Components/Hover.h"
#include "Voltrik/Components/ItemSocket.h"
#include "Voltrik/Components/ObjectLink.h"
#include "Voltrik/Locations/Voxel/VoxelModel.h"
#include "Voltrik/Locations/Voxel/VoxelModelLibrary.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace {

using Voltrik::Unit;
using Voltrik::Components::ObjectLink;

// Loads the templates found in the data folders, instantiates them in a test scene and compares
// what their components hold and do with what the rest of the game expects. A reflection visitor
// copies a component's references, prefab paths and numbers into maps, so that checks reach fields
// by name without needing the class. The fixture points content loading at the shipped data, and
// helpers walk object trees and find effects in the scene. Folder listings drive the loops, so a
// new template is covered without a change here. The layer numbers must agree with those written
// in the templates.
constexpr int ShippedUnits_Ground = 0;
constexpr int ShippedUnits_Units = 9;
constexpr int ShippedUnits_Projectiles = 10;
constexpr int ShippedUnits_Triggers = 11;

// The references, templates and whole numbers one component's fields hold, by field name (list
// entries under their list's name).
class ShippedUnitsProbe final : public engine::FieldVisitor {
public:
    // Only references that resolve are stored, in visiting order. A list with no entries still has
    // its key, so a lookup with at() tells an empty list from a field that does not exist.
    std::map<std::string, std::vector<engine::Object*>> refs;
    std::map<std::string, int> unset;  // references (or list entries) that point nowhere
    // Holds assigned prefabs only, so count() answers whether a field is set. Entries of one list
    // share a key, and the last one stays.
    std::map<std::string, std::string> prefabs;
    // Integers and floating point values alike, widened to double. Numbers inside lists are left
    // out, as they would overwrite each other under one name.
    std::map<std::string, double> numbers;

    void Visit(const char* n, bool&) override { (void)n; }
    void Visit(const char* n, int& v) override { Number(n, v); }
    void Visit(const char* n, std::int64_t& v) override { Number(n, static_cast<double>(v)); }
    void Visit(const char* n, float& v) override { Number(n, v); }
    void Visit(const char* n, double& v) override { Number(n, v); }
    void Visit(const char*, std::string&) override {}
    void Visit(const char*, glm::vec2&) override {}
    void Visit(const char*, glm::vec3&) override {}
    void Visit(const char*, glm::vec4&) override {}
    void Visit(const char*, glm::ivec2&) override {}
    void Visit(const char*, glm::ivec3&) override {}
    void Visit(const char*, glm::quat&) override {}
    void Visit(const char*, engine::Color&) override {}
    void VisitEnum(const char*, engine::EnumAccess&) override {}
    // List entries come without a name and take that of their list. A `colliders` list with two
    // set entries and one empty one gives two pointers in refs and a count of 1 in unset.
    void VisitRef(const char* n, engine::RefBase& r, const engine::RefTarget&) override {
        const std::string name = n ? n : list_;
        if (engine::Object* o = r.GetObject())
            refs[name].push_back(o);
        else
            ++unset[name];
    }
    void VisitPrefab(const char* n, engine::PrefabBase& p, const engine::RefTarget&) override {
        if (p) prefabs[n ? n : list_] = p.Path();
    }
    void VisitAsset(const char*, engine::AssetRefBase&, const std::type_info&, bool (*)(const engine::DataAsset*)) override {}
    // The previous name is kept and put back, so that lists may nest. Without the last step list_
    // would stay filled, and Number and VisitNested would skip the fields that follow as if they
    // were list entries.
    void VisitList(const char* n, engine::ListAccess& list) override {
        const std::string outer = list_;
        list_ = n ? n : outer;
        refs[list_];  // an empty list still shows up
        for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(*this, i);
        list_ = outer;
    }
    // Outside a list, the nested fields land in the same maps as the component's own, without a
    // prefix; a number of the same name visited later replaces the earlier one.
    void VisitNested(const char* n, engine::NestedAccess& nested) override {
        (void)n;
        if (!list_.empty()) return;  // mods and the like: their numbers are checked where they act
        nested.Reflect(*this);
    }

    // Gives the first target, or null when the field is unknown, unset or an empty list, so a
    // caller can compare the result without looking the key up first.
    engine::Object* Ref(const std::string& name) const {
        auto it = refs.find(name);
        return it == refs.end() || it->second.empty() ? nullptr : it->second.front();
    }

private:
    void Number(const char* n, double v) {
        if (n && list_.empty()) numbers[n] = v;
    }
    std::string list_;
};

// A snapshot: the maps hold raw pointers and copied values, so probe again after the world has
// changed, and do not follow the pointers once the objects are destroyed.
ShippedUnitsProbe ProbeOf(engine::Component& c) {
    ShippedUnitsProbe probe;
    c.Reflect(probe);
    return probe;
}

// A reference may name a game object or a component; both come down to the game object that
// IsInside can place. Null and other kinds of object give null, which IsInside reports as outside.
engine::GameObject* ObjectOf(engine::Object* o) {
    if (auto* go = dynamic_cast<engine::GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<engine::Component*>(o)) return c->gameObject();
    return nullptr;
}

// Climbs the parents from `go` itself, so the root counts as inside its own copy.
bool IsInside(const engine::GameObject* go, const engine::GameObject* root) {
    for (const engine::Transform* t = go ? go->transform() : nullptr; t; t = t->Parent())
        if (t->gameObject() == root) return true;
    return false;
}

// Walks the tree with an explicit stack: the root's components come first, then the last child's
// whole subtree before its earlier siblings'. The list is complete before a caller loops over it.
std::vector<engine::Component*> AllComponents(engine::GameObject& root) {
    std::vector<engine::Component*> all;
    std::vector<engine::GameObject*> todo{&root};
    while (!todo.empty()) {
        engine::GameObject* go = todo.back();
        todo.pop_back();
        for (engine::Component* c : go->GetComponents<engine::Component>()) all.push_back(c);
        for (std::size_t i = 0; i < go->ChildCount(); ++i) todo.push_back(go->GetChild(i));
    }
    return all;
}

// Compares the exact class name, so a derived class does not match its base. "First" follows the
// order of AllComponents, not the order of siblings.
engine::Component* FirstOfClass(engine::GameObject& root, const std::string& className) {
    for (engine::Component* c : AllComponents(root))
        if (c->GetClassName() == className) return c;
    return nullptr;
}

class ShippedUnitsTest : public engine_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The effects play their sounds: no sound card needed.
        engine::AudioDevice::Shutdown();
        // Chosen while the device is closed, so that the Open that follows picks it up.
        engine::AudioDevice::SetPreferredDriver("dummy");
        engine::AudioDevice::Open();  // its log line before any test's capture
        engine::Content::SetRoot(VOLTRIK_DATA_DIR);
        // Drops what was cached before the root changed, so that templates are read from the
        // shipped data.
        engine::ContentLoader::ClearCaches();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Templates and voxel models loaded here must not carry over into later tests of the same
        // process.
        engine::ContentLoader::ClearCaches();
        Voltrik::Locations::VoxelModelLibrary::Clear();
        engine::AudioDevice::Shutdown();
        engine::AudioDevice::SetPreferredDriver("");
    }

    // The templates of a folder under data/prefabs, by their names ("Units/Bot-Easy").
    static std::vector<std::string> TemplatesIn(const std::string& folder) {
        std::vector<std::string> names;
        const std::filesystem::path path = std::filesystem::path(VOLTRIK_DATA_DIR) / "prefabs" / folder;
        // directory_iterator would throw on a missing folder; an empty list lets the caller's loop
        // simply not run.
        if (!std::filesystem::is_directory(path)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VOLTRIK_DATA_DIR) / "prefabs" / folder))
            if (entry.path().extension() == ".json") names.push_back(folder + "/" + entry.path().stem().string());
        // The iterator's order is unspecified; sorting makes the order of the checks and the spawn
        // positions the same on each machine.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The template loaded, or null after a failure naming the reader's error.
    static std::shared_ptr<const engine::PrefabAsset> Load(const std::string& name) {
        // One unreadable template fails the test but does not end it: callers skip the null and go
        // on with the next name. ADD_FAILURE fits here because the fatal ASSERT macros need a
        // function returning void.
        try {
            return engine::ContentLoader::LoadPrefab(name);
        } catch (const engine::ContentError& e) {
            ADD_FAILURE() << e.what();
            return nullptr;
        }
    }

    // Looks at roots only and passes over objects already marked for destruction, which can still
    // be listed under the same name.
    static engine::GameObject* RootNamed(const std::string& name) {
        for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (go->GetName() == name && !go->IsDestroyPending()) return go;
        return nullptr;
    }

    // A static slab of ground on the ground layer with its top at y = 0.
    static void MakeGround() {
        engine::GameObject* go = engine::GameObject::Create("Ground");
        go->layer = ShippedUnits_Ground;
        // The box is 1 high around its centre, so a centre at -0.5 puts the top at 0.
        go->transform()->SetPosition({0, -0.5f, 0});
        go->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
    }

    // What holds for every template: no log line, references inside the copy and alive.
    static void ExpectReferencesInside(engine::GameObject& root) {
        for (engine::Component* c : AllComponents(root)) {
            const ShippedUnitsProbe probe = ProbeOf(*c);
            for (const auto& [field, targets] : probe.refs)
                for (engine::Object* target : targets)
                    EXPECT_TRUE(IsInside(ObjectOf(target), &root))
                        << c->gameObject()->GetName() << " " << c->GetClassName() << "." << field << " leaves the copy";
            // Those two fields may be empty in a template. They are excused only from being set: a
            // value they do hold must still lie inside the copy, by the check above.
            for (const auto& [field, count] : probe.unset)
                if (field != "mapFigure" && field != "target")
                    ADD_FAILURE() << c->gameObject()->GetName() << " " << c->GetClassName() << "." << field << ": " << count
                                  << " empty reference(s)";
        }
    }
};

TEST_F(ShippedUnitsTest, UnitsLinkTheirCollidersSocketsSleeperAndExplosion) {
    MakeGround();
    // The units stay in the scene until the test ends, so each one is put 30 further along x: 30,
    // 60, 90 and so on.
    float x = 0.0f;
    int units = 0;
    for (const std::string& name : TemplatesIn("Units")) {
        SCOPED_TRACE(name);
        const auto asset = Load(name);
        if (!asset) continue;
        // Starts after loading and ends with this pass of the loop, so it records what
        // instantiation, the first frame and the checks after it log.
        engine_test::LogCapture log;
        engine::GameObject* root =
            engine::Instantiate(engine::Prefab<engine::GameObject>(asset), {x += 30.0f, 2.0f, 0}, glm::quat(1, 0, 0, 0));
        Frame();
        // The streamed text is evaluated only on failure, so front() is not called on an empty
        // list.
        EXPECT_TRUE(log.records.empty()) << log.records.front().text;
        auto* unit = root->GetComponent<Unit>();
        // ASSERT ends the whole test, not just this template; it stands where the lines below
        // would follow a null pointer.
        ASSERT_NE(unit, nullptr) << "the root is a unit";
        ++units;
        EXPECT_EQ(root->layer, ShippedUnits_Units);
        ExpectReferencesInside(*root);
        const ShippedUnitsProbe fields = ProbeOf(*unit);
        EXPECT_EQ(unit->rigidBody.Get(), root->GetComponent<engine::Rigidbody>());
        EXPECT_FALSE(unit->renderers.empty()) << "the parts that show its colour";
        ASSERT_FALSE(unit->colliders.empty());
        EXPECT_TRUE(fields.prefabs.count("explosionPrefab"));
        EXPECT_NE(fields.Ref("sleeper"), nullptr);
        // A missing sleeper was reported just above; the cast then gives null and the block is
        // skipped.
        if (engine::Component* sleeper = dynamic_cast<engine::Component*>(fields.Ref("sleeper"))) {
            const ShippedUnitsProbe s = ProbeOf(*sleeper);
            // The sleeper has to act on the unit's own body, not on one of its own.
            EXPECT_EQ(s.Ref("rigidBody"), unit->rigidBody.Get());
            const auto* trigger = sleeper->gameObject()->GetComponent<engine::Collider>();
            ASSERT_NE(trigger, nullptr) << "the sleeper's own trigger";
            EXPECT_TRUE(trigger->isTrigger());
        }

        // Colliders: solid ones and the listed ones are the unit's, linked to it; the other
        // triggers (the sleeper's) carry no link, so scans and the exit never take them for it.
        for (engine::Component* c : AllComponents(*root)) {
            auto* collider = dynamic_cast<engine::Collider*>(c);
            if (!collider) continue;
            const auto* link = collider->gameObject()->GetComponent<ObjectLink>();
            bool listed = false;
            // Whether the unit lists the collider decides which rules apply: a trigger that is
            // listed falls through to the checks for solid ones and needs the unit layer and a
            // link.
            for (const auto& ref : unit->colliders) listed |= ref.Get() == collider;
            if (collider->isTrigger() && !listed) {
                EXPECT_EQ(collider->gameObject()->layer, ShippedUnits_Triggers) << collider->gameObject()->GetName();
                EXPECT_EQ(link, nullptr) << collider->gameObject()->GetName();
                continue;
            }
            EXPECT_EQ(collider->gameObject()->layer, ShippedUnits_Units) << collider->gameObject()->GetName();
            ASSERT_NE(link, nullptr) << collider->gameObject()->GetName() << " has no ObjectLink";
            EXPECT_EQ(link->target.Get(), unit) << collider->gameObject()->GetName();
        }

        // Items: every socket holds an item owned by the unit; masks see ground or units.
        for (const auto* list : {&unit->primarySockets, &unit->secondarySockets})
            for (const auto& socket : *list) {
                ASSERT_NE(socket.Get(), nullptr);
                ASSERT_NE(socket->item.Get(), nullptr) << socket->gameObject()->GetName() << " is empty";
                // Read through the probe, which finds the owner by field name whatever class the
                // item has.
                EXPECT_EQ(ProbeOf(*socket->item.Get()).Ref("owner"), unit) << socket->gameObject()->GetName();
            }
        for (engine::Component* c : AllComponents(*root)) {
            const ShippedUnitsProbe p = ProbeOf(*c);
            if (!p.numbers.count("layerMask")) continue;
            // Equality asks for exactly one layer: 1 << 0 = 1 for a hover, 1 << 9 = 512 for
            // everything else with such a mask. A mask that sees both, 513, fails either way.
            const int expected = dynamic_cast<Voltrik::Components::Hover*>(c) ? 1 << ShippedUnits_Ground : 1 << ShippedUnits_Units;
            EXPECT_EQ(static_cast<int>(p.numbers.at("layerMask")), expected) << c->gameObject()->GetName() << " " << c->GetClassName();
        }
        for (engine::Component* c : AllComponents(*root)) {
            if (auto* model = dynamic_cast<Voltrik::Locations::VoxelModel*>(c)) {
                // Looked at after the first frame, when a model must have a mesh to show.
                EXPECT_NE(model->mesh(), nullptr) << model->gameObject()->GetName();
            }
        }

        // A hero has turning guns; the heavy one carries its launcher in a secondary socket.
        if (name.rfind("Units/Hero-", 0) == 0) {
            // One rotatable socket is enough; the others may be fixed.
            bool turning = false;
            for (const auto& socket : unit->primarySockets) turning |= socket->rotatable;
            EXPECT_TRUE(turning);
        }
        // Where the launcher class is not registered, its checks are skipped rather than failed.
        if (name == "Units/Hero-Rocket" && engine::TypeRegistry::FindByName("Voltrik.RocketLauncher")) {
            // The size must hold before the first entry is read below.
            ASSERT_EQ(unit->secondarySockets.size(), 1u);
            EXPECT_EQ(unit->secondarySockets[0]->item->GetClassName(), std::string("Voltrik.RocketLauncher"));
        }
    }
    // Guards against a loop that checked nothing: with a missing folder or unreadable templates
    // the count falls short, although no other check here would notice an empty listing.
    EXPECT_GE(units, 9) << "two heroes, four bots, two turrets, a spawner";
}

TEST_F(ShippedUnitsTest, HoveringUnitsSettleAboveTheGroundAndDieIntoTheirOwnExplosion) {
    MakeGround();
    for (const std::string& name : TemplatesIn("Units")) {
        SCOPED_TRACE(name);
        const auto asset = Load(name);
        if (!asset) continue;
        // Every unit starts at the same place, which works because the one before has died and its
        // explosion has run out by the end of its pass.
        engine::GameObject* root =
            engine::Instantiate(engine::Prefab<engine::GameObject>(asset), {0, 1.0f, 0}, glm::quat(1, 0, 0, 0));
        auto* unit = root->GetComponent<Unit>();
        ASSERT_NE(unit, nullptr);
        const std::vector<Voltrik::Components::Hover*> hovers = root->GetComponents<Voltrik::Components::Hover>();
        if (!hovers.empty()) {
            // Two seconds with nothing to fight: the springs hold the body about 0.8 above the
            // ground, the height of a level's start position over its pad, so that a hero put there
            // does not jump; the hull stays above the root, clear of the ground.
            Frame(120);
            // A band of 0.1 around the intended 0.8, checked at each hover point, so a tilted unit
            // fails even when its middle is at the right height.
            for (const auto* hover : hovers) {
                EXPECT_GT(hover->Point().y, 0.7f);
                EXPECT_LT(hover->Point().y, 0.9f);
            }
            EXPECT_GE(unit->colliders.front()->bounds().min.y, root->transform()->Position().y - 1e-3f);
            // A body swinging through the right height would pass the band above; the small
            // vertical speed rules that out.
            EXPECT_LT(std::abs(unit->rigidBody->velocity().y), 0.2f) << "settled";
        }
        // Prefab path and colour are copied now, as the unit no longer exists when its explosion
        // is checked.
        const std::string explosion = ProbeOf(*unit).prefabs["explosionPrefab"];
        const engine::Color colour = unit->color;
        // Turns false once the object is destroyed, which the raw `root` pointer cannot tell.
        const engine::Ref<engine::GameObject> alive(root);
        // Set directly, without a hit, so the unit itself has to notice that it has run out of hit
        // points in the frames that follow.
        unit->hp = 0.0f;
        Frame(2);
        EXPECT_FALSE(alive) << "a unit at 0 hit points is gone";
        // An instance carries its template's name plus "(Clone)": a path ending in "Effects/Blast"
        // is looked up as "Blast(Clone)".
        engine::GameObject* effect = RootNamed(std::filesystem::path(explosion).stem().string() + "(Clone)");
        ASSERT_NE(effect, nullptr) << "an explosion of its own: " << explosion;
        EXPECT_EQ(effect->GetComponent<engine::ParticleSystem>()->startColor, colour) << "in the unit's colour";
        ASSERT_NE(effect->GetComponent<engine::AudioSource>(), nullptr) << "with its sound";
        EXPECT_TRUE(effect->GetComponent<engine::AudioSource>()->clip);
        const engine::Ref<engine::GameObject> effectAlive(effect);
        // About 3.3 s, going by the 120 frames to two seconds above. This also clears the scene,
        // so the next unit's search cannot find this explosion.
        Frame(200);
        EXPECT_FALSE(effectAlive) << "the effect removes itself";
    }
}

TEST_F(ShippedUnitsTest, ProjectilesAndEffectsAreWhatTheirCreatorsExpect) {
    float x = 0.0f;  // apart, so that no two touch
    for (const std::string& name : TemplatesIn("Projectiles")) {
        SCOPED_TRACE(name);
        const auto asset = Load(name);
        if (!asset) continue;
        // Opened after Load, so that only the copy's own messages count.
        engine_test::LogCapture log;
        engine::GameObject* root =
            engine::Instantiate(engine::Prefab<engine::GameObject>(asset), {x += 10.0f, 50, 0}, glm::quat(1, 0, 0, 0));
        Frame();
        EXPECT_TRUE(log.records.empty()) << log.records.front().text;
        EXPECT_EQ(root->layer, ShippedUnits_Projectiles);
        ExpectReferencesInside(*root);
        const auto* body = root->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        // Speed gained is impulse divided by mass, so only a mass of 1 makes the two numbers
        // equal.
        EXPECT_FLOAT_EQ(body->mass(), 1.0f) << "a gun's impulse is its projectile's speed";
        // FirstOfClass does not match derived classes, so each kind is asked for by name, and the
        // first one found is kept.
        engine::Component* projectile = nullptr;
        for (const char* cls : {"Voltrik.Projectile", "Voltrik.ExplosiveProjectile", "Voltrik.Rocket"})
            if (!projectile) projectile = FirstOfClass(*root, cls);
        ASSERT_NE(projectile, nullptr);
        const ShippedUnitsProbe p = ProbeOf(*projectile);
        EXPECT_EQ(p.Ref("rigidBody"), body);
        // The probe makes this entry even for an empty list, so an empty one fails the check,
        // while at() throws if the class has no such field.
        EXPECT_FALSE(p.refs.at("colliders").empty());
        EXPECT_TRUE(p.prefabs.count("explosionPrefab"));
        EXPECT_GT(p.numbers.at("damage"), 0.0);
        for (engine::Component* c : AllComponents(*root)) {
            if (auto* collider = dynamic_cast<engine::Collider*>(c)) {
                // Checked on the whole copy, children included: a trigger reports overlaps but
                // does not collide.
                EXPECT_FALSE(collider->isTrigger());
            }
        }
    }
    for (const std::string& name : TemplatesIn("Effects")) {
        SCOPED_TRACE(name);
        const auto asset = Load(name);
        if (!asset) continue;
        engine::GameObject* root =
            engine::Instantiate(engine::Prefab<engine::GameObject>(asset), {0, 0, 0}, glm::quat(1, 0, 0, 0));
        // Fetched before any frame runs, since the effect is expected to destroy itself later and
        // take these components with it.
        const auto* particles = root->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr) << "the creators colour the particle system at the root";
        // A looping system would not run out, and the effect would stay in the scene.
        EXPECT_FALSE(particles->looping);
        ASSERT_NE(root->GetComponent<engine::AudioSource>(), nullptr);
        EXPECT_TRUE(root->GetComponent<engine::AudioSource>()->clip);
        const engine::Ref<engine::GameObject> alive(root);
        // About 2.5 s at 60 frames a second, the longest an effect may last here.
        Frame(150);
        EXPECT_FALSE(alive) << "gone once its particles are";
    }
    // This template is optional: without the file its checks do not run, but a file that is there
    // must load.
    if (std::filesystem::exists(std::filesystem::path(VOLTRIK_DATA_DIR) / "prefabs/Waker.json")) {
        const auto waker = Load("Waker");
        ASSERT_NE(waker, nullptr);
        engine::GameObject* root =
            engine::Instantiate(engine::Prefab<engine::GameObject>(waker), {0, 0, 0}, glm::quat(1, 0, 0, 0));
        // The component may sit anywhere in the copy, whereas the trigger and the layer are
        // required at the root.
        EXPECT_NE(FirstOfClass(*root, "Voltrik.Components.Waker"), nullptr);
        const auto* trigger = root->GetComponent<engine::Collider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        EXPECT_EQ(root->layer, ShippedUnits_Triggers);
        // A link would make the trigger count as part of the object it points to.
        EXPECT_EQ(root->GetComponent<ObjectLink>(), nullptr);
    }
}

}  // namespace
