// Particle systems run by the main loop with no GL context: emission by rate and bursts over
// cycles, stopping and one-shot clean-up, the particle cap, simulation spaces, and randomness
// that never touches the shared generator.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "RenderTestSupport.h"

namespace engine_test {
namespace {

using engine::ParticleSystem;

// Time passes here only through Frame, or through Simulate on a single system. Emit, Clear and
// Stop take effect at once, so counts can be checked right after them without running a frame.
class ParticleSystemTest : public EngineTest {
protected:
    // A system whose particles live long and stay put, so counts tell what was emitted.
    ParticleSystem* MakeSystem(const char* name = "Effect") {
        auto* ps = engine::GameObject::Create(name)->AddComponent<ParticleSystem>();
        // Both ends of the range are equal, which makes the value fixed, and it outlasts every
        // test that keeps it. The rate of 0 leaves bursts and Emit as the only sources until a
        // test sets one.
        ps->startLifetime = {100, 100};
        ps->startSpeed = {0, 0};
        ps->rateOverTime = 0;
        return ps;
    }
    // Runs frames for `seconds` of game time.
    void Seconds(float seconds) { Frame(static_cast<int>(std::lround(seconds / FrameSeconds))); }
};

TEST_F(ParticleSystemTest, BurstsFireOnceAtTheirTimeInEachCycle) {
    ParticleSystem* ps = MakeSystem();
    ps->duration = 0.5f;
    // Each entry is a time within the cycle and a count. Over the 0.5 s loop, 10 come at 0 and 5
    // at 0.25, and the next cycle brings 10 more at 0.5, so the totals run 10, 15, 25.
    ps->bursts = {{0.0f, 10}, {0.25f, 5}};
    EXPECT_TRUE(ps->isPlaying()) << "playOnAwake";

    Frame();
    EXPECT_EQ(ps->particleCount(), 10);
    Seconds(0.2f);
    EXPECT_EQ(ps->particleCount(), 10);
    Seconds(0.1f);
    EXPECT_EQ(ps->particleCount(), 15);
    Seconds(0.25f);
    EXPECT_EQ(ps->particleCount(), 25) << "the loop started again and fired its first burst";

    // Switched off shortly after the second cycle began. That cycle still runs to its end and
    // fires its burst at 0.25, 25 + 5 = 30, and no third one follows.
    ps->looping = false;
    Seconds(1.0f);
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "a finished cycle plays on while particles live";
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsThatManyASecond) {
    ParticleSystem* ps = MakeSystem();
    ps->rateOverTime = 30;
    Seconds(2.0f);
    // 30 a second for 2 seconds is 60. One particle either way is allowed for the fraction that a
    // frame can leave over.
    EXPECT_NEAR(ps->particleCount(), 60, 1);
}

TEST_F(ParticleSystemTest, AOneShotEffectDestroysItsObjectOnceItsLastParticleDied) {
    ParticleSystem* ps = MakeSystem("Explosion");
    ps->looping = false;
    ps->duration = 0.1f;
    ps->startLifetime = {0.2f, 0.3f};
    ps->bursts = {{0.0f, 20}};
    ps->stopAction = engine::ParticleStopAction::Destroy;
    // Turns false once the object is destroyed. The raw ps pointer has no such check, so it must
    // not be used after the second wait.
    engine::Ref<engine::GameObject> explosion(ps->gameObject());

    // The burst comes at the start and lifetimes run from 0.2 to 0.3 s: at this point emission has
    // ended but some particles still live, and by 0.4 s all are gone.
    Seconds(0.2f);
    ASSERT_TRUE(explosion);
    EXPECT_GT(ps->particleCount(), 0);
    Seconds(0.2f);
    EXPECT_FALSE(explosion) << "the effect cleaned up after itself";
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndPlayStartsAFreshCycle) {
    ParticleSystem* ps = MakeSystem();
    ps->rateOverTime = 60;
    Seconds(0.5f);
    const int emitted = ps->particleCount();
    ps->Play();
    // A restart would have set the time back to 0.
    EXPECT_GT(ps->time(), 0.4f) << "Play while emitting changes nothing";

    ps->Stop();
    // Unlike a cycle that ran out, an explicit Stop ends playing at once, even with particles
    // still alive.
    EXPECT_FALSE(ps->isPlaying());
    Seconds(0.5f);
    EXPECT_EQ(ps->particleCount(), emitted) << "no new particles, the old ones live on";

    ps->Play();
    // Exact, because Play resets the clock and no frame has run since.
    EXPECT_EQ(ps->time(), 0.0f);
    Seconds(0.5f);
    EXPECT_GT(ps->particleCount(), emitted);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmitWorksWhileStoppedAndStopsAtTheCap) {
    ParticleSystem* ps = MakeSystem();
    ps->playOnAwake = false;
    ps->Stop();
    ps->maxParticles = 50;
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 20);
    // Only 30 of the 100 fit. The rest are dropped without an error, and the 20 already there
    // stay.
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(ParticleSystemTest, RequestsFarBeyondTheCapEndTheFrameAtTheCap) {
    // Set from code, where no content check stands between the numbers and the loop.
    ParticleSystem* ps = MakeSystem();
    ps->maxParticles = 500;
    ps->bursts = {{0.0f, 2000000000}};
    // Far more per frame than an int can hold, and converting such a float to int is undefined in
    // C++. The request has to be limited to the free room first.
    ps->rateOverTime = 1e30f;
    // The second frame starts with the system already full, so it covers the case where no room is
    // left.
    Frame(2);
    EXPECT_EQ(ps->particleCount(), 500);
    ps->Clear();
    ps->Emit(2000000000);
    EXPECT_EQ(ps->particleCount(), 500);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAMovingObjectLocalOnesFollowIt) {
    for (auto space : {engine::ParticleSimulationSpace::World, engine::ParticleSimulationSpace::Local}) {
        ParticleSystem* ps = MakeSystem();
        ps->simulationSpace = space;
        ps->shape.type = engine::ParticleShapeType::Sphere;
        // No radius, size or speed: all particles are a single point, and the centre of the bounds
        // is exactly where they are.
        ps->shape.radius = 0.0f;
        ps->startSize = {0, 0};
        ps->Emit(3);
        // Moved after emitting and without running a frame. World particles keep the origin they
        // were born at, while local ones are carried along to x = 10.
        ps->transform()->SetPosition({10, 0, 0});
        const engine::Bounds b = ps->bounds();
        const float expected = space == engine::ParticleSimulationSpace::World ? 0.0f : 10.0f;
        EXPECT_NEAR(b.Center().x, expected, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, RandomnessIsTheSystemsOwnAndRepeatsWithItsSeed) {
    engine::Random::InitState(42);
    const engine::Random::State before = engine::Random::GetState();
    auto spread = [this](int seed) {
        ParticleSystem* ps = MakeSystem();
        ps->playOnAwake = false;
        // Set before Emit, since the speeds and directions are drawn when the particles are
        // emitted.
        ps->randomSeed = seed;
        ps->startSpeed = {1, 5};
        ps->shape.type = engine::ParticleShapeType::Cone;
        ps->Emit(25);
        // Moves the particles on by a second without the main loop, so the random speeds and
        // directions show up in the bounds.
        ps->Simulate(1.0f);
        return ps->bounds();
    };
    const engine::Bounds a = spread(7), b = spread(7), c = spread(8);
    // Compared exactly: the same seed gives the same draws and the same arithmetic, so not even
    // rounding may differ.
    EXPECT_EQ(a.min, b.min);
    EXPECT_EQ(a.max, b.max);
    EXPECT_NE(a.max, c.max);
    EXPECT_EQ(engine::Random::GetState(), before) << "level generation owns the shared generator's sequence";
}

}  // namespace
}  // namespace engine_test
