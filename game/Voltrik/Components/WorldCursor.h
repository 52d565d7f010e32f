#pragma once
// WorldCursor: turns the mouse position into a point on the level's surfaces and a horizontal
// aiming direction from the hero to it. Lives in the boot scene; the input manager holds an
// authored reference to it.
//
// Once per frame, with rays of length RayLength on `cursorLayers` from the main camera
// (MainManager::Camera()):
//   1. a ray along the camera's forward axis; on a miss nothing changes this frame;
//   2. Center = the watcher's target position, or that ray's hit point when there is no target;
//   3. a ray through the mouse position; on a miss only Center changed;
//   4. Target = the hit collider's object; the cursor point is the hit point at the target's
//      height (so Direction is horizontal), or the exact hit point with Target = the link's
//      target when the collider carries an ObjectLink with a live target;
//   5. the cursor's own object moves to the cursor point; Position = it; Direction = Position -
//      Center.
// Without a main camera nothing changes.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "Voltrik/Components/Watcher.h"

namespace Voltrik::Components {

class WorldCursor : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Components.WorldCursor";
    static constexpr float RayLength = 200.0f;

    // ---- authored ----
    engine::Ref<Watcher> watcher;
    engine::LayerMask cursorLayers;

    // ---- this frame's cursor ----
    const glm::vec3& Position() const { return position_; }
    const glm::vec3& Center() const { return center_; }
    const glm::vec3& Direction() const { return direction_; }
    // The hit collider's object or the linked target; null before the first hit or once gone.
    engine::Object* Target() const { return target_.Get(); }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;

private:
    glm::vec3 position_{0.0f};
    glm::vec3 center_{0.0f};
    glm::vec3 direction_{0.0f};
    engine::Ref<engine::Object> target_;
};

}  // namespace Voltrik::Components
