/*
 * Lets the block's property-writing code target a concrete material without knowing its type. One
 * writer serves one material for its whole life, so writing to a second material takes a second
 * writer.
 */
#pragma once
// MaterialPropertyWriter: a PropertyWriter that sets each write on one material.
#include "Tessaro/Block/PropertyWriter.h"

namespace engine {
class Material;
}

namespace Tessaro::Tessaro1 {

class MaterialPropertyWriter final : public PropertyWriter {
public:
    explicit MaterialPropertyWriter(engine::Material& material) : material_(material) {}
    void SetVector(int id, const glm::vec4& value) override;
    void SetColor(int id, const engine::Color& value) override;
    void SetFloat(int id, float value) override;
    void SetInt(int id, int value) override;
    void SetTexture(int id, engine::Texture* value) override;
    void SetFloatArray(int id, const std::vector<float>& values) override;
    void SetKeyword(const char* keyword, bool enabled) override;

private:
    // A reference, not ownership: the material must outlive the writer.
    engine::Material& material_;
};

}  // namespace Tessaro::Tessaro1
