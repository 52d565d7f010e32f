/*
 * Simulates particles on the CPU and rebuilds them as quads whenever they are drawn. Update hands
 * the frame time to Simulate, which first ages and moves the live particles, then emits new ones
 * for the elapsed span, and last checks whether the stop action is due. Rate, bursts and Emit all
 * end in EmitOne, which takes its values from the system's own generator. Render and WorldBounds
 * only read the particles, applying the object's matrix when they are simulated in local space.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {
// Systems seeded automatically draw distinct sequences, in creation order.
std::uint64_t nextAutomaticSeed = 0x9E3779B97F4A7C15ull;

// One SplitMix64 step: the state advances by a fixed constant and a mixed copy is returned, so
// zero is a valid state too.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void ParticleBurst::Reflect(FieldVisitor& v) {
    v.Field("time", time, FieldRule::NonNegative());
    v.Field("count", count, FieldRule::Range(0, ParticleSystem::MaxParticlesLimit));
}

void ParticleShape::Reflect(FieldVisitor& v) {
    v.Field("type", type);
    v.Field("angle", angle, FieldRule::Range(0.0, 90.0));
    v.Field("radius", radius, FieldRule::NonNegative());
}

void ParticleSystem::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    v.Field("duration", duration, FieldRule::Positive());
    v.Field("looping", looping);
    v.Field("playOnAwake", playOnAwake);
    v.Field("startLifetime", startLifetime, FieldRule::NonNegative());
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize, FieldRule::NonNegative());
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("endSize", endSize, FieldRule::NonNegative());
    v.Field("gravityModifier", gravityModifier);
    v.Field("rateOverTime", rateOverTime, FieldRule::Range(0.0, MaxRateOverTime));
    v.Field("bursts", bursts);
    v.Field("shape", shape);
    v.Field("simulationSpace", simulationSpace);
    v.Field("stopAction", stopAction);
    v.Field("maxParticles", maxParticles, FieldRule::Range(0, MaxParticlesLimit));
    v.Field("randomSeed", randomSeed);
}

void ParticleSystem::SeedIfNeeded() {
    if (seeded_) return;
    // Going through uint32 keeps a negative seed from being sign-extended: -1 becomes 4294967295.
    // Seed 0 draws from the shared sequence and advances it for the next system.
    random_ = randomSeed != 0 ? static_cast<std::uint64_t>(static_cast<std::uint32_t>(randomSeed)) : SplitMix(nextAutomaticSeed);
    seeded_ = true;
}

float ParticleSystem::Random01() {
    SeedIfNeeded();
    // The top 24 bits fit a float exactly, so the result stays below 1: the largest is 16777215 /
    // 16777216.
    return static_cast<float>(SplitMix(random_) >> 40) / static_cast<float>(1u << 24);
}

float ParticleSystem::RandomRange(glm::vec2 range) { return range.x + (range.y - range.x) * Random01(); }

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Play() {
    // After Stop, a new Play restarts the cycle and cancels a pending stop action; particles still
    // alive are kept.
    if (emitting_) return;
    playing_ = true;
    emitting_ = true;
    stopActionPending_ = false;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
}

void ParticleSystem::Stop() {
    // A non-looping system whose cycle has ended is still playing while particles live, so both
    // flags are tested. The stop action is left to FinishIfDone.
    if (!playing_ && !emitting_) return;
    playing_ = false;
    emitting_ = false;
    stopActionPending_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    const glm::mat4 m = transform() ? transform()->LocalToWorldMatrix() : glm::mat4(1.0f);
    EmitMany(count, m);
}

void ParticleSystem::EmitMany(long long count, const glm::mat4& localToWorld) {
    // A request beyond the free room would only spin: every further particle is refused.
    const long long room = static_cast<long long>(maxParticles) - static_cast<long long>(particles_.size());
    // A negative count, or negative room after maxParticles was lowered, runs the loop zero times.
    for (long long i = 0; i < std::min(count, room); ++i) EmitOne(localToWorld);
}

void ParticleSystem::EmitOne(const glm::mat4& localToWorld) {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    glm::vec3 position, direction;
    if (shape.type == ParticleShapeType::Sphere) {
        // A uniform direction, and a radius that fills the ball evenly.
        const float z = Random01() * 2.0f - 1.0f, a = Random01() * glm::two_pi<float>();
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {r * std::cos(a), r * std::sin(a), z};
        // The cube root offsets volume growing with the cube of the radius: a draw of 0.125 lands
        // at half the radius, so an eighth of the particles fill the inner half.
        position = direction * shape.radius * std::cbrt(Random01());
    } else {
        // The square root does the same for an area: a draw of 0.25 gives half the radius, which
        // encloses a quarter of the disc.
        const float a = Random01() * glm::two_pi<float>(), d = std::sqrt(Random01());
        const glm::vec2 disc(std::cos(a) * d, std::sin(a) * d);
        // The clamp keeps the tangent finite, since the field admits 90 degrees. The lean grows
        // with the distance from the centre: at 45 degrees the tangent is 1, so a particle at the
        // rim leaves at 45 degrees and one in the middle goes straight along +z.
        const float spread = std::tan(glm::radians(std::clamp(shape.angle, 0.0f, 89.0f)));
        position = glm::vec3(disc * shape.radius, 0.0f);
        direction = glm::normalize(glm::vec3(disc * spread, 1.0f));
    }
    Particle p;
    const float speed = RandomRange(startSpeed);
    if (simulationSpace == ParticleSimulationSpace::World) {
        p.position = glm::vec3(localToWorld * glm::vec4(position, 1.0f));
        // A w of 0 leaves out the translation, and dividing by the length takes out the object's
        // scale, so speed is in world units. A direction scaled to zero falls back to the
        // untransformed one.
        const glm::vec3 worldDirection(localToWorld * glm::vec4(direction, 0.0f));
        const float len = glm::length(worldDirection);
        p.velocity = (len > 0.0f ? worldDirection / len : direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    p.age = 0.0f;
    // Kept above zero because Render divides by it.
    p.lifetime = std::max(RandomRange(startLifetime), 1e-4f);
    p.size = RandomRange(startSize);
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to) {
    const glm::mat4 m = transform() ? transform()->LocalToWorldMatrix() : glm::mat4(1.0f);
    // The span includes its start but not its end, so a burst at 0.5 fires once across the steps
    // 0.4 to 0.5 and 0.5 to 0.6, in the second.
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to)
            EmitMany(b.count, m);
}

void ParticleSystem::Simulate(float seconds) {
    // A step of zero changes nothing, so a pending stop action also waits while time stands still.
    if (seconds <= 0.0f) return;
    // Gravity pulls down in the world; a local simulation sees it through the object's rotation.
    glm::vec3 gravity(0.0f, -Gravity * gravityModifier, 0.0f);
    if (simulationSpace == ParticleSimulationSpace::Local && gravityModifier != 0.0f && transform())
        gravity = transform()->InverseTransformDirection(gravity);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which avoids shifting the rest but changes their
            // order. The index stays put because the moved particle has not had this step yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        ++i;
    }

    // Emission follows the movement, so new particles keep age 0 and their start position until
    // the next step.
    if (emitting_) {
        // The lower limit keeps the wrapping loop below finite: a cycle of zero would never bring
        // the time down.
        const float cycle = std::max(duration, 0.01f);
        float from = time_, to = time_ + seconds;
        const glm::mat4 m = transform() ? transform()->LocalToWorldMatrix() : glm::mat4(1.0f);
        // A single cycle emits only up to its end: at 4.9 of 5 seconds, a step of 0.3 counts as
        // 0.1.
        const float emitting = looping ? seconds : std::max(0.0f, std::min(to, cycle) - from);
        // The fraction carries over between steps: at 10 a second, steps of 0.25 emit 2, then 3.
        emitDebt_ += rateOverTime * emitting;
        // Whole particles due, taken from the debt in double: a float beyond int's range has no int.
        const double due = std::floor(static_cast<double>(emitDebt_));
        emitDebt_ -= static_cast<float>(due);
        // The full amount has already left the debt, so particles refused by the limit or for lack
        // of room are dropped, not emitted later.
        EmitMany(static_cast<long long>(std::min(due, static_cast<double>(MaxParticlesLimit))), m);
        // Each turn fires the bursts of one cycle's share of the step. With a cycle of 1, a step
        // from 0.8 to 2.3 covers 0.8 to 1, then 0 to 1, then 0 to 0.3, and 0.3 becomes the new
        // time.
        while (true) {
            EmitBursts(from, std::min(to, cycle));
            if (to < cycle) break;
            if (!looping) {
                emitting_ = false;
                stopActionPending_ = true;
                to = cycle;
                break;
            }
            from = 0.0f;
            to -= cycle;
        }
        time_ = to;
    }
    FinishIfDone();
}

void ParticleSystem::FinishIfDone() {
    // Particles emitted by hand on a system that never played leave the flag unset and trigger
    // nothing. The flag is cleared before the action, so each stop is answered once.
    if (emitting_ || !particles_.empty() || !stopActionPending_) return;
    playing_ = false;
    stopActionPending_ = false;
    switch (stopAction) {
        case ParticleStopAction::None: break;
        case ParticleStopAction::Disable: gameObject()->SetActive(false); break;
        case ParticleStopAction::Destroy: Object::Destroy(gameObject()); break;
    }
}

Bounds ParticleSystem::WorldBounds(const glm::mat4& m) const {
    if (particles_.empty()) {
        const glm::vec3 p(m[3]);
        return {p, p};
    }
    // The box starts inside out, so the first particle sets both corners.
    Bounds b{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    float largest = 0.0f;
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    for (const Particle& p : particles_) {
        const glm::vec3 w = local ? glm::vec3(m * glm::vec4(p.position, 1.0f)) : p.position;
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
        // Size runs linearly from p.size to p.size times endSize, so the larger end bounds it over
        // the whole life.
        largest = std::max(largest, p.size * std::max(1.0f, endSize));
    }
    b.min -= glm::vec3(largest * 0.5f);
    b.max += glm::vec3(largest * 0.5f);
    return b;
}

void ParticleSystem::Render(RenderContext& context, const Material& material, const glm::mat4& m) {
    if (particles_.empty()) return;
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    context.vertices.clear();
    context.indices.clear();
    context.vertices.reserve(particles_.size() * 4);
    context.indices.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        // Stays below 1, since Simulate removes a particle once its age reaches its lifetime.
        const float t = p.age / p.lifetime;
        // With endSize 3, a particle halfway through its life is twice its start size. The
        // object's scale does not enter here, even in local space.
        const float half = p.size * (1.0f + (endSize - 1.0f) * t) * 0.5f;
        const glm::vec3 c = local ? glm::vec3(m * glm::vec4(p.position, 1.0f)) : p.position;
        const glm::vec3 r = context.cameraRight * half, u = context.cameraUp * half;
        const std::uint32_t colour = VertexLayout::PackColor(Multiply(p.color, Lerp(Color::White(), endColor, t)));
        // Indices count from the quad's own first vertex: the second particle uses 4, 5, 6, 6, 7,
        // 4.
        const std::uint32_t first = static_cast<std::uint32_t>(context.vertices.size());
        context.vertices.push_back({c - r - u, {0, 0}, colour});
        context.vertices.push_back({c - r + u, {0, 1}, colour});
        context.vertices.push_back({c + r + u, {1, 1}, colour});
        context.vertices.push_back({c + r - u, {1, 0}, colour});
        context.indices.insert(context.indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
    context.DrawDynamic(context.vertices, context.indices, material);
}

std::shared_ptr<Material> ParticleSystem::DefaultMaterial() const { return BuiltinMaterial("Particles"); }

}  // namespace engine
