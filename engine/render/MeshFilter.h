#pragma once
// MeshFilter: the mesh a MeshRenderer on the same object draws (and a mesh collider may read).
// Authored as a built-in primitive by name ("mesh": "Cube"); code may set any mesh instead.
// A mesh set in code is not part of the authored fields, so a clone of the object gets the
// authored primitive back; code that builds meshes sets them on the clone.
#include <memory>

#include "engine/core/Component.h"
#include "engine/geometry/Primitives.h"

namespace engine {

class MeshFilter : public Component {
public:
    static constexpr const char* ClassName = "Engine.MeshFilter";

    // The mesh set in code, else the authored primitive's shared mesh, else null.
    std::shared_ptr<Mesh> sharedMesh() const;
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    PrimitiveType primitive() const { return primitive_; }
    void SetPrimitive(PrimitiveType type) { primitive_ = type; }

    void Reflect(FieldVisitor& visitor) override;

private:
    PrimitiveType primitive_ = PrimitiveType::None;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
