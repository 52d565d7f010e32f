#pragma once
// GameManager: owns the hero, the one unit the player steers and that survives from level to
// level. The scene flow hands it each loaded level's SceneData through Init(); every frame it
// watches for the hero's death and swaps the in-game screen for the death screen.
//
// The first Init creates the hero from a template picked at random from `heroPrefabs`, in the
// manager's colour and hit points and of the fraction "green", with its sleeper off, kept across
// scene loads, carrying `wakerPrefab`, steered by the player (an InputController in place of the
// template's first Controller; the Autopilot, heading for each level's exit, when
// MainManager::Autoplay() is on) and followed by the main camera's Watcher. Later Inits only move
// the same hero, with its hit points, to the new start. A level ready logs
//     [GameManager] Level N ready, hero hp HP/BASE
// N counting the levels of the hero's run (1 for the level it was created on), and the hero's
// death logs "[GameManager] Hero died on level N" and swaps the in-game screen for the death screen.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "Voltrik/Components/SceneData.h"
#include "Voltrik/Components/Waker.h"
#include "Voltrik/Managers/Manager.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace Voltrik {
class Watcher;
}

namespace Voltrik::Managers {

class GameManager : public Manager {
public:
    static constexpr const char* ClassName = "Voltrik.Managers.GameManager";
    static constexpr const char* HeroFraction = "green";

    // ---- authored ----
    // The template carrying the hero's waker trigger, attached under the hero.
    engine::Prefab<Components::Waker> wakerPrefab;

    // The current hero; null before the first level and after its death or Dissolve().
    Unit* Hero() const { return hero_.Get(); }
    // The level of the hero's run being played: 1 on the level the hero was created on.
    int Level() const { return level_; }

    // Generates the scene's level (when it has a generator), then creates the hero at the start
    // or moves the surviving one there; the manager is ready when the task completes. Content
    // errors (ContentError naming the boot scene's field or the template): an empty
    // `heroPrefabs`, an unset entry, a template without a sleeper, no `wakerPrefab`, a main
    // camera without a Watcher. A failure
    // of the generator fails the task as it is; no hero is created or moved then.
    engine::Task<> Init(engine::Ref<Components::SceneData> sceneData);
    // Destroys the hero (if any) and clears the ready flag.
    void Dissolve();
    // The authoring command "Refresh hero": the hero (if any) takes `heroColor` and full hit points.
    void RefreshHero();

    void SetHeroColor(const engine::Color& color) { heroColor_ = color; }
    void SetHeroHp(float hp) { heroHp_ = hp; }
    void SetHeroPrefabs(std::vector<engine::Prefab<Unit>> prefabs) { heroPrefabs_ = std::move(prefabs); }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;

    engine::Ref<Unit> hero_;

private:
    // Throws the content errors above before anything is created.
    void CheckHeroContent() const;
    void CreateHero(const glm::vec3& position);
    // The follower on the main camera; null without a main camera or without a Watcher on it.
    static Watcher* CameraWatcher();
    // "data/scenes/Boot.json: Main > Voltrik.Managers.GameManager", for content errors.
    std::string ContentPlace() const;

    engine::Color heroColor_{0.0f, 1.0f, 0.0f, 1.0f};
    float heroHp_ = 1000.0f;
    std::vector<engine::Prefab<Unit>> heroPrefabs_;
    int level_ = 0;
};

}  // namespace Voltrik::Managers
