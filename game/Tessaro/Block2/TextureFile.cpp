/*
 * Keeps a path and the texture loaded from it in step: visiting a different path replaces both,
 * and a failed load leaves neither.
 */
#include "Tessaro/Block2/TextureFile.h"

#include "engine/core/Exceptions.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Texture2D.h"

namespace Tessaro::Tessaro2 {

bool TextureFile::Reflect(engine::FieldVisitor& v, const char* name) {
    std::string path = path_;
    v.Field(name, path);
    if (path == path_) return false;
    path_ = path;
    loaded_.reset();
    if (path.empty()) return true;
    try {
        loaded_ = engine::Texture2D::Load(path);
    } catch (const engine::Exception& e) {
        // Cleared before the rejection is reported, so no path stays behind without its texture.
        path_.clear();
        v.RejectField(name, "texture \"" + path + "\" cannot be loaded: " + e.what());
    }
    return true;
}

void TextureFile::Clear() {
    path_.clear();
    loaded_.reset();
}

}  // namespace Tessaro::Tessaro2
