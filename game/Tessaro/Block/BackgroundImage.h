#pragma once
// BackgroundImage: the image part of a block: the texture, how it is sized over the block, and
// its blur (x the kernel radius in texels, y the spread between taps, z the sample size: the
// longer side of the blurred copy in texels). The image is blurred only when x and y are both
// non-zero. Every setter raises the block's `changed`.
//
// In content the image is a file under data/ ("image": "textures/menu.png"), loaded when the
// block is first enabled; code may set a texture it owns instead.
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "Tessaro/Block/BgSzType.h"

namespace engine {
class FieldVisitor;
class Texture2D;
}  // namespace engine

namespace Tessaro::Tessaro1 {

class Block;

class BackgroundImage {
public:
    BgSzType sizing = BgSzType::Stretch;
    // x - radius, y - spread, z - sample size
    glm::vec3 blur{0.0f, 0.0f, 70.0f};
    Block* parent = nullptr;

    // Null when no image is set (or the one set is gone).
    engine::Texture* Image() const { return image_.Get(); }
    // A texture owned elsewhere, or null; forgets the content file.
    void SetImage(engine::Texture* value);
    BgSzType Sizing() const { return sizing; }
    void SetSizing(BgSzType value);
    glm::vec3 Blur() const { return blur; }
    void SetBlur(glm::vec3 value);

    const std::string& file() const { return file_; }
    // Loads the content file once when one is named and nothing is loaded yet; logs and shows
    // no image when it cannot be read. `owner` names the block in the message.
    void LoadFile(const std::string& owner);

    void Reflect(engine::FieldVisitor& visitor);

private:
    void MarkChanged();

    std::string file_;
    std::shared_ptr<engine::Texture2D> loaded_;
    engine::Ref<engine::Texture> image_;
};

}  // namespace Tessaro::Tessaro1
