#include "Voltrik/Components/Sleeper.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Components/Waker.h"
#include "Voltrik/Managers/GameManager.h"
#include "Voltrik/Managers/MainManager.h"

namespace Voltrik::Components {

namespace {
bool IsWaker(const engine::Collider& collider) {
    return collider.gameObject()->GetComponent<Waker>() != nullptr;
}
}  // namespace

void Sleeper::Start() {
    const Managers::GameManager* game = Managers::MainManager::GetManager<Managers::GameManager>();
    // The first physics step can report a waker before Start runs (an object created beside the
    // hero); that enter takes effect after the start, as if it had come in the next step.
    started_ = true;
    if (game && game->IsReady()) Sleep();
    if (wakerInside_) Wakeup();
}

void Sleeper::Sleep() {
    if (engine::Rigidbody* body = rigidBody.Get()) {
        // A second Sleep (two waker pairs ending) would otherwise save the frozen state as the
        // object's own and keep it frozen after it wakes.
        if (!asleep_) constraints = body->constraints();
        body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    }
    asleep_ = true;
    for (const auto& ref : components)
        if (engine::Behaviour* component = ref.Get()) component->SetEnabled(false);
    for (const auto& ref : gameObjects)
        if (engine::GameObject* go = ref.Get()) go->SetActive(false);
}

void Sleeper::Wakeup() {
    if (engine::Rigidbody* body = rigidBody.Get()) body->SetConstraints(constraints);
    asleep_ = false;
    for (const auto& ref : components)
        if (engine::Behaviour* component = ref.Get()) component->SetEnabled(true);
    for (const auto& ref : gameObjects)
        if (engine::GameObject* go = ref.Get()) go->SetActive(true);
}

void Sleeper::OnTriggerEnter(engine::Collider& other) {
    if (!IsWaker(other)) return;
    wakerInside_ = true;
    if (started_) Wakeup();
}

void Sleeper::OnTriggerExit(engine::Collider& other) {
    if (!IsWaker(other)) return;
    wakerInside_ = false;
    if (started_) Sleep();
}

void Sleeper::Reflect(engine::FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("rigidBody", rigidBody);
    v.Field("components", components);
    v.Field("gameObjects", gameObjects);
}

}  // namespace Voltrik::Components
