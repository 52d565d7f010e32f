/*
 * Runs an endless show as a state machine that Update advances once a frame: Idle starts a level,
 * Generating waits for it, Playing watches the unit, and Resting pauses after a death or a
 * finished run. Two levels can exist side by side: BeginLevel fills next_, LevelStands reports
 * when it is usable, and ShowNextLevel moves it to shown_. SpawnUnit takes its start position from
 * shown_, so it has to come after ShowNextLevel. A failure sets broken_, which is not cleared
 * again and ends the show. The camera moves after the phase step, so it follows the unit that step
 * left in place.
 */
#include "Voltrik/Components/AttractMode.h"

#include <cmath>
#include <exception>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Components/Controller.h"
#include "Voltrik/Components/Exit.h"
#include "Voltrik/Components/Sleeper.h"
#include "Voltrik/Managers/GameManager.h"
#include "Voltrik/Managers/MainManager.h"

namespace Voltrik::Components {

namespace {
// The share of the way to a goal that an easing with time constant `seconds` covers in `dt`.
float Ease(float dt, float seconds) { return seconds > 0.0f ? 1.0f - std::exp(-dt / seconds) : 1.0f; }

// "data/scenes/Level-0.json: Attract > Voltrik.Components.AttractMode", for content errors.
std::string ContentPlace(const engine::Component& component) {
    std::string objectPath;
    // Walks from the component's object up to its root, putting each parent in front: an object B
    // under A gives "A/B".
    for (const engine::GameObject* go = component.gameObject(); go; go = go->parent())
        objectPath = objectPath.empty() ? go->GetName() : go->GetName() + "/" + objectPath;
    const engine::Scene* scene = component.gameObject()->scene();
    std::string file = "scene";
    if (scene && !scene->GetPath().empty()) {
        file = engine::Content::DisplayPath(scene->GetPath());
    } else if (scene) {
        file = "scene \"" + scene->GetName() + "\"";
    }
    return file + ": " + objectPath + " > " + AttractMode::ClassName;
}
}  // namespace

Locations::Level1Generator* AttractMode::CurrentGenerator() const {
    engine::GameObject* shown = shown_.Get();
    return shown ? shown->GetComponent<Locations::Level1Generator>() : nullptr;
}

void AttractMode::CheckContent() const {
    const std::string place = ContentPlace(*this);
    const engine::GameObject* templateObject = level.Get();
    if (!templateObject)
        throw engine::ContentError(place + ", field \"level\": not set; name the inactive object with the level's generator");
    if (!templateObject->GetComponent<Locations::Level1Generator>())
        throw engine::ContentError(place + ", field \"level\": \"" + templateObject->GetName() +
                                   "\" has no Voltrik.Locations.Level1Generator");
    if (unitPrefabs.empty())
        throw engine::ContentError(place + ", field \"unitPrefabs\": empty; list the unit templates (\"Units/NAME\")");
    for (std::size_t i = 0; i < unitPrefabs.size(); ++i) {
        if (!unitPrefabs[i].Get())
            throw engine::ContentError(place + ", field \"unitPrefabs[" + std::to_string(i) +
                                       "]\": not a template with a Voltrik.Unit on its root");
    }
}

void AttractMode::Start() {
    try {
        CheckContent();
    } catch (...) {
        // Set before the error leaves Start, so Update returns at once and never works with fields
        // that failed the check.
        broken_ = true;
        throw;
    }
    // The template stays as authored; the show works on copies of it.
    if (level->activeSelf()) level->SetActive(false);
}

void AttractMode::OnDestroy() {
    // A generation still running is dropped with the show; its level object goes with the scene.
    generation_ = {};
}

void AttractMode::Update() {
    if (broken_) return;
    // Before its scene is the active one (while the flow still switches scenes) anything created
    // here would land in another scene.
    if (engine::SceneManager::GetActiveScene() != gameObject()->scene()) return;
    const float dt = engine::Time::deltaTime;
    switch (phase_) {
        case Phase::Idle:
            BeginLevel();
            break;
        case Phase::Generating:
            if (LevelStands()) {
                ShowNextLevel();
                SpawnUnit();
            }
            break;
        case Phase::Playing:
            levelClock_ += dt;
            // Nothing reports a death to this class; it is noticed by the unit's reference coming
            // up empty.
            if (!unit_) {
                ++deaths_;
                Rest(false);
            } else if (AtExit() || levelClock_ >= runSeconds) {
                Rest(true);
            }
            break;
        case Phase::Resting:
            // Asked on every frame of the rest because LevelStands also starts the retry for a
            // level that is too short. When generation outlasts the pause, say 4 seconds against
            // 2.5, the branch below keeps asking and the old level stays up until the new one
            // stands.
            clock_ += dt;
            // The next level generates during the rest (and again, when it came out too short).
            if (nextLevelAfterRest_) LevelStands();
            if (clock_ < pauseSeconds) break;
            if (!nextLevelAfterRest_) {
                SpawnUnit();
            } else if (LevelStands()) {
                ShowNextLevel();
                SpawnUnit();
            }
            break;
    }
    // The phase step may have just failed; the camera then stays where it is.
    if (broken_) return;
    MoveCamera(dt);
}

bool AttractMode::AtExit() const {
    const Unit* unit = unit_.Get();
    const Locations::Level1Generator* generator = CurrentGenerator();
    if (!unit || !generator) return false;
    if (pilot_ && pilot_->Arrived()) return true;
    // In a fight the autopilot does not look at its destination; the exit's pad counts anyway.
    const glm::vec3 away = unit->transform()->Position() - generator->CellCenter(generator->ExitCell());
    // Height is left out, so a unit above or below the centre of the exit cell counts as well.
    return glm::length(glm::vec2(away.x, away.z)) <= exitRadius;
}

void AttractMode::BeginLevel() {
    const engine::GameObject* templateObject = level.Get();
    if (!templateObject) {
        broken_ = true;
        return;
    }
    engine::GameObject* copy = engine::Instantiate(templateObject, templateObject->transform()->Position(),
                                                   templateObject->transform()->Rotation());
    // levels_ counts levels shown, not attempts, so a level generated again gets the same name:
    // with two shown, each attempt is "Attract Level 3".
    copy->SetName("Attract Level " + std::to_string(levels_ + 1));
    copy->SetActive(true);
    next_ = copy;
    generation_ = copy->GetComponent<Locations::Level1Generator>()->Generate();
    generation_.SetName("AttractMode.Level");
    // Only the first level has a phase of its own. Later ones are generated while Resting, and
    // that phase must stay so the pause keeps counting.
    if (phase_ == Phase::Idle) phase_ = Phase::Generating;
}

bool AttractMode::LevelStands() {
    // The result is moved out of the task further down, so success is remembered here; later calls
    // in the same rest must not ask the task again.
    if (nextStands_) return true;
    if (!generation_.IsValid() || !generation_.IsDone()) return false;
    engine::GameObject* copy = next_.Get();
    try {
        std::move(generation_).GetResult();
    } catch (const engine::OperationCanceled&) {
        // Only the generator's own end cancels it; the show ends with it.
        broken_ = true;
        return false;
    } catch (const std::exception& e) {
        engine::Log::Error("[AttractMode] The level could not be generated: " + std::string(e.what()));
        broken_ = true;
        return false;
    }
    const auto* generator = copy ? copy->GetComponent<Locations::Level1Generator>() : nullptr;
    if (!generator || !generator->LastGeneration()) {
        // The generator said why (a missing tile set); another try would say the same.
        broken_ = true;
        return false;
    }
    // Only x and z count, a height difference does not: from (2, 0, 3) to (4, 1, 5) the run is 2 +
    // 2 = 4 cells, one short of a minimum of 5.
    const glm::ivec3 run = glm::abs(generator->ExitCell() - generator->StartCell());
    // Once the retries are used up the level is accepted however short it is, so the show cannot
    // hang here: with 4 regenerations the fifth attempt stands. BeginLevel puts the new copy in
    // next_ in place of the one destroyed.
    if (run.x + run.z < minimumRunCells && retries_ < regenerations) {
        ++retries_;
        engine::Object::Destroy(copy);
        BeginLevel();
        return false;
    }
    retries_ = 0;
    nextStands_ = true;
    return true;
}

void AttractMode::ShowNextLevel() {
    // After a finished run the unit is still there and has been kept through the rest, so it goes
    // together with its level.
    if (Unit* old = unit_.Get()) engine::Object::Destroy(old->gameObject());
    unit_ = {};
    pilot_ = {};
    if (engine::GameObject* old = shown_.Get()) engine::Object::Destroy(old);
    shown_ = next_;
    next_ = {};
    nextStands_ = false;
    // Has to follow the change of shown_, since the clean-up spares the root that shown_ names,
    // which must by now be the new level.
    ClearLooseUnits();
    if (engine::GameObject* shown = shown_.Get()) QuietLevel(*shown);
    // The run clock is reset per level, not per unit, and stands still while resting. A unit lost
    // after 60 of 90 seconds leaves its successor 30 seconds on the same level.
    levelClock_ = 0.0f;
    ++levels_;
}

void AttractMode::QuietLevel(engine::GameObject& levelObject) const {
    // Reaching the exit ends a show, never a game: the exit would load the next level.
    for (Exit* exit : levelObject.GetComponentsInChildren<Exit>(true)) exit->SetEnabled(false);
    // Without a waker the units would have nothing to rouse the sleepers, so they are left awake.
    if (!wakerPrefab) return;
    for (Sleeper* sleeper : levelObject.GetComponentsInChildren<Sleeper>(true)) sleeper->Sleep();
}

void AttractMode::ClearLooseUnits() {
    const engine::GameObject* shown = shown_.Get();
    for (engine::GameObject* root : gameObject()->scene()->GetRootGameObjects()) {
        // A destroyed root can still be listed until its removal takes effect; the old level and
        // unit are passed over this way.
        if (root == shown || root->IsDestroyPending()) continue;
        if (root->GetComponent<Unit>()) engine::Object::Destroy(root);
    }
}

void AttractMode::SpawnUnit() {
    Locations::Level1Generator* generator = CurrentGenerator();
    if (!generator) {
        broken_ = true;
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(unitPrefabs.size()));
    Unit* unit = engine::Instantiate(unitPrefabs[static_cast<std::size_t>(index)], generator->GetStartPosition(),
                                     engine::Quaternion::Identity());
    unit->gameObject()->SetName("Attract Unit " + std::to_string(units_ + 1));
    if (Sleeper* sleeper = unit->sleeper.Get()) sleeper->SetEnabled(false);
    if (wakerPrefab) engine::Instantiate(wakerPrefab, unit->transform());
    unit->fraction = Managers::GameManager::HeroFraction;
    unit->color = unitColor;
    unit->baseHp = unitHp;
    unit->ResetValues();
    if (auto* controller = unit->gameObject()->GetComponent<Controller>()) engine::Object::Destroy(controller);
    Autopilot* pilot = unit->gameObject()->AddComponent<Autopilot>();
    pilot->fightTimeout = fightSeconds;
    // Init aims the pilot at the centre of the exit cell, the same point AtExit measures to, and
    // takes the level's bounds for its path grid.
    pilot->Init(generator);
    unit_ = unit;
    pilot_ = pilot;
    ++units_;
    clock_ = 0.0f;
    phase_ = Phase::Playing;
}

// With false the shown level stays and gets a fresh unit; with true the next level starts
// generating at once, so the pause hides part of the wait. The finished unit stays in unit_
// meanwhile, and its loss during the rest is not counted as a death.
void AttractMode::Rest(bool nextLevel) {
    phase_ = Phase::Resting;
    clock_ = 0.0f;
    nextLevelAfterRest_ = nextLevel;
    if (nextLevel) BeginLevel();
}

void AttractMode::MoveCamera(float dt) {
    engine::Camera* camera = Managers::MainManager::Camera();
    if (!camera) return;
    engine::Transform* view = camera->transform();
    const Unit* unit = unit_.Get();
    if (!cameraLive_) {
        if (!unit) return;
        focus_ = unit->transform()->Position();
        // The orbit starts where the camera stands, so the first glide is the shortest one.
        const glm::vec3 from = view->Position() - focus_;
        // Inverse of the offset formula below: a camera at (10, 0) from the focus in x and z gives
        // 90 degrees, and sin 90, -cos 90 leads back to that side. Almost straight above the focus
        // there is no direction to read, so 0 is used.
        orbitDegrees_ = glm::length(glm::vec2(from.x, from.z)) > 1e-3f ? glm::degrees(std::atan2(from.x, -from.z)) : 0.0f;
        cameraLive_ = true;
    }
    // The exponential share makes the lag independent of frame rate: toward a resting unit, two
    // frames of 0.01 s cover as much as one of 0.02 s.
    if (unit) focus_ += (unit->transform()->Position() - focus_) * Ease(dt, followSeconds);
    orbitDegrees_ = std::fmod(orbitDegrees_ + orbitSpeed * dt, 360.0f);
    const float aspect = camera->aspect();
    const bool portrait = aspect < 1.0f;
    // A narrow screen sees little across; the camera stands back to show as much of the fight.
    const float away = portrait ? portraitDistanceScale : 1.0f;
    const float radians = glm::radians(orbitDegrees_);
    const glm::vec3 offset =
        away * glm::vec3(std::sin(radians) * cameraDistance, cameraHeight, -std::cos(radians) * cameraDistance);
    // The view pans so that the focus sits off the centre by a share of the half-width and the
    // half-height, the same share on any screen of that shape.
    const glm::vec2 shift = portrait ? portraitScreenOffset : screenOffset;
    const glm::vec3 right(std::cos(radians), 0.0f, std::sin(radians));
    // The order of the cross product makes this point upward: at 0 degrees it is (0, distance,
    // height) normalised. Swapping the operands would turn the vertical pan upside down.
    const glm::vec3 up = glm::normalize(glm::cross(glm::normalize(-offset), right));
    // Half the height visible at the focus's distance: 13 back and 15 up is about 19.8 away, which
    // at a 60 degree field of view gives about 11.5.
    const float halfHeight = glm::length(offset) * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    // Subtracted because the focus appears to move against the view: looking further left puts it
    // right of the centre.
    const glm::vec3 look = focus_ - right * (shift.x * halfHeight * aspect) - up * (shift.y * halfHeight);
    const float k = Ease(dt, cameraSeconds);
    const glm::vec3 position = glm::mix(view->Position(), look + offset, k);
    // Aimed from the eased position, not the final one, so the view turns toward the look point
    // even while the camera is still far from its place.
    const glm::quat facing = engine::Quaternion::LookRotation(look - position);
    view->SetPositionAndRotation(position, glm::slerp(view->Rotation(), facing, k));
}

void AttractMode::Reflect(engine::FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("level", level);
    v.Field("unitPrefabs", unitPrefabs);
    v.Field("wakerPrefab", wakerPrefab);
    v.Field("unitColor", unitColor);
    v.Field("unitHp", unitHp, engine::FieldRule::Positive());
    v.Field("fightSeconds", fightSeconds, engine::FieldRule::NonNegative());
    v.Field("exitRadius", exitRadius, engine::FieldRule::NonNegative());
    v.Field("pauseSeconds", pauseSeconds, engine::FieldRule::NonNegative());
    v.Field("runSeconds", runSeconds, engine::FieldRule::Positive());
    v.Field("minimumRunCells", minimumRunCells, engine::FieldRule::NonNegative());
    v.Field("regenerations", regenerations, engine::FieldRule::NonNegative());
    v.Field("cameraDistance", cameraDistance, engine::FieldRule::NonNegative());
    v.Field("cameraHeight", cameraHeight);
    v.Field("orbitSpeed", orbitSpeed);
    v.Field("screenOffset", screenOffset);
    v.Field("portraitScreenOffset", portraitScreenOffset);
    v.Field("portraitDistanceScale", portraitDistanceScale, engine::FieldRule::Positive());
    // Zero is allowed for both easing times: Ease then returns 1, so the move is immediate and
    // nothing is divided by zero.
    v.Field("followSeconds", followSeconds, engine::FieldRule::NonNegative());
    v.Field("cameraSeconds", cameraSeconds, engine::FieldRule::NonNegative());
}

}  // namespace Voltrik::Components
