/*
 * Creates objects at a steady period while the area around it is free, and gives them its own
 * fraction, colour and mods. Update tests the area first, shows the result through its colour and
 * its own collider, and only then advances the timer. An occupied area returns early, so the
 * countdown pauses and later resumes where it stopped.
 */
#include "Voltrik/Objects/Units/Spawner/Spawner.h"

#include <array>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Components/Bot.h"

namespace Voltrik {

namespace {

// Mod::Reflect uses a type's number as an index into this table, so the entries must stay in value
// order without gaps.
constexpr engine::EnumEntry ModTypeEntries[] = {
    {"ScanRange", 0}, {"ScanNumber", 1}, {"ShotRange", 2}, {"Hp", 3}, {"Speed", 4},
};

// Truncation toward zero that stays defined for values no int holds.
int TruncateToInt(float value) {
    // NaN fails both comparisons below, and converting it to int is undefined, so it is handled
    // first.
    if (std::isnan(value)) return 0;
    // The largest 32-bit int rounds up to 2147483648 as a float, which no such int holds, hence >=
    // and not >. Inside the limits 19.9 becomes 19 and -19.9 becomes -19.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

std::span<const engine::EnumEntry> EnumEntries(Spawner::ModType) { return ModTypeEntries; }

void Spawner::Mod::Reflect(engine::FieldVisitor& v) {
    v.Field("type", type);
    v.Field("value", value);
    const bool isRangeOrSpeed = type == ModType::ScanRange || type == ModType::ShotRange || type == ModType::Speed;
    // Written as a negated >= so that NaN, for which each comparison is false, is rejected along
    // with negative values.
    if (isRangeOrSpeed && !(value >= 0.0f))
        v.RejectField("value", "a " + std::string(ModTypeEntries[static_cast<int>(type)].name) +
                                   " mod needs a value of 0 or more");
    // The upper bound is exclusive and one above the maximum because Modify truncates the value:
    // the maximum plus 0.9 still ends up as the maximum.
    if (type == ModType::ScanNumber && !(value >= 0.0f && value < Components::Bot::MaxScanNumber + 1.0f))
        v.RejectField("value", "a ScanNumber mod needs a value from 0 to " +
                                   std::to_string(Components::Bot::MaxScanNumber));
}

void Spawner::Modify(Obj& obj, const std::string& fraction, const engine::Color& color, const std::vector<Mod>& mods) {
    obj.fraction = fraction;
    obj.color = color;
    Components::Bot* bot = obj.gameObject()->GetComponent<Components::Bot>();
    // Compares the exact dynamic type, so a class derived from Unit, such as Spawner, yields null.
    // Hp and Speed mods then do nothing, while fraction, colour and the bot mods still apply.
    Unit* unit = typeid(obj) == typeid(Unit) ? static_cast<Unit*>(&obj) : nullptr;
    // Mods apply in list order, so the last of a type wins: Hp 5 followed by Hp 8 leaves 8.
    for (const Mod& mod : mods) {
        switch (mod.type) {
            case ModType::ScanRange:
                if (bot) bot->scanRange = mod.value;
                break;
            case ModType::ScanNumber:
                if (bot) bot->scanNumber = TruncateToInt(mod.value);
                break;
            case ModType::ShotRange:
                if (bot) bot->shotRange = mod.value;
                break;
            case ModType::Hp:
                if (unit) {
                    unit->baseHp = mod.value;
                    unit->hp = mod.value;
                }
                break;
            case ModType::Speed:
                if (unit) unit->baseSpeed = mod.value;
                break;
            default:
                // Thrown in the middle of the list: the fraction, the colour and the mods before
                // this one have already been applied.
                throw engine::ArgumentOutOfRange(
                    "Specified argument was out of the range of valid values. (Parameter 'type')\nActual value was " +
                    std::to_string(static_cast<int>(mod.type)) + ".");
        }
    }
}

void Spawner::Start() {
    Unit::Start();
    SetColor(color, color);
    // Starting with a full period delays the first object; with a period of 0 it can appear in the
    // first free frame.
    spawnTimer = spawnPeriod;
}

void Spawner::Update() {
    if (hp <= 0.0f) Death();

    occupied = AreaOccupied();
    engine::SphereCollider* own = spawnCollider.Get();
    if (occupied) {
        if (own) own->SetEnabled(false);
        SetColor(disabledColor, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
        return;
    }
    if (own) own->SetEnabled(true);
    SetColor(color, color);
    // A period of 1 s with frames of 0.25 s takes four free frames to reach 0, and the fifth
    // spawns. The spawning frame does not count down.
    if (spawnTimer <= 0.0f) {
        // The timer restarts before the object is made, so a template that fails to modify
        // waits a period like any other rather than being retried every frame.
        spawnTimer = spawnPeriod;
        Spawn();
    } else {
        spawnTimer -= engine::Time::deltaTime;
    }
}

bool Spawner::AreaOccupied() const {
    // One foreign collider settles the answer, so a small buffer is enough as long as it holds two
    // entries, one of which the spawner's own collider may take.
    std::array<engine::Collider*, AreaBufferSize> buffer{};
    const int found =
        engine::Physics::OverlapSphereNonAlloc(transform()->Position(), restrictedRadius, buffer, layerMask.value);
    const engine::Collider* own = spawnCollider.Get();
    for (int i = 0; i < found; ++i) {
        const engine::Collider* collider = buffer[static_cast<std::size_t>(i)];
        // Skipping its own collider keeps the spawner from blocking itself once Update has enabled
        // it again.
        if (collider && collider != own) return true;
    }
    return false;
}

void Spawner::Spawn() {
    // A spawner without a template has nothing to make.
    if (!spawnedObject) return;
    Obj* created = engine::Instantiate(spawnedObject, transform()->Position(), transform()->Rotation());
    // The mods and colours are read at this moment, so changing them later affects only objects
    // spawned afterwards.
    if (created) Modify(*created, fraction, color, mods);
}

void Spawner::Reflect(engine::FieldVisitor& v) {
    Unit::Reflect(v);
    v.Field("spawnedObject", spawnedObject);
    v.Field("spawnPeriod", spawnPeriod, engine::FieldRule::NonNegative());
    v.Field("restrictedRadius", restrictedRadius, engine::FieldRule::NonNegative());
    v.Field("layerMask", layerMask.value);
    v.Field("disabledColor", disabledColor);
    v.Field("spawnCollider", spawnCollider);
    v.Field("mods", mods);
}

}  // namespace Voltrik
