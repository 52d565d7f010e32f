// The level exit: charge and discharge frame by frame, the glow's blend toward white, exactly one
// level change per full charge, and who is inside (linked colliders, counted per collider;
// destroyed units drop out).
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Objects/UnitWorld.h"
#include "Voltrik/Components/Exit.h"
#include "Voltrik/Components/ObjectLink.h"

namespace VoltrikTest {
namespace {

using Voltrik::Exit;
using Voltrik::Unit;
using Voltrik::Components::ObjectLink;

// Counts the level changes it would start.
class ExitTest_CountingExit : public Exit {
public:
    int changes = 0;

protected:
    void StartLevelChange() override { ++changes; }
};

const engine::Color ExitTest_Glow{0.2f, 0.4f, 0.0f, 0.5f};

class ExitTest : public UnitWorld {
protected:
    // A trigger box of edge 4 at the origin with a renderer glowing ExitTest_Glow, started unless
    // `start` is false.
    ExitTest_CountingExit* MakeExit(bool start = true) {
        engine::GameObject* go = engine::GameObject::Create("ExitZone");
        auto* zone = go->AddComponent<engine::BoxCollider>();
        zone->SetSize({4, 4, 4});
        zone->SetIsTrigger(true);
        go->AddComponent<engine::MeshRenderer>()->material()->SetColor(Exit::EmissionColor(), ExitTest_Glow);
        auto* exit = go->AddComponent<ExitTest_CountingExit>();
        if (start) Frame();
        return exit;
    }

    // A unit of `fraction` far from the exit whose own box links to it.
    static Unit* MakeLinkedUnit(const std::string& name, const std::string& fraction) {
        Unit* unit = MakeUnit({50, 0, 0}, name);
        unit->fraction = fraction;
        unit->gameObject()->AddComponent<ObjectLink>()->target = engine::Ref<engine::Object>(unit);
        return unit;
    }

    static void Place(Unit* unit, const glm::vec3& position) { unit->rigidBody->SetPosition(position); }

    static int Listed(const Exit& exit, const Unit* unit) {
        int n = 0;
        for (const auto& ref : exit.units) n += ref.Get() == unit;
        return n;
    }

    static engine::Color Emission(const Exit& exit) {
        return exit.gameObject()->GetComponent<engine::Renderer>()->material()->GetColor(Exit::EmissionColor());
    }
};

// One frame of `Frame` seconds from a given charge, with or without a green unit inside.
TEST_F(ExitTest, ChargeAndDischargeOverOneFrame) {
    constexpr float Frame = 0.25f;
    struct Case {
        const char* name;
        float charge;
        bool green;
        bool red;
        float after;
        int changes;
    };
    const Case cases[] = {
        {"empty, at rest", 0.0f, false, false, 0.0f, 0},
        {"green charges by the frame time", 0.0f, true, false, 0.25f, 0},
        {"green, just below full", 4.5f, true, false, 4.75f, 0},
        {"green reaches full exactly: one change, back to 0", 4.75f, true, false, 0.0f, 1},
        {"green overshoots full: one change, back to 0", 4.9f, true, false, 0.0f, 1},
        {"nobody: discharges by the frame time", 3.0f, false, false, 2.75f, 0},
        {"nobody: undershoots 0 by one frame", 0.1f, false, false, -0.15f, 0},
        {"nobody: the next frame clamps the undershoot", -0.15f, false, false, 0.0f, 0},
        {"green from an undershoot", -0.15f, true, false, 0.1f, 0},
        {"another fraction neither charges", 2.0f, false, true, 1.75f, 0},
        {"nor blocks", 2.0f, true, true, 2.25f, 0},
    };
    ExitTest_CountingExit* exit = MakeExit();
    Unit* green = MakeLinkedUnit("Green", "green");
    Unit* red = MakeLinkedUnit("Red", "red");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exit->units.clear();
        if (c.green) exit->units.emplace_back(green);
        if (c.red) exit->units.emplace_back(red);
        exit->charge = c.charge;
        exit->changes = 0;
        ExitTest::Frame(1, Frame);
        EXPECT_NEAR(exit->charge, c.after, 1e-5f);
        EXPECT_EQ(exit->changes, c.changes);
    }
}

TEST_F(ExitTest, TheGlowBlendsFromItsInitialColourToWhite) {
    struct Case {
        float charge;
        engine::Color color;
    };
    const Case cases[] = {
        {0.0f, ExitTest_Glow},
        {2.5f, {0.6f, 0.7f, 0.5f, 0.75f}},
        {5.0f, {1, 1, 1, 1}},
        {-0.2f, ExitTest_Glow},  // an undershoot shows as empty
        {5.3f, {1, 1, 1, 1}},    // an overshoot as full
    };
    ExitTest_CountingExit* exit = MakeExit();
    EXPECT_EQ(exit->renderer.Get(), exit->gameObject()->GetComponent<engine::Renderer>());
    EXPECT_EQ(exit->initialColor.g, ExitTest_Glow.g);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charge);
        exit->charge = c.charge;
        const engine::Color got = exit->ChargeColor();
        EXPECT_NEAR(got.r, c.color.r, 1e-6f);
        EXPECT_NEAR(got.g, c.color.g, 1e-6f);
        EXPECT_NEAR(got.b, c.color.b, 1e-6f);
        EXPECT_NEAR(got.a, c.color.a, 1e-6f);
    }

    // The frame writes the blend of its new charge into the renderer's own material.
    Unit* green = MakeLinkedUnit("Green", "green");
    exit->units.assign({engine::Ref<Unit>(green)});
    exit->charge = 2.25f;
    Frame(1, 0.25f);
    EXPECT_NEAR(Emission(*exit).r, 0.6f, 1e-6f);
    EXPECT_NEAR(Emission(*exit).a, 0.75f, 1e-6f);
}

TEST_F(ExitTest, TheHeroHeldInsideFiveSecondsAndAFrameStartsExactlyOneLevelChange) {
    ExitTest_CountingExit* exit = MakeExit();
    Unit* hero = MakeLinkedUnit("Hero", "green");
    Place(hero, {0, 0, 0});
    Steps(1);
    ASSERT_EQ(Listed(*exit, hero), 1);
    exit->charge = 0.0f;

    // 5 s of 1/60 s frames, give or take the rounding of their sum, starts the change.
    int frames = 0;
    while (exit->changes == 0 && frames < 400) {
        Frame();
        ++frames;
    }
    EXPECT_GE(frames, 299);
    EXPECT_LE(frames, 301);
    EXPECT_EQ(exit->changes, 1);
    EXPECT_EQ(exit->charge, 0.0f);

    // Staying on starts a second change only after another full charge.
    Frame(290);
    EXPECT_EQ(exit->changes, 1);
    Frame(12);
    EXPECT_EQ(exit->changes, 2);
}

TEST_F(ExitTest, LeavingAfterThreeSecondsAndComingBackAfterOneResumesFromAboutTwo) {
    ExitTest_CountingExit* exit = MakeExit();
    Unit* hero = MakeLinkedUnit("Hero", "green");
    Place(hero, {0, 0, 0});
    Steps(1);
    exit->charge = 0.0f;
    Frame(180);
    EXPECT_NEAR(exit->charge, 3.0f, 0.05f);
    Place(hero, {50, 0, 0});
    Frame(60);
    EXPECT_EQ(Listed(*exit, hero), 0);
    Place(hero, {0, 0, 0});
    Steps(1);
    EXPECT_EQ(Listed(*exit, hero), 1);
    EXPECT_NEAR(exit->charge, 2.0f, 0.05f);
    EXPECT_EQ(exit->changes, 0);
}

TEST_F(ExitTest, AUnitIsListedOncePerLinkedColliderInsideAndUnlinkedCollidersCountNot) {
    ExitTest_CountingExit* exit = MakeExit();
    Unit* twin = MakeLinkedUnit("Twin", "green");
    engine::GameObject* pod = engine::GameObject::Create("Pod");
    pod->transform()->SetParent(twin->transform(), false);
    pod->transform()->SetLocalPosition({3, 0, 0});
    pod->AddComponent<engine::BoxCollider>();
    pod->AddComponent<ObjectLink>()->target = engine::Ref<engine::Object>(twin);
    Unit* bare = MakeUnit({50, 0, 0}, "Bare");
    bare->fraction = "green";
    Unit* odd = MakeUnit({50, 0, 0}, "Odd");
    odd->gameObject()->AddComponent<ObjectLink>()->target = engine::Ref<engine::Object>(odd->gameObject());

    // Both boxes inside, then only the pod, then neither.
    Place(twin, {-1, 0, 0});
    Place(bare, {0, 0, 1});
    Place(odd, {0, 0, -1});
    Steps(2);
    EXPECT_EQ(Listed(*exit, twin), 2);
    EXPECT_EQ(exit->units.size(), 2u) << "a collider without a link, or linked to no unit, is not listed";
    Place(twin, {-4.5f, 0, 0});
    Steps(2);
    EXPECT_EQ(Listed(*exit, twin), 1);
    exit->charge = 1.0f;
    Frame();
    EXPECT_GT(exit->charge, 1.0f) << "still charging on the one collider inside";
    Place(twin, {50, 0, 0});
    Steps(2);
    EXPECT_TRUE(exit->units.empty());
}

TEST_F(ExitTest, AUnitDestroyedInsideStopsCountingInTheFrameItIsMarked) {
    ExitTest_CountingExit* exit = MakeExit();
    Unit* hero = MakeLinkedUnit("Hero", "green");
    Place(hero, {0, 0, 0});
    Steps(1);
    exit->charge = 0.0f;
    Frame(60);
    const float charged = exit->charge;
    EXPECT_NEAR(charged, 1.0f, 0.05f);

    // Its collider sends no leave, yet the zone empties and the charge falls from now on.
    engine::Object::Destroy(hero->gameObject());
    Frame();
    EXPECT_TRUE(exit->units.empty());
    EXPECT_LT(exit->charge, charged);
    Frame(59);
    EXPECT_NEAR(exit->charge, 0.0f, 0.05f);
    EXPECT_EQ(exit->changes, 0);
}

TEST_F(ExitTest, AUnitStandingWhereTheExitAppearsIsListedFromTheFirstStep) {
    Unit* hero = MakeLinkedUnit("Hero", "green");
    Place(hero, {0, 0, 0});
    Steps(1);
    // The zone's first step reports the hero before the exit's Start runs, in the same frame.
    ExitTest_CountingExit* exit = MakeExit(false);
    Steps(1);
    EXPECT_EQ(Listed(*exit, hero), 1);
    Frame();
    EXPECT_GT(exit->charge, 0.0f);
}

TEST_F(ExitTest, AnExitWithoutARendererSaysSoByNameAndStillCharges) {
    engine_test::LogCapture log;
    engine::GameObject* go = engine::GameObject::Create("BareExit");
    auto* zone = go->AddComponent<engine::BoxCollider>();
    zone->SetIsTrigger(true);
    auto* exit = go->AddComponent<ExitTest_CountingExit>();
    Frame();
    bool reported = false;
    for (const auto& r : log.records)
        reported |= r.text.find("[BareExit][Exit] No renderer on the exit's object") != std::string::npos;
    EXPECT_TRUE(reported);
    Unit* green = MakeLinkedUnit("Green", "green");
    exit->units.assign({engine::Ref<Unit>(green)});
    Frame(1, 0.5f);
    EXPECT_FLOAT_EQ(exit->charge, 0.5f);
}

}  // namespace
}  // namespace VoltrikTest
