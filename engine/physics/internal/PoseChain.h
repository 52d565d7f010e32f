#pragma once
// PoseChain: the local values of a run of transforms, from one object up to (not including) a
// stop transform or the root, as last pushed into the physics world. Comparing it with the live
// transforms tells whether code moved something, without a change flag on Transform.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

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
    bool Empty() const { return links_.empty(); }

private:
    struct Link {
        const Transform* transform;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    std::vector<Link> links_;
    const Transform* stop_ = nullptr;
};

}  // namespace engine::physics_detail
