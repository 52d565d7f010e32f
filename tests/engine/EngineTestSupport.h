#pragma once
// Shared pieces of the engine core tests: a fixture that runs frames through the real main loop on
// the null backend with content read from tests/fixtures, a component that records every lifecycle
// callback into one shared log, a reflected component and data asset that exercise every kind of
// field the loader and the cloner handle, and a log recorder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/app/MainLoop.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Content.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/EnumEntry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/EngineReset.h"

namespace engine_test {

constexpr float FrameSeconds = 1.0f / 60.0f;

// ---- the lifecycle log ---------------------------------------------------------------------

// Every Recorder appends "<name>.<callback>" here; fixtures clear it between tests.
inline std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

// How many entries of the log are exactly `entry`.
inline int CountOf(const std::string& entry) {
    return static_cast<int>(std::count(CallLog().begin(), CallLog().end(), entry));
}

// The log entries that start with `prefix` ("Player." gives one object's callbacks).
inline std::vector<std::string> EntriesOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& e : CallLog())
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

// A behaviour that logs each callback under its object's name (or `tag` when set) and runs an
// optional hook after logging. Hooks are code only; content can set `tag` and `throwIn` (the
// name of a callback that throws InvalidOperation after logging).
class Recorder : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "EngineTest.Recorder";

    std::string tag;
    std::string throwIn;
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onFixedUpdate, onDisable, onDestroy;
    // Runs in the Awake of every Recorder, for those built from content (the fixture clears it).
    inline static std::function<void(Recorder&)> onAnyAwake;

    int updates = 0;
    int fixedUpdates = 0;
    // What Awake saw: the world position and the parent.
    glm::vec3 awakePosition{0.0f};
    engine::GameObject* awakeParent = nullptr;
    // Time::deltaTime as seen by the last Update and the last FixedUpdate.
    float updateDelta = -1.0f;
    float fixedDelta = -1.0f;
    bool fixedSawFixedStep = false;

    void Reflect(engine::FieldVisitor& v) override {
        Behaviour::Reflect(v);
        v.Field("tag", tag);
        v.Field("throwIn", throwIn);
    }

    std::string Label() const { return tag.empty() ? gameObject()->GetName() : tag; }

protected:
    void Awake() override {
        awakePosition = transform()->Position();
        awakeParent = gameObject()->parent();
        if (onAnyAwake) onAnyAwake(*this);
        Record("Awake", onAwake);
    }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void Update() override {
        ++updates;
        updateDelta = engine::Time::deltaTime;
        Record("Update", onUpdate);
    }
    void FixedUpdate() override {
        ++fixedUpdates;
        fixedDelta = engine::Time::deltaTime;
        fixedSawFixedStep = engine::Time::inFixedStep;
        Record("FixedUpdate", onFixedUpdate);
    }
    void OnDisable() override { Record("OnDisable", onDisable); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override {
        Record(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)", nullptr);
    }
    void OnApplicationQuit() override { Record("OnApplicationQuit", nullptr); }

private:
    void Record(const char* callback, const std::function<void(Recorder&)>& hook) {
        CallLog().push_back(Label() + "." + callback);
        // The hook may destroy this very component (DestroyImmediate); touch nothing after it.
        const bool throws = throwIn == callback;
        if (hook) hook(*this);
        if (throws) throw engine::InvalidOperation(std::string("thrown from ") + callback);
    }
};

// ---- a reflected component and data asset -------------------------------------------------

enum class Team { Neutral = 0, Red = 1, Blue = 2 };
inline std::span<const engine::EnumEntry> EnumEntries(Team) {
    static constexpr std::array<engine::EnumEntry, 3> entries{{{"Neutral", 0}, {"Red", 1}, {"Blue", 2}}};
    return entries;
}

enum class Ability { None = 0, Jump = 1, Dash = 2, Shield = 4 };
inline std::span<const engine::EnumEntry> EnumEntries(Ability) {
    static constexpr std::array<engine::EnumEntry, 4> entries{{{"None", 0}, {"Jump", 1}, {"Dash", 2}, {"Shield", 4}}};
    return entries;
}
inline bool EnumIsFlags(Ability) { return true; }

class Probe;

// A nested struct with references, as authored inside lists ("waypoints") and alone ("home").
struct Waypoint {
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> probe;
    float wait = 0.0f;

    void Reflect(engine::FieldVisitor& v) {
        v.Field("target", target);
        v.Field("probe", probe);
        v.Field("wait", wait);
    }
};

class TestAsset : public engine::DataAsset {
public:
    static constexpr const char* ClassName = "EngineTest.TestAsset";

    int weight = 0;
    std::string label;
    Team team = Team::Neutral;
    std::vector<float> costs;
    int loadedCalls = 0;

    void Reflect(engine::FieldVisitor& v) override {
        DataAsset::Reflect(v);
        v.Field("weight", weight);
        v.Field("label", label);
        v.Field("team", team);
        v.Field("costs", costs);
    }
    void OnLoaded() override { ++loadedCalls; }
};

// A second asset class, to check type mismatches.
class OtherAsset : public engine::DataAsset {
public:
    static constexpr const char* ClassName = "EngineTest.OtherAsset";
    int value = 0;
    void Reflect(engine::FieldVisitor& v) override {
        DataAsset::Reflect(v);
        v.Field("value", value);
    }
};

class Probe : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "EngineTest.Probe";

    int count = 0;
    float speed = 1.5f;
    std::string title = "untitled";
    bool flag = false;
    glm::vec3 offset{0.0f};
    engine::Color tint = engine::Color::White();
    Team team = Team::Neutral;
    Ability abilities = Ability::None;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> peer;
    engine::Ref<engine::Transform> anchor;
    std::vector<engine::Ref<engine::GameObject>> targets;
    std::vector<engine::Ref<Probe>> peers;
    std::vector<Waypoint> waypoints;
    Waypoint home;
    engine::Prefab<engine::GameObject> spawn;
    engine::AssetRef<TestAsset> data;
    engine::AssetRef<TestAsset> backup;

    void Reflect(engine::FieldVisitor& v) override {
        Behaviour::Reflect(v);
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("title", title);
        v.Field("flag", flag);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("team", team);
        v.Field("abilities", abilities);
        v.Field("target", target);
        v.Field("peer", peer);
        v.Field("anchor", anchor);
        v.Field("targets", targets);
        v.Field("peers", peers);
        v.Field("waypoints", waypoints);
        v.Field("home", home);
        v.Field("spawn", spawn);
        v.Field("data", data);
        v.Field("backup", backup);
    }
};

inline void RegisterTestTypes() {
    engine::TypeRegistry::RegisterComponent<Recorder>();
    engine::TypeRegistry::RegisterComponent<Probe>();
    engine::TypeRegistry::RegisterAsset<TestAsset>();
    engine::TypeRegistry::RegisterAsset<OtherAsset>();
}

// ---- log recorder ---------------------------------------------------------------------------

class LogCapture {
public:
    struct Record {
        std::string text;
        engine::LogType type;
    };

    LogCapture() {
        token_ = engine::Log::messageReceived.Subscribe(
            [this](const std::string& text, const std::string&, engine::LogType type) { records.push_back({text, type}); });
    }
    ~LogCapture() { engine::Log::messageReceived.Unsubscribe(token_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> OfType(engine::LogType type) const {
        std::vector<std::string> out;
        for (const Record& r : records)
            if (r.type == type) out.push_back(r.text);
        return out;
    }

    std::vector<Record> records;

private:
    engine::EventToken token_ = 0;
};

// ---- the fixture ----------------------------------------------------------------------------

// Every test starts from an empty engine reading content from tests/fixtures, and must leave it
// the same way: no scene, no object, default clocks, input and platform.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        engine::Content::SetRoot(VOLTRIK_TEST_FIXTURES);
        CallLog().clear();
        Recorder::onAnyAwake = nullptr;
        reset_ = EngineReset();
    }

    void TearDown() override {
        reset_.ResetAndCheck();
        engine::Content::SetRoot(VOLTRIK_DATA_DIR);
        CallLog().clear();
        Recorder::onAnyAwake = nullptr;
    }

    void Frame(int count = 1, float seconds = FrameSeconds) {
        for (int i = 0; i < count; ++i) loop.Frame(seconds);
    }

    // A new root object in the active scene with a Recorder; the Recorder's Awake and OnEnable
    // have run by the time this returns.
    static Recorder* Spawn(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<Recorder>();
    }

    engine::NullBackend backend;
    engine::MainLoop loop{backend};

private:
    EngineReset reset_;
};

}  // namespace engine_test
