#include "engine/physics/internal/PoseChain.h"

#include "engine/core/Transform.h"

namespace engine::physics_detail {

void PoseChain::Capture(const Transform* t, const Transform* stop) {
    links_.clear();
    stop_ = stop;
    for (; t && t != stop; t = t->Parent())
        links_.push_back({t, t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
}

PoseChain::Change PoseChain::Check() const {
    Change change = Change::None;
    for (std::size_t i = 0; i < links_.size(); ++i) {
        const Link& link = links_[i];
        const Transform* t = link.transform;
        // The parent is compared before it is read: the record may name one that is gone.
        const Transform* expectedParent = i + 1 < links_.size() ? links_[i + 1].transform : stop_;
        if (t->Parent() != expectedParent) return Change::Structure;
        if (change == Change::None &&
            (t->LocalPosition() != link.position || t->LocalRotation() != link.rotation || t->LocalScale() != link.scale))
            change = Change::Values;
    }
    return change;
}

Pose PoseChain::Compose() const {
    Pose pose;
    for (std::size_t i = links_.size(); i-- > 0;) {
        const Link& link = links_[i];
        pose.position += pose.rotation * (pose.scale * link.position);
        pose.rotation = pose.rotation * link.rotation;
        pose.scale *= link.scale;
    }
    pose.rotation = glm::normalize(pose.rotation);
    return pose;
}

}  // namespace engine::physics_detail
