// Unit templates read from content: every authored field arrives, references resolve inside the
// template, and values a unit cannot use are one error naming the file and the field.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ContentLoader.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Instantiate.h"
#include "game/Objects/UnitWorld.h"
#include "Voltrik/Components/Hover.h"

namespace VoltrikTest {
namespace {

using Voltrik::Components::ObjectLink;
using Voltrik::Unit;

// Clears the loader's caches once the unit world is set up, so each test reads its templates anew.
class UnitContentTest : public UnitWorld {
protected:
    void SetUp() override {
        UnitWorld::SetUp();
        engine::ContentLoader::ClearCaches();
    }
};

// Checks the fields of an instantiated walker against its file, then kills it to see that its
// authored explosion is used.
TEST_F(UnitContentTest, AUnitTemplateCarriesItsAuthoredValues) {
    const engine::Prefab<Unit> walker(engine::ContentLoader::LoadPrefab("Objects/Walker"));
    Unit* unit = engine::Instantiate(walker, {0, 5, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->fraction, "red");
    EXPECT_FLOAT_EQ(unit->color.b, 0.6f);
    EXPECT_FLOAT_EQ(unit->baseHp, 40.0f);
    EXPECT_FLOAT_EQ(unit->baseSpeed, 6.0f);
    EXPECT_FLOAT_EQ(unit->HorizontalDrag(), 0.05f);
    // Resolved references must point at components of this copy, so they are compared with what
    // its own game object returns.
    EXPECT_EQ(unit->rigidBody.Get(), unit->gameObject()->GetComponent<engine::Rigidbody>());
    EXPECT_EQ(unit->mapFigure.Get(), unit->gameObject()->GetComponent<engine::SpriteRenderer>());
    ASSERT_EQ(unit->renderers.size(), 1u);
    EXPECT_EQ(unit->renderers[0]->gameObject()->GetName(), "Look");
    ASSERT_EQ(unit->colliders.size(), 1u);
    // Goes from the collider back to the unit, the way code that has hit a collider finds its
    // owner.
    EXPECT_EQ(ObjectLink::Find<Unit>(unit->colliders[0].Get()), unit);
    ASSERT_EQ(unit->primarySockets.size(), 1u);
    EXPECT_TRUE(unit->primarySockets[0]->rotatable);
    EXPECT_TRUE(unit->secondarySockets.empty());

    const auto* hover = unit->gameObject()->GetComponent<Voltrik::Components::Hover>();
    ASSERT_NE(hover, nullptr);
    EXPECT_EQ(hover->rigidBody.Get(), unit->rigidBody.Get());
    // 256 is bit 8, which is the layer that UnitWorld puts its ground on.
    EXPECT_EQ(hover->layerMask.value, 256);
    EXPECT_EQ(hover->position, glm::vec3(0.5f, 0, -0.5f));
    EXPECT_FLOAT_EQ(hover->hoverAlt, 2.0f);
    EXPECT_FLOAT_EQ(hover->strength, 300.0f);
    EXPECT_FLOAT_EQ(hover->dampening, 900.0f);

    // The authored explosion is the one it leaves.
    unit->hp = 0.0f;
    Frame();
    Frame();
    EXPECT_EQ(engine::GameObject::Find("Walker(Clone)"), nullptr);
    engine::GameObject* effect = engine::GameObject::Find("Explosion(Clone)");
    ASSERT_NE(effect, nullptr);
    // The explosion takes the colour of the unit that died, so this 0.4 is the green of the
    // walker's colour.
    EXPECT_FLOAT_EQ(effect->GetComponent<engine::ParticleSystem>()->startColor.g, 0.4f);
}

TEST_F(UnitContentTest, UnusableValuesAreOneErrorNamingTheFileAndTheField) {
    // A negative base speed or spring strength is refused on loading, and the message quotes the
    // value found. Zero is the lowest number accepted for both fields.
    const std::pair<const char*, const char*> cases[] = {
        {"Objects/FastBackwards",
         "data/prefabs/Objects/FastBackwards.json: FastBackwards > Voltrik.Unit, field \"baseSpeed\": expected a number "
         "of at least 0, found -3"},
        {"Objects/WeakSpring",
         "data/prefabs/Objects/WeakSpring.json: WeakSpring > Voltrik.Components.Hover, field \"strength\": expected a "
         "number of at least 0, found -1"},
    };
    for (const auto& [path, error] : cases) {
        SCOPED_TRACE(path);
        // If no error is thrown this text is compared instead, so a file that loads by mistake
        // fails the test.
        std::string what = "(loaded)";
        try {
            engine::ContentLoader::LoadPrefab(path);
        } catch (const engine::ContentError& e) {
            what = e.what();
        }
        EXPECT_EQ(what, error);
    }
}

}  // namespace
}  // namespace VoltrikTest
