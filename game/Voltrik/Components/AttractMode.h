#pragma once
// AttractMode: the main menu's living backdrop. It generates a level from the template object
// `level` (an inactive object of its own scene carrying a Level1Generator), puts a unit made from
// one of `unitPrefabs` at the level's start with the Autopilot, which fights the level's enemies
// on its way to the exit, and keeps the main camera on it in a slow orbit. The show goes on by
// itself:
//   - the unit dies: after `pauseSeconds` a fresh unit stands at the same level's start;
//   - the unit reaches the exit (its autopilot arrives, or it comes within `exitRadius` of the
//     exit cell's centre), or a run lasts `runSeconds`: the next level is generated at once
//     (paced by its generator's cellsPerFrame, the shown level staying until it stands); after
//     `pauseSeconds` and once it stands the old level, its unit and the units its spawners made go
//     and the new unit starts. A level whose exit lies closer than `minimumRunCells` to its start
//     is generated again (at most `regenerations` times in a row).
// All timing is scaled frame time and the generation counts cells, so a seeded run repeats.
//
// Nothing of the show belongs to the game: the unit is not the game manager's hero (the manager
// never hears of it, stays not ready, and opens no death screen), it is of the hero's fraction but
// the exits of its levels are switched off (reaching one loads nothing), and everything it makes
// lives in the component's own scene and goes with it. The show runs only while that scene is the
// active one, so nothing it creates can land in another scene. The level's sleepers are put to
// sleep once it stands and the unit carries `wakerPrefab`, so, as in a played level, only what is
// near the unit moves.
//
// The camera: the main camera (MainManager::Camera) stays where the scene flow put it until the
// first unit stands; then it eases toward a point `cameraDistance` behind and `cameraHeight`
// above a focus that follows the unit (a focus that lags `followSeconds` behind), turning about
// it at `orbitSpeed` degrees a second, panned by `screenOffset` (`portraitScreenOffset` on a
// portrait screen, where it also stands back by `portraitDistanceScale`). While no unit plays the
// focus rests where the last stood.
//
// Content errors (logged at start, naming the scene file and the field; the show then stays
// idle): no `level`, a `level` without a Level1Generator, an empty `unitPrefabs` or an entry
// without a Unit.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "Voltrik/Components/Autopilot.h"
#include "Voltrik/Components/Waker.h"
#include "Voltrik/Locations/Level1Generator.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace Voltrik::Components {

class AttractMode : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Components.AttractMode";

    // ---- authored ----
    // The level template: an inactive object of this scene with a Level1Generator.
    engine::Ref<engine::GameObject> level;
    // The unit templates, one picked at random for every unit.
    std::vector<engine::Prefab<Unit>> unitPrefabs;
    // Attached under every unit; may be left out (the level's sleepers then stay awake).
    engine::Prefab<Waker> wakerPrefab;
    engine::Color unitColor{0.0f, 1.0f, 0.0f, 1.0f};
    float unitHp = 1000.0f;
    // The unit's autopilot gives up a fight after this many seconds (its fightTimeout): a stand-off
    // across a ledge makes a dull show.
    float fightSeconds = 6.0f;
    // The rest after a death or an arrival, and the longest run on one level, in seconds.
    // A unit this close to the exit cell's centre (horizontally) has reached the exit.
    float exitRadius = 1.5f;
    float pauseSeconds = 2.5f;
    float runSeconds = 90.0f;
    // Cells along x plus along z from the start to the exit below which a level is generated
    // again, and how many times in a row at most.
    int minimumRunCells = 5;
    int regenerations = 4;
    // The camera's place relative to its focus, how fast it turns about it (degrees a second),
    // how far the focus lags behind the unit and how long the camera takes to close most of the
    // way to its place (both seconds: about 63 % of the way in that time).
    float cameraDistance = 13.0f;
    float cameraHeight = 15.0f;
    float orbitSpeed = 5.0f;
    // Where the focus shows on a landscape (and a square) screen and on a portrait one, leaving
    // room for the menu: x as a share of the half-width right of the centre, y as a share of the
    // half-height above it.
    glm::vec2 screenOffset{0.0f};
    glm::vec2 portraitScreenOffset{0.0f};
    // On a portrait screen the camera's distance and height are this many times the authored.
    float portraitDistanceScale = 1.0f;
    float followSeconds = 0.9f;
    float cameraSeconds = 1.2f;

    enum class Phase { Idle, Generating, Playing, Resting };
    Phase CurrentPhase() const { return phase_; }
    // The level shown (or being generated before the first one stands), and the unit playing.
    engine::GameObject* CurrentLevel() const { return shown_.Get(); }
    Locations::Level1Generator* CurrentGenerator() const;
    Unit* CurrentUnit() const { return unit_.Get(); }
    // Levels completed (generated and shown), units made, units lost.
    int Levels() const { return levels_; }
    int Units() const { return units_; }
    int Deaths() const { return deaths_; }
    // Where the camera looks.
    const glm::vec3& Focus() const { return focus_; }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Throws the content errors above.
    void CheckContent() const;
    bool AtExit() const;
    void BeginLevel();
    // True once the level being generated stands (it then replaces the shown one).
    bool LevelStands();
    void ShowNextLevel();
    void SpawnUnit();
    // The level's exits switched off, its sleepers asleep.
    void QuietLevel(engine::GameObject& levelObject) const;
    // Units of this scene outside the shown level (spawned ones, a unit left over), gone.
    void ClearLooseUnits();
    void Rest(bool nextLevel);
    void MoveCamera(float dt);

    Phase phase_ = Phase::Idle;
    bool broken_ = false;
    engine::Ref<engine::GameObject> shown_;
    engine::Ref<engine::GameObject> next_;
    engine::Task<> generation_;
    bool nextStands_ = false;
    engine::Ref<Unit> unit_;
    engine::Ref<Autopilot> pilot_;
    float clock_ = 0.0f;
    float levelClock_ = 0.0f;
    bool nextLevelAfterRest_ = false;
    bool cameraLive_ = false;
    glm::vec3 focus_{0.0f};
    float orbitDegrees_ = 0.0f;
    int levels_ = 0;
    int units_ = 0;
    int deaths_ = 0;
    int retries_ = 0;
};

}  // namespace Voltrik::Components
