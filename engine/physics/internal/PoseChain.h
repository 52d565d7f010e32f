#pragma once
// PoseChain: the local values of a run of transforms, from one object up to (not including) a
// stop transform or the root, as last pushed into the physics world. Comparing it with the live
// transforms tells whether code moved something, without a change flag on Transform.
//
// Every collider and body is checked before each query, so the record is laid out for a quick
// scan: the usual short chains live inline, and parents are compared as GameObject pointers.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

// A pose with the lossy scale of the object it belongs to.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

class PoseChain {
public:
    enum class Change { None, Values, Structure };

    // Records `t` and its ancestors up to, not including, `stop` (null: up to the root).
    // `t == stop` records nothing.
    void Capture(const Transform* t, const Transform* stop);
    // Whether the live transforms differ from the record: Values when a local position, rotation
    // or scale changed, Structure when a parent did (then the record must be captured again).
    // Never reads a transform the record no longer leads to, so a re-parented, freed ancestor
    // is safe.
    Change Check() const;
    // The recorded pose of the first transform in the space of `stop` (world when null).
    Pose Compose() const;
    bool Empty() const { return size_ == 0; }
    // Hints the memory of the first link's transform and object (Check reads them next).
    void Prefetch() const {
        if (size_ == 0) return;
        __builtin_prefetch(inline_[0].transform);
        __builtin_prefetch(inline_[0].object);
    }

private:
    struct Link {
        const Transform* transform = nullptr;
        const GameObject* object = nullptr;  // the transform's own object, kept to read it without a detour
        const GameObject* parent = nullptr;  // the object above, as recorded
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    static constexpr std::size_t InlineLinks = 3;

    const Link& At(std::size_t i) const { return i < InlineLinks ? inline_[i] : overflow_[i - InlineLinks]; }

    std::array<Link, InlineLinks> inline_{};
    std::vector<Link> overflow_;
    std::uint32_t size_ = 0;
};

}  // namespace engine::physics_detail
