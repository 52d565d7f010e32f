#pragma once
// TextureFile: an image layer's texture as content names it, a path under data/
// ("textures/menu.png"). The file is loaded when the field is read, so a path that cannot be
// loaded fails the content there, naming the file and the field; copies share the loaded
// texture.
#include <memory>
#include <string>

namespace engine {
class FieldVisitor;
class Texture2D;
}  // namespace engine

namespace Tessaro::Tessaro2 {

class TextureFile {
public:
    // Visits the path as field `name`. When the path changed, loads it now (empty: no texture)
    // and returns true; a file that cannot be loaded is refused through the visitor.
    bool Reflect(engine::FieldVisitor& visitor, const char* name);

    const std::string& path() const { return path_; }
    // The loaded texture, or null.
    engine::Texture2D* texture() const { return loaded_.get(); }
    // Forgets the file (code set a texture of its own).
    void Clear();

private:
    std::string path_;
    std::shared_ptr<engine::Texture2D> loaded_;
};

}  // namespace Tessaro::Tessaro2
