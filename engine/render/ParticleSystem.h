#pragma once
// ParticleSystem: CPU-simulated particles drawn as camera-facing squares in one batch (default
// material: the "Particles" shader, additive). A system emits `rateOverTime` particles a second
// and its bursts during each cycle of `duration` seconds while it plays, repeating when it loops.
// Each particle starts with a random lifetime, speed and size from the [min, max] ranges, the
// start colour and a direction from the emission shape, falls by gravityModifier x 9.81 m/s^2,
// and blends its colour and size towards endColor and endSize (multipliers) over its life.
//
// Play starts a new cycle unless the system is emitting already. Stop ends the emission; the live
// particles finish their lives. Once a system has stopped (by Stop, or a non-looping one at the
// end of its cycle) and its last particle died, stopAction runs (Destroy destroys the object:
// one-shot effects clean up after themselves). Particles move in Update by Time::deltaTime.
//
// Randomness comes from the system's own generator (seeded from randomSeed, or per system when
// it is 0), never from the shared engine::Random, whose sequence belongs to level generation.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/reflect/EnumEntry.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleShapeType { Sphere = 0, Cone = 1 };
enum class ParticleSimulationSpace { Local = 0, World = 1 };
enum class ParticleStopAction { None = 0, Disable = 1, Destroy = 2 };

inline std::span<const EnumEntry> EnumEntries(ParticleShapeType) {
    static constexpr std::array<EnumEntry, 2> e{{{"Sphere", 0}, {"Cone", 1}}};
    return e;
}
inline std::span<const EnumEntry> EnumEntries(ParticleSimulationSpace) {
    static constexpr std::array<EnumEntry, 2> e{{{"Local", 0}, {"World", 1}}};
    return e;
}
inline std::span<const EnumEntry> EnumEntries(ParticleStopAction) {
    static constexpr std::array<EnumEntry, 3> e{{{"None", 0}, {"Disable", 1}, {"Destroy", 2}}};
    return e;
}

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 30;
    void Reflect(FieldVisitor& visitor);
};

// Where particles start and which way they fly: a Sphere emits from its volume outwards; a
// Cone emits from a disc of `radius` along the object's +z, spreading up to `angle` degrees.
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float angle = 25.0f;
    float radius = 1.0f;
    void Reflect(FieldVisitor& visitor);
};

class ParticleSystem : public Renderer {
public:
    static constexpr const char* ClassName = "Engine.ParticleSystem";
    static constexpr float Gravity = 9.81f;
    // Bounds of what content may ask for: far above any effect, far below what stalls a frame.
    static constexpr int MaxParticlesLimit = 100000;
    static constexpr float MaxRateOverTime = 100000.0f;

    float duration = 5.0f;
    bool looping = true;
    // Plays whenever the system becomes enabled in a loaded scene (instantiated effects start).
    bool playOnAwake = true;
    glm::vec2 startLifetime{5.0f, 5.0f};  // [min, max] seconds
    glm::vec2 startSpeed{5.0f, 5.0f};     // [min, max] units per second
    glm::vec2 startSize{1.0f, 1.0f};      // [min, max] units
    Color startColor = Color::White();
    Color endColor = Color::White();
    float endSize = 1.0f;
    float gravityModifier = 0.0f;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    ParticleStopAction stopAction = ParticleStopAction::None;
    int maxParticles = 1000;
    int randomSeed = 0;

    void Play();
    void Stop();
    // Removes every live particle.
    void Clear();
    // Emits `count` particles now, playing or not, as far as maxParticles leaves room.
    void Emit(int count);
    // Advances the system by `seconds` (what Update does with the frame time).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }

    void Reflect(FieldVisitor& visitor) override;
    Bounds WorldBounds(const glm::mat4& localToWorld) const override;
    void Render(RenderContext& context, const Material& material, const glm::mat4& localToWorld) override;

protected:
    void OnEnable() override;
    void Update() override;
    std::shared_ptr<Material> DefaultMaterial() const override;

private:
    struct Particle {
        glm::vec3 position;  // in the simulation space
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };

    float Random01();
    float RandomRange(glm::vec2 range);
    void SeedIfNeeded();
    void EmitOne(const glm::mat4& localToWorld);
    // Emits up to `count` particles, as many as maxParticles leaves room for.
    void EmitMany(long long count, const glm::mat4& localToWorld);
    void EmitBursts(float from, float to);
    void FinishIfDone();

    std::vector<Particle> particles_;
    std::uint64_t random_ = 0;
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    bool stopActionPending_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
};

}  // namespace engine
