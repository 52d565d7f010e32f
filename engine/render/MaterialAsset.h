#pragma once
// MaterialAsset: a material authored as a data asset file (data/materials/<name>.json):
//
//   { "type": "Engine.Material", "shader": "Lit", "renderQueue": -1, "keywords": ["PALETTE"],
//     "properties": { "_BaseColor": [1, 1, 1, 1], "_PaletteTex": "textures/Palette.png" } }
//
// "properties" may name only properties the shader declares; the value's form follows the
// declared type (number, whole number, colour, [x, y, z, w], image path, list of numbers).
// Renderers refer to the file by path in their "material" field and share its material; their
// own instances (Renderer::material) are copies.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/render/Material.h"

namespace engine {

class MaterialAsset : public DataAsset {
public:
    static constexpr const char* ClassName = "Engine.Material";

    // The loaded material; null until the asset has read its "shader".
    const std::shared_ptr<Material>& material() const { return material_; }

    void Reflect(FieldVisitor& visitor) override;
    void OnLoaded() override;

private:
    // The shader's declared properties as the nested fields of "properties".
    struct Properties {
        MaterialAsset* owner = nullptr;
        void Reflect(FieldVisitor& visitor);
    };

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;
    void ResolveShader();

    std::string shaderName_;
    int renderQueue_ = -1;
    std::vector<std::string> keywords_;
    Properties properties_{this};
    std::shared_ptr<Material> material_;
    std::unordered_map<int, std::string> texturePaths_;
};

}  // namespace engine
