#pragma once
// ShaderProperty: one material property a shader declares (#property in its file): its kind, its
// default and, for arrays, its length. Materials that never set the property draw with the
// default.
#include <string>

#include <glm/vec4.hpp>

namespace engine {

enum class ShaderPropertyType { Float, Int, Color, Vector, Texture, FloatArray, VectorArray };

// The texture a texture property samples while no texture is set.
enum class DefaultTexture { White, Black, Gray, Clear };

struct ShaderProperty {
    std::string name;
    int id = 0;  // Shader::PropertyToID(name)
    ShaderPropertyType type = ShaderPropertyType::Float;
    // Floats and ints in x; colours and vectors in xyzw.
    glm::vec4 defaultValue{0.0f};
    DefaultTexture defaultTexture = DefaultTexture::White;
    // Element count of FloatArray / VectorArray properties.
    int arraySize = 0;
};

}  // namespace engine
