// Transform: the engine's axes and Euler convention (left-handed, y up, +z forward, degrees, z then
// x then y), world values through a parent chain, LookAt, and reparenting with and without keeping
// the world pose.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using glm::vec3;

// Used as a distance between vectors and as a bound for RotationGap, so it has to cover float
// rounding over a few chained rotations.
constexpr float Eps = 1e-4f;

::testing::AssertionResult Near(const vec3& actual, const vec3& expected, float eps = Eps) {
    // Compares the length of the difference, so one tolerance covers all three components
    // together. A NaN makes the comparison false and is therefore reported as a failure.
    if (glm::length(actual - expected) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Largest difference, in radians, between the basis vectors two rotations produce.
float RotationGap(const glm::quat& a, const glm::quat& b) {
    float gap = 0.0f;
    // Compares what the rotations do to the axes rather than their components, because q and -q
    // are the same rotation with opposite signs. For small angles the distance between two unit
    // vectors is close to the angle in radians.
    for (const vec3& axis : {vec3(1, 0, 0), vec3(0, 1, 0), vec3(0, 0, 1)}) gap = std::max(gap, glm::length(a * axis - b * axis));
    return gap;
}

Transform* Make(const std::string& name, const vec3& position = vec3(0.0f), const vec3& euler = vec3(0.0f),
                float scale = 1.0f) {
    // The new object is a root, so the local values set below are also its world values until a
    // test gives it a parent.
    Transform* t = GameObject::Create(name)->transform();
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles(euler);
    t->SetLocalScale(vec3(scale));
    return t;
}

class TransformTest : public EngineTest {};

// ---- axes and Euler angles ---------------------------------------------------------------------

struct AxesCase {
    vec3 euler;
    vec3 forward, right, up;
};

void PrintEuler(const vec3& e, std::ostream* os) { *os << "Euler(" << e.x << ", " << e.y << ", " << e.z << ")"; }
void PrintTo(const AxesCase& c, std::ostream* os) { PrintEuler(c.euler, os); }

class EulerAxesTest : public EngineTest, public ::testing::WithParamInterface<AxesCase> {};

TEST_P(EulerAxesTest, EulerAnglesTurnTheAxesAsTheConventionSays) {
    const AxesCase& c = GetParam();
    Transform* t = Make("Turned", vec3(0.0f), c.euler);
    EXPECT_TRUE(Near(t->Forward(), c.forward)) << "forward";
    EXPECT_TRUE(Near(t->Right(), c.right)) << "right";
    EXPECT_TRUE(Near(t->Up(), c.up)) << "up";
}

// The case {90, 90, 0} traced: pitching first takes +z to -y, and the yaw about y leaves that
// alone, so forward is (0, -1, 0). With yaw first, +z would go to +x and the pitch about x would
// leave it there, giving (1, 0, 0) instead.
INSTANTIATE_TEST_SUITE_P(
    Transform, EulerAxesTest,
    ::testing::Values(
        AxesCase{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        AxesCase{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},    // +90 about y takes +z to +x
        AxesCase{{0, -90, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        AxesCase{{0, 180, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        AxesCase{{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},    // pitching +90 looks down
        AxesCase{{-90, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        AxesCase{{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},    // rolling +90 turns right to up
        // Two angles at once pin the order: z first, then x, then y.
        AxesCase{{90, 90, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}},
        AxesCase{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        AxesCase{{90, 0, 90}, {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}}));

struct RoundTripCase {
    vec3 euler;
    bool exact;  // the angles come back as given (they are already in the canonical range)
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { PrintEuler(c.euler, os); }

// Needs no engine fixture, since it calls only the static conversion functions and creates no
// objects.
class EulerRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(EulerRoundTripTest, AnglesReadBackGiveTheSameRotation) {
    const RoundTripCase& c = GetParam();
    const glm::quat q = Quaternion::Euler(c.euler);
    const vec3 back = Quaternion::ToEuler(q);
    for (int i = 0; i < 3; ++i) {
        // Angles read back must lie in [0, 360), so -45 has to come back as 315. Exactly 360 is
        // not allowed either; it must read as 0.
        EXPECT_GE(back[i], 0.0f) << "axis " << i;
        EXPECT_LT(back[i], 360.0f) << "axis " << i;
    }
    // 1e-4 rad is about 0.006 degrees.
    EXPECT_LT(RotationGap(Quaternion::Euler(back), q), 1e-4f)
        << "read back (" << back.x << ", " << back.y << ", " << back.z << ")";
    // Many triples describe one rotation, so the angles themselves are compared only where the
    // input is already in the form that ToEuler returns. The other cases rely on the rotation
    // check above.
    if (c.exact) {
        EXPECT_TRUE(Near(back, c.euler, 1e-3f));
    }
}

// {-45, -30, -60} and {315, 330, 300} are the same rotation, but only the second is in range and
// so exact. At x = 90 only y - z matters: {90, 30, 40} equals {90, 350, 0}. At x = -90 it is y +
// z, so {-90, 30, 40} equals {-90, 70, 0}.
INSTANTIATE_TEST_SUITE_P(Transform, EulerRoundTripTest,
                         ::testing::Values(RoundTripCase{{0, 0, 0}, true}, RoundTripCase{{10, 20, 30}, true},
                                           RoundTripCase{{45, 45, 45}, true}, RoundTripCase{{315, 330, 300}, true},
                                           RoundTripCase{{-45, -30, -60}, false}, RoundTripCase{{0, 180, 0}, true},
                                           RoundTripCase{{180, 0, 0}, false}, RoundTripCase{{720, -720, 1080}, false},
                                           RoundTripCase{{89.5f, 10, 20}, true},
                                           // At and next to the poles (x = +-90) y and z blur into one turn.
                                           RoundTripCase{{90, 0, 0}, true}, RoundTripCase{{90, 30, 40}, false},
                                           RoundTripCase{{-90, 30, 40}, false}, RoundTripCase{{270, 45, 0}, true},
                                           RoundTripCase{{89.9f, 30, 40}, false}, RoundTripCase{{89.99f, 10, 20}, false},
                                           RoundTripCase{{-89.95f, 200, 300}, false},
                                           RoundTripCase{{89.8f, 0, 0}, true}));

TEST_F(TransformTest, RepeatedReadModifyWriteOfEulerAnglesDoesNotDrift) {
    // A camera controller that adds yaw to its Euler angles every frame, while pitched steeply.
    Transform* cam = Make("Camera", vec3(0.0f), vec3(89.8f, 0.0f, 0.0f));
    // 360 steps of one degree make a full turn, so the camera must end where it began. Each step
    // writes back the angles it has just read, so a small loss in reading near the pole would add
    // up 360 times.
    for (int frame = 0; frame < 360; ++frame) cam->SetLocalEulerAngles(cam->LocalEulerAngles() + vec3(0.0f, 1.0f, 0.0f));
    EXPECT_LT(RotationGap(cam->LocalRotation(), Quaternion::Euler(89.8f, 0.0f, 0.0f)), 1e-3f);
}

// ---- parent chain ------------------------------------------------------------------------------

struct ChainCase {
    // Also used as the suffix of the generated test name, so it must be unique in the list and
    // hold only letters, digits or underscores, without spaces.
    const char* name;
    vec3 parentPosition, parentEuler;
    float parentScale;
    vec3 localPosition, localEuler;
    vec3 expectedPosition, expectedForward;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ParentChainTest : public EngineTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ParentChainTest, WorldValuesComposeThroughTheParent) {
    const ChainCase& c = GetParam();
    Transform* parent = Make("Parent", c.parentPosition, c.parentEuler, c.parentScale);
    Transform* child = Make("Child");
    // Passing false keeps the child's local values instead of its world pose. The locals are then
    // set explicitly, so the world values below come purely from composing them with the parent.
    child->SetParent(parent, false);
    child->SetLocalPosition(c.localPosition);
    child->SetLocalEulerAngles(c.localEuler);

    EXPECT_TRUE(Near(child->Position(), c.expectedPosition));
    EXPECT_TRUE(Near(child->Forward(), c.expectedForward));
    // The child's own scale is 1, so its world scale is just the parent's.
    EXPECT_TRUE(Near(child->LossyScale(), vec3(c.parentScale)));
    // A child placed at a local position and a point transformed by the parent must agree, and the
    // inverse must lead back to the local position.
    EXPECT_TRUE(Near(parent->TransformPoint(c.localPosition), c.expectedPosition));
    EXPECT_TRUE(Near(parent->InverseTransformPoint(c.expectedPosition), c.localPosition));

    // Writing the world values back gives the same locals.
    const vec3 local = child->LocalPosition();
    const glm::quat localRot = child->LocalRotation();
    // The setters take world values and must convert them through the parent. One that stored them
    // directly as locals would pass with the identity parent but fail with every other one in the
    // list.
    child->SetPosition(child->Position());
    child->SetRotation(child->Rotation());
    EXPECT_TRUE(Near(child->LocalPosition(), local));
    EXPECT_LT(RotationGap(child->LocalRotation(), localRot), Eps);
}

// Scale applies first, then rotation, then translation. In "Everything" the local (1, 0, 0)
// doubles to (2, 0, 0), the yaw of 90 takes it to (0, 0, -2), and adding (10, 0, 0) gives (10, 0,
// -2). The child's pitch points it straight down, which the parent's yaw does not change.
INSTANTIATE_TEST_SUITE_P(
    Transform, ParentChainTest,
    ::testing::Values(ChainCase{"Identity", {0, 0, 0}, {0, 0, 0}, 1, {1, 2, 3}, {0, 0, 0}, {1, 2, 3}, {0, 0, 1}},
                      ChainCase{"Translated", {5, 0, 0}, {0, 0, 0}, 1, {1, 2, 3}, {0, 0, 0}, {6, 2, 3}, {0, 0, 1}},
                      ChainCase{"Turned", {0, 0, 0}, {0, 90, 0}, 1, {0, 0, 1}, {0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
                      ChainCase{"Scaled", {0, 0, 0}, {0, 0, 0}, 2, {1, 2, 3}, {0, 0, 0}, {2, 4, 6}, {0, 0, 1}},
                      ChainCase{"Everything", {10, 0, 0}, {0, 90, 0}, 2, {1, 0, 0}, {90, 0, 0}, {10, 0, -2}, {0, -1, 0}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(TransformTest, ThreeLevelChainAndWorldSetters) {
    Transform* grand = Make("Grand", vec3(10, 0, 0), vec3(0, 90, 0), 2.0f);
    Transform* parent = Make("Parent");
    parent->SetParent(grand, false);
    parent->SetLocalPosition(vec3(0, 0, 1));
    Transform* child = Make("Child");
    child->SetParent(parent, false);
    child->SetLocalPosition(vec3(1, 0, 0));
    child->SetLocalEulerAngles(vec3(0, 90, 0));

    // Grand doubles (0, 0, 1) to (0, 0, 2), turns it to (2, 0, 0) and adds its position: (12, 0,
    // 0). The child's (1, 0, 0) likewise becomes (0, 0, -2) from there, and the two yaws of 90 add
    // up to 180.
    EXPECT_TRUE(Near(parent->Position(), vec3(12, 0, 0)));
    EXPECT_TRUE(Near(child->Position(), vec3(12, 0, -2)));
    EXPECT_TRUE(Near(child->EulerAngles(), vec3(0, 180, 0)));
    EXPECT_TRUE(Near(child->LocalEulerAngles(), vec3(0, 90, 0)));
    // Directions are only rotated: the scale of 2 and the positions in the chain must not show in
    // the result.
    EXPECT_TRUE(Near(child->TransformDirection(vec3(0, 0, 1)), vec3(0, 0, -1)));
    EXPECT_TRUE(Near(child->InverseTransformDirection(vec3(0, 0, -1)), vec3(0, 0, 1)));
    EXPECT_TRUE(Near(child->LossyScale(), vec3(2.0f)));

    child->SetPosition(vec3(0.0f));
    // Seen from the parent at (12, 0, 0), the origin is at (-12, 0, 0). Undoing the yaw of 90
    // gives (0, 0, -12), and dividing by the scale of 2 gives (0, 0, -6).
    EXPECT_TRUE(Near(child->LocalPosition(), vec3(0, 0, -6)));
    EXPECT_TRUE(Near(child->Position(), vec3(0.0f)));
    child->SetEulerAngles(vec3(0.0f));
    // To face along the world axes the child must cancel the yaw of 90 above it, which takes -90
    // and reads back as 270.
    EXPECT_TRUE(Near(child->LocalEulerAngles(), vec3(0, 270, 0)));
    EXPECT_TRUE(Near(child->Forward(), vec3(0, 0, 1)));

    child->Translate(vec3(0, 0, 3));
    // The child's axes now match the world's, and the step is not multiplied by the inherited
    // scale: it moves 3 units, not 6.
    EXPECT_TRUE(Near(child->Position(), vec3(0, 0, 3)));
    child->Rotate(vec3(0, 90, 0));  // about its own up axis
    EXPECT_TRUE(Near(child->Forward(), vec3(1, 0, 0)));
}

// ---- LookAt ------------------------------------------------------------------------------------

struct LookCase {
    const char* name;
    vec3 from, target, worldUp;
    vec3 expectedForward, expectedUp;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class LookAtTest : public EngineTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookAtTest, ForwardPointsAtTheTargetAndUpLeansTowardWorldUp) {
    const LookCase& c = GetParam();
    // Starts from an arbitrary rotation, so the expected axes come out only if LookAt replaces the
    // old rotation rather than adding to it.
    Transform* t = Make("Eye", c.from, vec3(13, 27, 41));
    t->LookAt(c.target, c.worldUp);
    EXPECT_TRUE(Near(t->Forward(), c.expectedForward));
    EXPECT_TRUE(Near(t->Up(), c.expectedUp));
    // The order of the operands matters: up cross forward, (0, 1, 0) x (0, 0, 1), gives +x.
    // Swapping them would give -x, a mirrored basis.
    EXPECT_TRUE(Near(t->Right(), glm::cross(t->Up(), t->Forward()))) << "a left-handed basis";
}

// In "Upward" the direction (0, 4, 3) has length 5, so forward is (0, 0.8, 0.6). Removing that
// part from the world up leaves (0, 0.36, -0.48), which scaled to length 1 is (0, 0.6, -0.8).
// "DownWithZUp" passes another up vector because +y would be parallel to the view.
INSTANTIATE_TEST_SUITE_P(
    Transform, LookAtTest,
    ::testing::Values(LookCase{"Ahead", {0, 0, 0}, {0, 0, 5}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}},
                      LookCase{"Right", {0, 0, 0}, {3, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
                      LookCase{"BehindFromElsewhere", {1, 1, 1}, {1, 1, -4}, {0, 1, 0}, {0, 0, -1}, {0, 1, 0}},
                      LookCase{"Upward", {0, 0, 0}, {0, 4, 3}, {0, 1, 0}, {0, 0.8f, 0.6f}, {0, 0.6f, -0.8f}},
                      LookCase{"DownWithZUp", {0, 0, 0}, {0, -2, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, 1}},
                      LookCase{"TiltedUp", {0, 0, 0}, {0, 0, 1}, {1, 1, 0}, {0, 0, 1}, {0.70710678f, 0.70710678f, 0}}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST_F(TransformTest, LookAtAlongTheUpVectorOrAtItselfStaysValid) {
    Transform* t = Make("Eye");
    // The view runs along the up vector, so nothing determines the roll. The test accepts any up
    // that has unit length and is perpendicular to forward.
    t->LookAt(vec3(0, 5, 0));
    EXPECT_TRUE(Near(t->Forward(), vec3(0, 1, 0)));
    EXPECT_NEAR(glm::length(t->Up()), 1.0f, Eps);
    EXPECT_NEAR(glm::dot(t->Up(), t->Forward()), 0.0f, Eps);

    const glm::quat before = t->Rotation();
    // The direction to itself has zero length and cannot be normalised, so the old rotation must
    // be kept rather than turned into NaNs.
    t->LookAt(t->Position());
    EXPECT_LT(RotationGap(t->Rotation(), before), Eps) << "looking at its own position changes nothing";
}

TEST_F(TransformTest, LookAtUnderATurnedParentAimsInWorldSpace) {
    Transform* parent = Make("Turret", vec3(5, 0, 0), vec3(0, 90, 30));
    Transform* barrel = Make("Barrel");
    barrel->SetParent(parent, false);
    Transform* target = Make("Target", vec3(5, 3, 4));
    barrel->LookAt(*target);
    // The barrel sits at its parent's position (5, 0, 0), so the direction is (0, 3, 4) / 5. The
    // parent's yaw and roll must be cancelled in the local rotation for this to hold in world
    // space.
    EXPECT_TRUE(Near(barrel->Forward(), vec3(0, 0.6f, 0.8f)));
    EXPECT_GT(barrel->Up().y, 0.0f);
}

// ---- reparenting -------------------------------------------------------------------------------

struct ReparentCase {
    const char* name;
    bool worldPositionStays;
    vec3 expectedLocal, expectedWorld;
    float expectedLocalScale;
};

void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }

class SetParentTest : public EngineTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(SetParentTest, KeepsTheWorldPoseOrTheLocalOne) {
    const ReparentCase& c = GetParam();
    Transform* parent = Make("Parent", vec3(5, 0, 0), vec3(0, 90, 0), 2.0f);
    Transform* item = Make("Item", vec3(1, 2, 3));

    item->SetParent(parent, c.worldPositionStays);
    EXPECT_EQ(item->Parent(), parent);
    EXPECT_EQ(item->gameObject()->parent(), parent->gameObject());
    // Keeping the world pose: (1, 2, 3) - (5, 0, 0) is (-4, 2, 3), undoing the yaw gives (-3, 2,
    // -4), and halving gives (-1.5, 1, -2). Keeping the local pose: (1, 2, 3) doubles to (2, 4,
    // 6), turns to (6, 4, -2) and lands at (11, 4, -2).
    EXPECT_TRUE(Near(item->LocalPosition(), c.expectedLocal));
    EXPECT_TRUE(Near(item->Position(), c.expectedWorld));
    EXPECT_TRUE(Near(item->LocalScale(), vec3(c.expectedLocalScale)));
    // Only in this mode must facing and size survive; otherwise the item takes on the parent's yaw
    // and doubles in size.
    if (c.worldPositionStays) {
        EXPECT_TRUE(Near(item->Forward(), vec3(0, 0, 1)));
        EXPECT_TRUE(Near(item->LossyScale(), vec3(1.0f)));
    }

    // Back to the root of its scene, keeping whatever pose it has now.
    const vec3 world = item->Position();
    // With the second argument left out, the world pose is kept. A root has nothing above it, so
    // its local position then equals the world one.
    item->SetParent(nullptr);
    EXPECT_EQ(item->Parent(), nullptr);
    EXPECT_EQ(item->gameObject()->scene(), parent->gameObject()->scene());
    EXPECT_TRUE(Near(item->Position(), world));
    EXPECT_TRUE(Near(item->LocalPosition(), world));
}

INSTANTIATE_TEST_SUITE_P(Transform, SetParentTest,
                         ::testing::Values(ReparentCase{"KeepWorld", true, {-1.5f, 1, -2}, {1, 2, 3}, 0.5f},
                                           ReparentCase{"KeepLocal", false, {1, 2, 3}, {11, 4, -2}, 1.0f}),
                         [](const ::testing::TestParamInfo<ReparentCase>& info) { return std::string(info.param.name); });

TEST_F(TransformTest, CyclesAreRejectedAndLeaveTheHierarchyAsItWas) {
    Transform* root = Make("Root");
    Transform* mid = Make("Mid");
    mid->SetParent(root);
    Transform* leaf = Make("Leaf");
    leaf->SetParent(mid);

    // Covers the three ways to close a loop from the top: under itself, under its child and under
    // its grandchild. The last needs a walk up the whole chain, not just a look at the direct
    // parent.
    for (Transform* wouldBeParent : {root, mid, leaf}) {
        SCOPED_TRACE(wouldBeParent->gameObject()->GetName());
        EXPECT_THROW(root->SetParent(wouldBeParent), engine::InvalidOperation);
    }
    EXPECT_THROW(mid->SetParent(leaf), engine::InvalidOperation);
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(mid->Parent(), root);
    EXPECT_EQ(leaf->Parent(), mid);
    EXPECT_EQ(root->ChildCount(), 1u);
    // Mid and Leaf left the list of roots when they were given parents, so a single entry shows
    // that the refused calls neither added them back nor removed Root.
    EXPECT_EQ(root->gameObject()->scene()->GetRootGameObjects().size(), 1u);
}

TEST_F(TransformTest, DetachedHierarchiesCannotLoseTheirOwner) {
    std::unique_ptr<GameObject> root = GameObject::CreateDetached("Detached");
    // AttachChild takes over ownership from the unique_ptr and returns a plain pointer, which
    // stays valid only as long as the root keeps the child.
    GameObject* child = root->AttachChild(GameObject::CreateDetached("Part"));
    // The child would become a root that nobody owns.
    EXPECT_THROW(child->transform()->SetParent(nullptr), engine::InvalidOperation);
    // The refusal has to come before the child is unlinked, so it is still attached and still
    // owned by root.
    EXPECT_EQ(child->parent(), root.get());
    EXPECT_EQ(root->ChildCount(), 1u);
    // A detached root is owned by its creator; it cannot be moved through its transform.
    EXPECT_THROW(root->transform()->SetParent(Make("Elsewhere")), engine::InvalidOperation);
}

TEST_F(TransformTest, SiblingOrderAndPathLookup) {
    Transform* root = Make("Root");
    Transform* a = Make("A");
    Transform* b = Make("B");
    Transform* c = Make("C");
    for (Transform* t : {a, b, c}) t->SetParent(root);
    Make("Deep")->SetParent(b);

    // The children go from A, B, C to C, A, B, and the next call moves A to the end: C, B, A.
    c->SetAsFirstSibling();
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(root->GetChild(1), b);
    EXPECT_EQ(root->GetChild(2), a);
    EXPECT_EQ(a->GetSiblingIndex(), 2u);
    // An index past the end is clamped to the last place, giving C, A, B, whereas GetChild below
    // throws for an index out of range.
    b->SetSiblingIndex(99);
    EXPECT_EQ(b->GetSiblingIndex(), 2u);
    EXPECT_THROW(root->GetChild(3), engine::ArgumentOutOfRange);

    EXPECT_EQ(root->Find("B/Deep")->gameObject()->GetName(), "Deep");
    EXPECT_EQ(root->Find("Deep"), nullptr) << "a name finds direct children only";
    EXPECT_EQ(root->Find("B/Nope"), nullptr);
    // An empty path finds nothing; it does not mean the transform itself.
    EXPECT_EQ(root->Find(""), nullptr);
    EXPECT_EQ(root->Find("B/Deep")->Root(), root);
    EXPECT_TRUE(root->Find("B/Deep")->IsChildOf(b));
    EXPECT_FALSE(b->IsChildOf(a));
}

}  // namespace
}  // namespace engine_test
