/*
 * Resolves the mesh afresh on each call, so changing the primitive shows only while no mesh is set
 * in code.
 */
#include "engine/render/MeshFilter.h"

#include "engine/reflect/FieldVisitor.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::sharedMesh() const { return mesh_ ? mesh_ : Primitives::Get(primitive_); }

void MeshFilter::Reflect(FieldVisitor& v) {
    Component::Reflect(v);
    v.Field("mesh", primitive_);
}

}  // namespace engine
