/*
 * Paints an object's map figure and renderers and exposes its fields to reflection. The one-colour
 * SetColor forwards to the virtual two-colour one, so overriding the latter changes both. Neither
 * writes the `color` field, so painting a temporary colour leaves the stored one intact.
 */
#include "Voltrik/Objects/Obj.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

int Obj::BaseColor() {
    // The name is looked up on the first call only; later calls return the stored id.
    static const int id = engine::Shader::PropertyToID("_BaseColor");
    return id;
}

int Obj::EmissionColor() {
    static const int id = engine::Shader::PropertyToID("_EmissionColor");
    return id;
}

void Obj::SetColor(const engine::Color& c) {
    SetColor(c, c);
}

void Obj::SetColor(const engine::Color& baseColor, const engine::Color& emissionColor) {
    if (engine::SpriteRenderer* figure = mapFigure.Get()) figure->color = baseColor;
    for (const auto& ref : renderers) {
        engine::Renderer* renderer = ref.Get();
        // An empty reference is skipped so that the remaining renderers still get their colours.
        if (!renderer) continue;
        engine::Material* material = renderer->material();
        material->SetColor(BaseColor(), baseColor);
        material->SetColor(EmissionColor(), emissionColor);
    }
}

void Obj::Reflect(engine::FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("color", color);
    v.Field("fraction", fraction);
    v.Field("rigidBody", rigidBody);
    v.Field("mapFigure", mapFigure);
    v.Field("renderers", renderers);
    v.Field("colliders", colliders);
}
