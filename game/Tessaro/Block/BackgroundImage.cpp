/*
 * Holds a block's background texture, which comes either from a content file loaded on demand or
 * from code that owns it. Changes reach the block through `parent`; while that is null they are
 * stored without raising its flag.
 */
#include "Tessaro/Block/BackgroundImage.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Texture2D.h"
#include "Tessaro/Block/Block.h"

namespace Tessaro::Tessaro1 {

void BackgroundImage::MarkChanged() {
    if (parent != nullptr) parent->changed = true;
}

void BackgroundImage::SetImage(engine::Texture* value) {
    // Forgetting the file keeps a later LoadFile from replacing the texture given here.
    file_.clear();
    loaded_.reset();
    image_ = value;
    MarkChanged();
}
void BackgroundImage::SetSizing(BgSzType value) {
    sizing = value;
    MarkChanged();
}
void BackgroundImage::SetBlur(glm::vec3 value) {
    blur = value;
    MarkChanged();
}

void BackgroundImage::LoadFile(const std::string& owner) {
    if (file_.empty() || loaded_) return;
    try {
        loaded_ = engine::Texture2D::Load(file_);
        image_ = loaded_.get();
    } catch (const engine::Exception& e) {
        engine::Log::Error("[Block] " + owner + ": backgroundImage.image \"" + file_ + "\" cannot be shown: " + e.what());
        // With the name gone, later calls return at once, so a bad file is tried and logged a
        // single time.
        file_.clear();
        image_ = nullptr;
    }
    MarkChanged();
}

void BackgroundImage::Reflect(engine::FieldVisitor& v) {
    v.Field("image", file_);
    v.Field("sizing", sizing);
    v.Field("blur", blur, engine::FieldRule::NonNegative());
}

}  // namespace Tessaro::Tessaro1
