#pragma once
// PropertyWriter: where a block writes its material state, one call per property or keyword in
// the order of the block's material contract (MaterialPropertyWriter sends them to a material).
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Color.h"

namespace engine {
class Texture;
}  // namespace engine

namespace Tessaro::Tessaro1 {

class PropertyWriter {
public:
    virtual ~PropertyWriter() = default;
    virtual void SetVector(int id, const glm::vec4& value) = 0;
    virtual void SetColor(int id, const engine::Color& value) = 0;
    virtual void SetFloat(int id, float value) = 0;
    virtual void SetInt(int id, int value) = 0;
    virtual void SetTexture(int id, engine::Texture* value) = 0;
    virtual void SetFloatArray(int id, const std::vector<float>& values) = 0;
    virtual void SetKeyword(const char* keyword, bool enabled) = 0;
};

}  // namespace Tessaro::Tessaro1
