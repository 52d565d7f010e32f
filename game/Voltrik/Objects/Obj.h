#pragma once
// Obj: a coloured thing in the world that can be hit or fired. It has a colour, a side (its
// fraction), a rigid body, renderers that show the colour, an optional figure on the map view
// and its own colliders. Two objects are friends when their fraction strings are equal.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

class Obj : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Obj";

    engine::Color color{200.0f, 200.0f, 200.0f, 1.0f};
    std::string fraction;
    engine::Ref<engine::Rigidbody> rigidBody;
    engine::Ref<engine::SpriteRenderer> mapFigure;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::vector<engine::Ref<engine::Collider>> colliders;

    // Shader property ids of "_BaseColor" and "_EmissionColor".
    static int BaseColor();
    static int EmissionColor();

    // True when both objects are on the same side.
    bool IsFriend(const Obj& other) const { return fraction == other.fraction; }

    // The map figure takes `color`; every renderer's own material gets base and emission `color`.
    virtual void SetColor(const engine::Color& color);
    // The map figure takes `baseColor`; every renderer's own material gets both colours.
    virtual void SetColor(const engine::Color& baseColor, const engine::Color& emissionColor);

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Start() override {}
};
