#pragma once
// Transform: position, rotation and scale of a GameObject, local to its parent, and the parent /
// children links of the scene graph (the hierarchy itself is owned by the GameObjects). Every
// GameObject has exactly one, as its first component. World values are computed on demand from
// the parent chain.
#include <cstddef>

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class Transform : public Component {
public:
    static constexpr const char* ClassName = "Engine.Transform";

    Transform() = default;

    // ---- local values ----
    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; ++changeCount_; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) { localScale_ = s; ++changeCount_; }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // ---- world values ----
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // Scale along the object's own axes as seen from the world (exact without skew).
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const;  // +z
    glm::vec3 Right() const;    // +x
    glm::vec3 Up() const;       // +y

    // Turns the object so that +z points at `target` and +y leans toward `worldUp`.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }
    // Rotates by Euler angles in degrees about the object's own axes.
    void Rotate(const glm::vec3& degrees);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    // ---- hierarchy ----
    Transform* Parent() const;
    // Moves this object under `parent` (null: to the root of its scene). With
    // `worldPositionStays` the world position, rotation and scale are kept; otherwise the local
    // values are. Fails with InvalidOperation when `parent` is this object or one of its children.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    Transform* GetChild(std::size_t index) const;
    // The child (or path of children, "a/b/c") with this name, or null.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Root() const;

    void Reflect(FieldVisitor& visitor) override;

    // True for the transform of a UI object (a RectTransform).
    virtual bool IsRectTransform() const { return false; }

    // Grows whenever any transform's local values or any object's parent change. Systems that
    // mirror transforms (physics) compare it to skip a scan when nothing moved.
    static std::uint64_t ChangeCount() { return changeCount_; }
    static void NoteHierarchyChanged() { ++changeCount_; }

private:
    static inline std::uint64_t changeCount_ = 0;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace engine
