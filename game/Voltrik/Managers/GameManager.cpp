/*
 * Carries one hero through successive levels. Init waits for the level to be generated, creates or
 * moves the hero and then sets the ready flag; Update takes a hero that is gone while the flag is
 * set as dead. The hero content is checked before the first object is created, so a bad template
 * leaves no half-built hero. Dissolve clears both the flag and the hero reference, after which the
 * next Init starts a new run at level 1.
 */
#include "Voltrik/Managers/GameManager.h"

#include <charconv>

#include "engine/core/CharConv.h"
#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Components/Autopilot.h"
#include "Voltrik/Components/Controller.h"
#include "Voltrik/Components/InputController.h"
#include "Voltrik/Components/Watcher.h"
#include "Voltrik/Components/Sleeper.h"
#include "Voltrik/Locations/LocationGenerator.h"
#include "Voltrik/Managers/MainManager.h"

#include "Voltrik/Managers/UIManager.h"
#include "Voltrik/Screens/DeathScreen/DeathScreen.h"
#include "Voltrik/Screens/GameScreen/GameScreen.h"

namespace Voltrik::Managers {

namespace {
// Hit points as the log shows them: the shortest text that reads back as the same float.
std::string HpText(float hp) {
    char buffer[64];
    // Fixed notation without a precision drops trailing zeros: 1000.0f reads "1000", where the
    // fallback below gives "1000.000000".
    const auto result = engine::ToChars(buffer, buffer + sizeof buffer, hp, std::chars_format::fixed);
    if (result.ec != std::errc()) return std::to_string(hp);
    return std::string(buffer, result.ptr);
}

// A template as content errors name it: its file, else its name.
std::string TemplateName(const engine::PrefabBase& prefab) {
    if (!prefab.Path().empty()) return engine::Content::DisplayPath(prefab.Path());
    return "template \"" + prefab.Root()->GetName() + "\"";
}
}  // namespace

engine::Task<> GameManager::Init(engine::Ref<Components::SceneData> sceneData) {
    if (!sceneData)
        throw engine::InvalidOperation("[GameManager] Init needs the level's SceneData; the scene has none");
    // Generation may span many frames, so the manager watches itself through a reference and tests
    // it before touching any member again.
    const engine::Ref<GameManager> self(this);
    if (Locations::LocationGenerator* generator = sceneData->locationGenerator.Get()) {
        const engine::Ref<Locations::LocationGenerator> generatorRef(generator);
        co_await generator->Generate();
        // The level may have been unloaded (or the program ended) while it generated.
        if (!self || !sceneData || !generatorRef) co_return;
        // The start is known only after generation; a scene without a generator keeps the spawn
        // position its SceneData came with.
        sceneData->heroSpawnPosition = generatorRef->GetStartPosition();
    }
    if (!hero_) {
        CreateHero(sceneData->heroSpawnPosition);
    } else {
        hero_->transform()->SetPosition(sceneData->heroSpawnPosition);
    }
    // The autopilot stays on the surviving hero, so it is handed the new level's generator each
    // time, or null when the level has none.
    if (auto* pilot = hero_->gameObject()->GetComponent<Components::Autopilot>())
        pilot->Init(sceneData->locationGenerator.Get());
    // CreateHero sets the count to 0, so a new hero's first level becomes 1 here and a surviving
    // hero's next one 2.
    ++level_;
    // Set only once a hero exists, because Update reads "ready without a hero" as a death.
    SetReady(true);
    const Unit* hero = hero_.Get();
    engine::Log::Info("[GameManager] Level " + std::to_string(level_) + " ready, hero hp " + HpText(hero->hp) + "/" +
                      HpText(hero->baseHp));
}

void GameManager::CreateHero(const glm::vec3& position) {
    CheckHeroContent();
    // The index is used unchecked below, so the upper bound has to be exclusive: three templates
    // allow 0, 1 and 2.
    const int index = engine::Random::Range(0, static_cast<int>(heroPrefabs_.size()));
    Unit* hero = engine::Instantiate(heroPrefabs_[static_cast<std::size_t>(index)], position, glm::quat(1, 0, 0, 0));
    hero_ = hero;
    level_ = 0;
    hero->sleeper->SetEnabled(false);
    engine::Object::DontDestroyOnLoad(hero->gameObject());
    engine::Instantiate(wakerPrefab, hero->transform());
    hero->fraction = HeroFraction;
    hero->color = heroColor_;
    hero->baseHp = heroHp_;
    // Runs after the assignments above so that the reset works from the configured values, not the
    // template's.
    hero->ResetValues();
    // The template's own controller (a bot's) gives way to the player's, or to the autopilot.
    if (auto* controller = hero->gameObject()->GetComponent<Components::Controller>())
        engine::Object::Destroy(controller);
    // The new controller is added after the lookup above, which could otherwise pick it for
    // destruction.
    if (MainManager::Autoplay()) {
        hero->gameObject()->AddComponent<Components::Autopilot>();
    } else {
        hero->gameObject()->AddComponent<Components::InputController>()->Init(nullptr);
    }
    // CheckHeroContent has already rejected a main camera without a Watcher, so null here means
    // there is no main camera.
    if (Watcher* watcher = CameraWatcher()) watcher->target = hero->gameObject();
}

Watcher* GameManager::CameraWatcher() {
    engine::Camera* camera = MainManager::Camera();
    return camera ? camera->gameObject()->GetComponent<Watcher>() : nullptr;
}

// Checks every listed template, not just the one to be drawn, so a faulty entry fails on each run
// instead of only when chance picks it. The first problem found is the one thrown.
void GameManager::CheckHeroContent() const {
    const std::string place = ContentPlace();
    if (heroPrefabs_.empty())
        throw engine::ContentError(place + ", field \"heroPrefabs\": empty; list the hero templates (\"Units/NAME\")");
    for (std::size_t i = 0; i < heroPrefabs_.size(); ++i) {
        const std::string field = "heroPrefabs[" + std::to_string(i) + "]";
        const engine::Prefab<Unit>& prefab = heroPrefabs_[i];
        if (!prefab) throw engine::ContentError(place + ", field \"" + field + "\": not set; name a hero template");
        const Unit* unit = prefab.Get();
        if (!unit)
            throw engine::ContentError(place + ", field \"" + field + "\": " + TemplateName(prefab) +
                                       " has no Voltrik.Unit on its root");
        if (!unit->sleeper.Get())
            throw engine::ContentError(place + ", field \"" + field + "\": the Voltrik.Unit of " + TemplateName(prefab) +
                                       " has no \"sleeper\"; a hero template needs one (it is switched off on the hero)");
    }
    if (!wakerPrefab)
        throw engine::ContentError(place + ", field \"wakerPrefab\": not set; name the template with the hero's waker");
    const engine::Camera* camera = MainManager::Camera();
    // The fault lies with the camera, not this manager, so the place is cut after its first ": ":
    // "data/scenes/Boot.json: Main > ..." becomes "data/scenes/Boot.json: ".
    if (camera && !CameraWatcher())
        throw engine::ContentError(place.substr(0, place.find(": ") + 2) + "the main camera \"" +
                                   camera->gameObject()->GetName() + "\" has no Watcher; it follows the hero through one");
}

std::string GameManager::ContentPlace() const {
    std::string objectPath;
    // Climbs to the root and puts each parent's name in front: an object B under A under Main
    // gives "Main/A/B".
    for (const engine::GameObject* go = gameObject(); go; go = go->parent())
        objectPath = objectPath.empty() ? go->GetName() : go->GetName() + "/" + objectPath;
    const engine::Scene* scene = gameObject()->scene();
    std::string file = "the boot scene";
    if (scene && !scene->GetPath().empty()) {
        file = engine::Content::DisplayPath(scene->GetPath());
    } else if (scene) {
        file = "scene \"" + scene->GetName() + "\"";
    }
    return file + ": " + objectPath + " > " + ClassName;
}

// Clearing the ready flag keeps Update from reporting a deliberate removal as a death. The level
// count keeps its value until CreateHero resets it.
void GameManager::Dissolve() {
    if (Unit* hero = hero_.Get()) engine::Object::Destroy(hero->gameObject());
    SetReady(false);
    hero_ = {};
}

// Only the colour is copied from the settings; heroHp_ reaches a hero in CreateHero alone.
void GameManager::RefreshHero() {
    Unit* hero = hero_.Get();
    if (!hero) return;
    hero->color = heroColor_;
    hero->ResetValues();
}

void GameManager::Update() {
    // Init leaves a hero behind; one gone while the manager is ready has died.
    if (!IsReady() || hero_) return;
    engine::Log::Info("[GameManager] Hero died on level " + std::to_string(level_));
    // The hero is already gone, so what matters here is the cleared ready flag: the next Update
    // returns early and the death is handled once.
    Dissolve();
    UIManager* ui = MainManager::GetManager<UIManager>();
    if (!ui) return;
    ui->GetScreen<Screens::GameScreen>()->Close();
    ui->GetScreen<Screens::DeathScreen>()->Open();
}

// The current hero and the level count are run state and are not offered to the visitor.
void GameManager::Reflect(engine::FieldVisitor& v) {
    Manager::Reflect(v);
    v.Field("heroColor", heroColor_);
    v.Field("heroHp", heroHp_, engine::FieldRule::Positive());
    v.Field("heroPrefabs", heroPrefabs_);
    v.Field("wakerPrefab", wakerPrefab);
}

}  // namespace Voltrik::Managers
