/*
 * Stores position, rotation and scale relative to the parent and derives world values by walking
 * up the parents on each call, with no cache. World setters convert their input into the parent's
 * space and write the local fields. The hierarchy itself lives in the GameObjects: each parent
 * owns its children and a scene owns its roots, so SetParent moves ownership as well as links.
 * Setters raise changeCount_ on this transform alone, so a moved ancestor does not show in a
 * child's count.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    ++changeCount_;
}

glm::vec3 Transform::LocalEulerAngles() const { return Quaternion::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = Quaternion::Euler(degrees);
    ++changeCount_;
}

// Scale applies first, then rotation, then translation. Example: with scale 2, a turn of 90
// degrees about y and position (10, 0, 0), the point (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0),
// then (12, 0, 0).
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    const Transform* p = Parent();
    return p ? p->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

// Needs a nonzero scale on each axis up the chain; a zero makes the matrix singular, with no
// usable inverse. SetPosition under a parent depends on this too.
glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& pos) {
    const Transform* p = Parent();
    localPosition_ = p ? p->InverseTransformPoint(pos) : pos;
    ++changeCount_;
}

glm::quat Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? glm::normalize(p->Rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    const Transform* p = Parent();
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalising
    // keeps rounding errors from building up over repeated calls.
    localRotation_ = glm::normalize(p ? glm::inverse(p->Rotation()) * q : q);
    ++changeCount_;
}

void Transform::SetPositionAndRotation(const glm::vec3& pos, const glm::quat& q) {
    SetPosition(pos);
    SetRotation(q);
}

glm::vec3 Transform::EulerAngles() const { return Quaternion::ToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

// Multiplies scales axis by axis and ignores rotation, so it is exact only while the axes line up.
// Under a parent scaled (2, 1, 1), a child turned 90 degrees about y is stretched along its own z,
// yet this reports x.
glm::vec3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p ? p->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - Position();
    // A target at this position gives no direction, so the current rotation stays.
    if (glm::length(dir) < 1e-9f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) { LookAt(target.Position(), worldUp); }

// Multiplying on the right turns the object about its own axes, not the parent's.
void Transform::Rotate(const glm::vec3& degrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(degrees)); }

// With w = 1 the point takes position and scale along. TransformDirection uses the rotation alone,
// so it keeps a vector's length.
glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }

// ---- hierarchy ----

Transform* Transform::Parent() const {
    GameObject* go = gameObject();
    return go && go->parent_ ? go->parent_->transform() : nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as its own child. SetParent relies on that to refuse
    // both itself and its descendants as the new parent.
    for (const Transform* t = this; t; t = t->Parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (parent == Parent()) return;
    if (parent && parent->IsChildOf(this))
        throw InvalidOperation("[Transform] Can't make \"" + go->GetName() + "\" a child of itself or of its own child");

    // World values must be read while the old parent is still linked; after the move the same
    // calls would answer relative to the new one.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();
    const bool wasLiveActive = go->activeInHierarchy() && go->IsLive();

    std::unique_ptr<GameObject> self;
    // An object moved to no parent becomes a root of this same scene.
    Scene* homeScene = go->scene();
    // Refuse before unlinking anything, so a failed call leaves the hierarchy as it was.
    if (!parent && !homeScene)
        throw InvalidOperation("[Transform] \"" + go->GetName() + "\" belongs to a detached hierarchy; it can't become a "
                               "root of no scene. Add the hierarchy to a scene first");
    if (GameObject* oldParent = go->parent_) {
        auto& siblings = oldParent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [go](const auto& c) { return c.get() == go; });
        // self owns the object between the two hierarchies. Moving it out first leaves an empty
        // slot, so the erase does not destroy the object.
        self = std::move(*it);
        siblings.erase(it);
        go->parent_ = nullptr;
    } else if (homeScene) {
        self = homeScene->TakeRoot(go);
    } else {
        throw InvalidOperation("[Transform] A detached root is owned by its creator; add it to a scene or a parent "
                               "through its owner");
    }

    if (parent) {
        GameObject* np = parent->gameObject();
        go->parent_ = np;
        np->children_.push_back(std::move(self));
    } else {
        homeScene->InsertRoot(std::move(self));
    }

    if (worldPositionStays) {
        // These setters already see the new parent and work out the local values that keep the
        // object in place. Without worldPositionStays the local values stay and the object shifts
        // with its new parent.
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // Example: world scale 2 under a parent scale of 4 gives local 0.5. A zero parent axis
        // can't be divided out, so that axis becomes 0.
        localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f);
    }
    ++changeCount_;
    // Runs last, when links and local values are final, and takes the activity measured before the
    // unlink.
    go->UpdateHierarchy(wasLiveActive);
}

// Unlike Find, this counts children whose destruction is pending.
std::size_t Transform::ChildCount() const { return gameObject()->children_.size(); }

Transform* Transform::GetChild(std::size_t index) const {
    const auto& children = gameObject()->children_;
    if (index >= children.size())
        throw ArgumentOutOfRange("[Transform] Child index " + std::to_string(index) + " is out of range");
    return children[index]->transform();
}

// Follows the path one level of direct children at a time and takes the first match without going
// back. If two children are named "Arm" and only the second has a "Hand", "Arm/Hand" gives null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (current && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (const auto& child : current->gameObject()->children_)
            if (child->GetName() == part && !child->IsDestroyPending()) {
                next = child->transform();
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

std::size_t Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    if (!go->parent_) {
        Scene* s = go->scene();
        // A root's index is its place in the scene; a detached root gives 0.
        return s ? s->RootIndexOf(go) : 0;
    }
    const auto& siblings = go->parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == go) return i;
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    GameObject* go = gameObject();
    if (!go->parent_) return;
    auto& siblings = go->parent_->children_;
    const std::size_t from = GetSiblingIndex();
    // The object is itself in the list, so size() - 1 can't underflow. The index is the final
    // place, counted after removal: in A, B, C, D, moving A to 2 gives B, C, A, D.
    index = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Transform::SetAsLastSibling() {
    // A root has no parent list, so nothing happens.
    if (GameObject* p = gameObject()->parent_) SetSiblingIndex(p->children_.size() - 1);
}
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Root() const { return gameObject()->root()->transform(); }

void Transform::Reflect(FieldVisitor& v) {
    v.Field("position", localPosition_);
    v.Field("rotation", localRotation_);
    v.Field("scale", localScale_);
    // The visitor gets the fields themselves and may write them, so each visit counts as a change,
    // even one that only reads.
    ++changeCount_;
}

}  // namespace engine
