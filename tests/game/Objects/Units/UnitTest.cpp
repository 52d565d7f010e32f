/*
 * Checks how a unit moves, turns, dies, tells friends, takes its colour and uses its items. The
 * movement tests run one step first so that the unit has started, then set a velocity or a
 * direction, run further physics steps and read back the body or the transform. Death and colour
 * tests change fields and run frames, since a unit acts on them in its start and update. Item uses
 * are read from a call log shared by everything in the program, which is why it is cleared before
 * each measured call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Objects/UnitWorld.h"
#include "Voltrik/Components/Hover.h"

namespace VoltrikTest {
namespace {

using Voltrik::Unit;

// Compares by component with an absolute tolerance, which suits results of the physics step that
// carry a little rounding error.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares channel by channel, so a failure names the channel that differs.
void ExpectColor(const engine::Color& actual, const engine::Color& expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

class UnitTest : public UnitWorld {};

// One physics step from a given velocity: the drive adds moveDirection * (baseSpeed - s) and the
// drag h * (-horizontalDrag * s), both from the velocity at the start of the step.
struct DriveCase {
    const char* name;
    glm::vec3 velocity;
    glm::vec3 move;
    // The horizontalDrag of the formula above; 0 leaves the drive on its own.
    float drag;
    float mass;
    glm::vec3 expected;
};

// With the base speed of 3, a unit moving at 5 gets 3 - 5 = -2 from the drive and -0.02 * 25 =
// -0.5 from the drag, ending at 2.5. Had the drag been worked out after the drive, from speed 3,
// the result would be 2.82. The units have no gravity, so a vertical speed must come through
// unchanged.
TEST_F(UnitTest, OneStepDrivesTowardBaseSpeedAndBrakesQuadratically) {
    const DriveCase cases[] = {
        {"from rest reaches base speed in one step", {0, 0, 0}, {1, 0, 0}, 0.0f, 1.0f, {3, 0, 0}},
        {"the drive ignores the mass", {0, 0, 0}, {1, 0, 0}, 0.0f, 50.0f, {3, 0, 0}},
        {"a longer move direction is not normalised", {0, 0, 0}, {1, 0, 1}, 0.0f, 1.0f, {3, 0, 3}},
        {"above base speed the drive brakes", {5, 0, 0}, {1, 0, 0}, 0.0f, 1.0f, {3, 0, 0}},
        {"no move direction, no drive", {2, 0, 0}, {0, 0, 0}, 0.0f, 1.0f, {2, 0, 0}},
        {"drag grows with the square of the speed", {4, 0, 0}, {0, 0, 0}, 0.02f, 1.0f, {4 - 0.32f, 0, 0}},
        {"drag ignores the mass", {0, 0, 10}, {0, 0, 0}, 0.02f, 50.0f, {0, 0, 8}},
        {"drive and drag read the same speed", {0, 0, 5}, {0, 0, 1}, 0.02f, 1.0f, {0, 0, 5 - 2 - 0.5f}},
        {"vertical speed neither drives nor drags", {0, -2, 0}, {1, 0, 0}, 0.02f, 1.0f, {3, -2, 0}},
        {"speed is measured horizontally only", {0, 4, 3}, {0, 0, 1}, 0.0f, 1.0f, {0, 4, 3}},
    };
    for (const DriveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* unit = MakeUnit({0, 10, 0}, "Unit", c.mass);
        unit->SetHorizontalDrag(c.drag);
        Steps(1);  // Start
        // Set after the start step, so the next step begins from exactly this velocity.
        unit->rigidBody->SetVelocity(c.velocity);
        unit->rigidBody->SetAngularVelocity({0, 0, 0});
        unit->Move(c.move);
        Steps(1);
        ExpectNear(unit->rigidBody->velocity(), c.expected);
        engine::Object::Destroy(unit->gameObject());
        // Lets the destroyed unit go before the next one is made in the same place, where two
        // bodies would push each other apart.
        Steps(1);
    }
}

// Each step sets s' = baseSpeed - horizontalDrag * s^2, so a hovering unit driven straight ahead
// settles at the root of 0.02 s^2 + s - 3 = 0, below its base speed, facing where it looks.
TEST_F(UnitTest, AHoveringUnitSettlesWhereDriveAndDragBalance) {
    // The hover below looks for this layer in its mask, so the ground has to lie on it.
    LayerGround(0.0f);
    Unit* unit = MakeUnit({0, 3, 0}, "Unit", 20.0f, true);
    // One hover near each corner, so the lift is balanced and the unit stays level.
    for (const glm::vec3& p : {glm::vec3(1, 0, 1), glm::vec3(-1, 0, 1), glm::vec3(1, 0, -1), glm::vec3(-1, 0, -1)}) {
        auto* hover = unit->gameObject()->AddComponent<Voltrik::Components::Hover>();
        hover->rigidBody = unit->rigidBody;
        hover->layerMask = 1 << GroundLayer;
        hover->position = p;
        hover->strength = 400.0f;
        hover->dampening = 1000.0f;
    }
    Steps(1);  // Start takes the forward axis as the facing
    // Moves along z while looking along x, to show that the drive follows the move direction and
    // not the facing.
    unit->Move({0, 0, 1});
    unit->Rotate({1, 0, 0});
    Steps(300);
    // The positive root, (-1 + sqrt(1.24)) / 0.04, about 2.84. Near it an error shrinks to about
    // 0.11 of its size with each step, so 300 steps leave ample time to settle.
    const float settled = (-1.0f + std::sqrt(1.0f + 4.0f * 0.02f * 3.0f)) / (2.0f * 0.02f);
    const glm::vec3 v = unit->rigidBody->velocity();
    EXPECT_NEAR(v.z, settled, 0.02f);
    EXPECT_NEAR(v.x, 0.0f, 0.02f);
    EXPECT_NEAR(v.y, 0.0f, 0.05f);
    EXPECT_GT(unit->transform()->Position().y, 2.0f);  // still off the ground
    ExpectNear(unit->transform()->Forward(), {1, 0, 0});
}

// The horizontal speed of (3, 4) is 5, so the force is (3, 0, 4) * -0.1 = (-0.3, 0, -0.4). The
// vertical 1 takes no part, and the stored value comes from the speed before the step slowed the
// body.
TEST_F(UnitTest, DragForceIsKeptFromTheLastStep) {
    Unit* unit = MakeUnit({0, 10, 0});
    Steps(1);
    unit->rigidBody->SetVelocity({3, 1, 4});
    Steps(1);
    ExpectNear(unit->DragForce(), glm::vec3(3, 0, 4) * (-0.02f * 5.0f));
}

TEST_F(UnitTest, FacingFollowsLookDirectionEveryStepAndIgnoresZero) {
    Unit* unit = MakeUnit({0, 10, 0});
    // A quarter turn about y points the forward axis along +x, which the unit takes as its look
    // direction when it starts.
    unit->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Steps(1);
    ExpectNear(unit->LookDirection(), {1, 0, 0});  // the forward axis at start

    // The length of 2 is kept in LookDirection, while the facing uses just the direction.
    unit->Rotate({0, 0, -2});
    Steps(1);
    ExpectNear(unit->transform()->Forward(), {0, 0, -1});
    ExpectNear(unit->transform()->Up(), {0, 1, 0});

    unit->Rotate({0, 0, 0});
    unit->Rotate({1e-6f, 0, 0});  // squared length 1e-12: still zero
    Steps(1);
    ExpectNear(unit->LookDirection(), {0, 0, -2});
    ExpectNear(unit->transform()->Forward(), {0, 0, -1});

    unit->Rotate({1e-4f, 0, 0});  // short but not zero, kept as given
    EXPECT_EQ(unit->LookDirection(), glm::vec3(1e-4f, 0, 0));
    // Tilts the unit from outside. The next step must set it upright again although Rotate is not
    // called, because the facing is applied in every step.
    unit->transform()->SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    Steps(1);
    ExpectNear(unit->transform()->Forward(), {1, 0, 0});
    ExpectNear(unit->transform()->Up(), {0, 1, 0});
}

// Hit points set on a unit and whether it should be gone after two frames; 0 is the boundary and
// counts as dead.
struct HpCase {
    float hp;
    bool dies;
};

TEST_F(UnitTest, DiesAtOrBelowZeroAndLeavesAnExplosionInItsColour) {
    const HpCase cases[] = {{0.0f, true}, {-25.0f, true}, {0.01f, false}, {100.0f, false}};
    const engine::Prefab<engine::ParticleSystem> explosion = ExplosionTemplate();
    for (const HpCase& c : cases) {
        SCOPED_TRACE(c.hp);
        Unit* unit = MakeUnit({1, 2, 3});
        unit->SetExplosionPrefab(explosion);
        unit->color = engine::Color(0.1f, 0.9f, 0.2f, 1.0f);
        unit->transform()->SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
        // Watches the unit without using the raw pointer, which must not be touched once the unit
        // has died.
        const engine::Ref<Unit> ref(unit);
        unit->hp = c.hp;
        Frame();
        Frame();
        EXPECT_EQ(ref.Get() == nullptr, c.dies);
        engine::GameObject* effect = engine::GameObject::Find("Explosion(Clone)");
        // The effect must exist exactly when the unit dies. The assert also guards the use of the
        // pointer below.
        ASSERT_EQ(effect != nullptr, c.dies);
        if (c.dies) {
            EXPECT_TRUE(ref.IsDead());
            ExpectNear(effect->transform()->Position(), {1, 2, 3});
            // Turned by 45 degrees about y, the forward axis lies halfway between +z and +x, and
            // the effect takes over this rotation.
            ExpectNear(effect->transform()->Forward(), glm::normalize(glm::vec3(1, 0, 1)));
            ExpectColor(effect->GetComponent<engine::ParticleSystem>()->startColor, {0.1f, 0.9f, 0.2f, 1.0f});
            // An effect left behind would be found by name in the next case and pass for the
            // explosion of a unit that lives.
            engine::Object::Destroy(effect);
        } else {
            EXPECT_FLOAT_EQ(ref->hp, c.hp);
            engine::Object::Destroy(ref->gameObject());
        }
        Frame();
    }
}

// The explosion prefab is optional: a unit without one dies in a single frame and nothing takes
// its place.
TEST_F(UnitTest, DeathWithoutExplosionLeavesNothing) {
    Unit* unit = MakeUnit({0, 0, 0});
    const engine::Ref<Unit> ref(unit);
    Frame();
    unit->hp = 0.0f;
    Frame();
    EXPECT_TRUE(ref.IsDead());
    EXPECT_EQ(engine::GameObject::Find("Unit"), nullptr);
}

// Names are compared as they are, so a capital letter or a trailing space makes a stranger, and
// two units with empty names are friends. The answer must be the same from both sides.
TEST_F(UnitTest, FriendsShareTheirFractionExactly) {
    struct Case {
        const char* a;
        const char* b;
        bool friends;
    };
    const Case cases[] = {{"green", "green", true}, {"green", "red", false}, {"green", "Green", false},
                          {"", "", true}, {"green", "green ", false}};
    Unit* a = MakeUnit({0, 0, 0}, "A");
    Unit* b = MakeUnit({3, 0, 0}, "B");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "|" + c.b);
        a->fraction = c.a;
        b->fraction = c.b;
        EXPECT_EQ(a->IsFriend(*b), c.friends);
        EXPECT_EQ(b->IsFriend(*a), c.friends);
    }
}

// With one colour, SetColor paints base, emission and map figure alike. With two, the first goes
// to the base and the figure and the second to the emission.
TEST_F(UnitTest, ObjSetColorSetsBaseAndEmissionOnOwnMaterials) {
    engine::GameObject* go = engine::GameObject::Create("Thing");
    Obj* obj = go->AddComponent<Obj>();
    auto* figure = go->AddComponent<engine::SpriteRenderer>();
    obj->mapFigure = figure;
    const engine::Color authored(0.5f, 0.5f, 0.5f, 1.0f);
    engine::MeshRenderer* first = AddRenderer(*obj, authored);
    engine::MeshRenderer* second = AddRenderer(*obj, authored);
    const engine::Color red(1, 0, 0, 1);
    obj->SetColor(red);
    for (engine::MeshRenderer* r : {first, second}) {
        ExpectColor(r->material()->GetColor(Obj::BaseColor()), red);
        ExpectColor(r->material()->GetColor(Obj::EmissionColor()), red);
    }
    ExpectColor(figure->color, red);

    const engine::Color blue(0, 0, 1, 1);
    obj->SetColor(blue, red);
    ExpectColor(first->material()->GetColor(Obj::BaseColor()), blue);
    ExpectColor(first->material()->GetColor(Obj::EmissionColor()), red);
    ExpectColor(figure->color, blue);
}

// A unit keeps the authored base colour of its renderers, unlike a plain Obj, and shows its own
// colour in the emission and on the map figure.
TEST_F(UnitTest, UnitColourTouchesOnlyEmissionAndIsAppliedAtStartAndReset) {
    Unit* unit = MakeUnit({0, 0, 0});
    auto* figure = unit->gameObject()->AddComponent<engine::SpriteRenderer>();
    unit->mapFigure = figure;
    const engine::Color authored(0.5f, 0.5f, 0.5f, 1.0f);
    engine::MeshRenderer* look = AddRenderer(*unit, authored);
    unit->color = engine::Color(0, 1, 0, 1);
    Frame();  // Start applies the colour through the unit's own SetColor
    ExpectColor(look->material()->GetColor(Obj::EmissionColor()), {0, 1, 0, 1});
    ExpectColor(look->material()->GetColor(Obj::BaseColor()), authored);
    ExpectColor(figure->color, {0, 1, 0, 1});

    unit->baseHp = 250.0f;
    unit->hp = 3.0f;
    unit->color = engine::Color(1, 0, 1, 1);
    // Acts at once, without a frame: hit points return to baseHp, from 3 to 250, and the colour
    // field is applied again.
    unit->ResetValues();
    EXPECT_FLOAT_EQ(unit->hp, 250.0f);
    ExpectColor(look->material()->GetColor(Obj::EmissionColor()), {1, 0, 1, 1});
    ExpectColor(look->material()->GetColor(Obj::BaseColor()), authored);
}

// Sockets fire in list order, and one without an item is passed over without stopping those after
// it.
TEST_F(UnitTest, UsePrimaryAndSecondaryUseTheirSocketsInOrderAndSkipEmptyOnes) {
    Unit* unit = MakeUnit({0, 0, 0});
    unit->primarySockets = {AddSocket(*unit, "Left"), AddSocket(*unit, "Empty", true), AddSocket(*unit, "Right")};
    unit->secondarySockets = {AddSocket(*unit, "Turret")};
    engine_test::CallLog().clear();
    unit->UsePrimary();
    EXPECT_EQ(engine_test::CallLog(), (std::vector<std::string>{"Left.Use", "Right.Use"}));
    engine_test::CallLog().clear();
    // Two calls in a row give two uses, as the unit itself sets no pause between them.
    unit->UseSecondary();
    unit->UseSecondary();
    EXPECT_EQ(engine_test::CallLog(), (std::vector<std::string>{"Turret.Use", "Turret.Use"}));

    // A socket destroyed with its item is skipped as well.
    engine::Object::Destroy(unit->primarySockets[0]->gameObject());
    Frame();
    engine_test::CallLog().clear();
    unit->UsePrimary();
    EXPECT_EQ(engine_test::CallLog(), (std::vector<std::string>{"Right.Use"}));
}

}  // namespace
}  // namespace VoltrikTest
