#pragma once
// Shared pieces of the physics tests: a fixture with builders for grounds, bodies and colliders,
// and a behaviour that logs every contact and trigger callback into the shared call log.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/EngineTestSupport.h"
#include "engine/core/Time.h"
#include "engine/geometry/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine_test {

// Logs "<object>.<callback>(<other object>)" for each physics callback, then runs the hook.
class ContactRecorder : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "EngineTest.ContactRecorder";

    std::function<void(ContactRecorder&, engine::Collider&)> onTriggerEnter, onTriggerExit;
    std::function<void(ContactRecorder&, const engine::Collision&)> onCollisionEnter, onCollisionExit;
    std::vector<engine::Collision> collisions;  // copies of what OnCollisionEnter received

protected:
    void OnTriggerEnter(engine::Collider& other) override {
        Record("OnTriggerEnter", other);
        if (onTriggerEnter) onTriggerEnter(*this, other);
    }
    void OnTriggerExit(engine::Collider& other) override {
        Record("OnTriggerExit", other);
        if (onTriggerExit) onTriggerExit(*this, other);
    }
    void OnCollisionEnter(const engine::Collision& collision) override {
        Record("OnCollisionEnter", *collision.collider);
        collisions.push_back(collision);
        if (onCollisionEnter) onCollisionEnter(*this, collision);
    }
    void OnCollisionExit(const engine::Collision& collision) override {
        Record("OnCollisionExit", *collision.collider);
        if (onCollisionExit) onCollisionExit(*this, collision);
    }

private:
    void Record(const char* callback, const engine::Collider& other) {
        CallLog().push_back(gameObject()->GetName() + "." + callback + "(" + other.gameObject()->GetName() + ")");
    }
};

class PhysicsTest : public EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        engine::LayerMask::ResetLayerNames();
    }

    // Runs `count` steps through the real main loop: one fixed step per frame.
    void Steps(int count) { Frame(count, engine::Time::fixedDeltaTime); }

    // A static box whose top face is at y = `top`.
    static engine::BoxCollider* Ground(float top = 0.0f, const glm::vec3& size = {40.0f, 1.0f, 40.0f},
                                       const std::string& name = "Ground") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition({0.0f, top - size.y * 0.5f, 0.0f});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }

    // A dynamic body with a unit box (or a sphere of radius 0.5) at `position`.
    static engine::Rigidbody* Body(const glm::vec3& position, const std::string& name = "Body", bool sphere = false) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        if (sphere) {
            go->AddComponent<engine::SphereCollider>();
        } else {
            go->AddComponent<engine::BoxCollider>();
        }
        return go->AddComponent<engine::Rigidbody>();
    }

    static engine::SphereCollider* Sphere(const glm::vec3& position, float radius, const std::string& name,
                                          bool trigger = false, int layer = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(position);
        auto* s = go->AddComponent<engine::SphereCollider>();
        s->SetRadius(radius);
        s->SetIsTrigger(trigger);
        return s;
    }

    // A quad in the xz plane at height y, corners (x0, z0) .. (x1, z1), facing up, with the uv
    // (0, 0) at (x0, z0) and (1, 1) at (x1, z1).
    static std::shared_ptr<engine::Mesh> Quad(float x0, float z0, float x1, float z1, float y = 0.0f) {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = "Quad";
        mesh->SetVertices({{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}});
        mesh->SetUV({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
        // Clockwise seen from above (+y) in a left-handed world: the front faces up.
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        return mesh;
    }
};

}  // namespace engine_test
