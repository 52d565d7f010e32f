#include "engine/physics/internal/PoseChain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::physics_detail {

void PoseChain::Capture(const Transform* t, const Transform* stop) {
    size_ = 0;
    overflow_.clear();
    for (; t && t != stop; t = t->Parent()) {
        Link link{t, t->gameObject(), t->gameObject()->parent(), t->LocalPosition(), t->LocalRotation(), t->LocalScale()};
        if (size_ < InlineLinks) {
            inline_[size_] = link;
        } else {
            overflow_.push_back(link);
        }
        ++size_;
    }
}

PoseChain::Change PoseChain::Check() const {
    Change change = Change::None;
    for (std::size_t i = 0; i < size_; ++i) {
        const Link& link = At(i);
        const Transform* t = link.transform;
        // The parent is compared before the next link is read: the record may name one that is
        // gone. Link i is alive because link i - 1 still hangs under it.
        if (link.object->parent() != link.parent) return Change::Structure;
        if (change == Change::None &&
            (t->LocalPosition() != link.position || t->LocalRotation() != link.rotation || t->LocalScale() != link.scale))
            change = Change::Values;
    }
    return change;
}

Pose PoseChain::Compose() const {
    Pose pose;
    for (std::size_t i = size_; i-- > 0;) {
        const Link& link = At(i);
        pose.position += pose.rotation * (pose.scale * link.position);
        pose.rotation = pose.rotation * link.rotation;
        pose.scale *= link.scale;
    }
    pose.rotation = glm::normalize(pose.rotation);
    return pose;
}

}  // namespace engine::physics_detail
