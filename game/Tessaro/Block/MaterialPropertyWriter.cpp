/*
 * Forwards each property write straight to the wrapped material, with no buffering or reordering,
 * so the material sees the calls in the order the block makes them.
 */
#include "Tessaro/Block/MaterialPropertyWriter.h"

#include "engine/render/Material.h"

namespace Tessaro::Tessaro1 {

void MaterialPropertyWriter::SetVector(int id, const glm::vec4& value) { material_.SetVector(id, value); }
void MaterialPropertyWriter::SetColor(int id, const engine::Color& value) { material_.SetColor(id, value); }
void MaterialPropertyWriter::SetFloat(int id, float value) { material_.SetFloat(id, value); }
void MaterialPropertyWriter::SetInt(int id, int value) { material_.SetInt(id, value); }
void MaterialPropertyWriter::SetTexture(int id, engine::Texture* value) { material_.SetTexture(id, value); }
void MaterialPropertyWriter::SetFloatArray(int id, const std::vector<float>& values) {
    material_.SetFloatArray(id, values);
}
// Forwards false as well as true, so a keyword left on by an earlier refresh is switched off
// again.
void MaterialPropertyWriter::SetKeyword(const char* keyword, bool enabled) { material_.SetKeyword(keyword, enabled); }

}  // namespace Tessaro::Tessaro1
