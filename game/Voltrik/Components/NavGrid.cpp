/*
 * Samples ground heights into a lattice by raycasts and searches it for the cheapest way. Build()
 * has to run first: it fills the nodes in one pass and charges edge nodes in a second, and the
 * queries then read that array. FindPath() snaps both ends to nodes with ground, expands through
 * Connected() and turns the chain of predecessors back into world points. Penalise() changes a
 * node's entry cost for later searches, which lasts until the next Build().
 */
#include "Voltrik/Components/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <tuple>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace Voltrik::Components {

namespace {
// The eight neighbours, straight ones first: the order ties are broken in.
constexpr glm::ivec2 Neighbours[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
// Entering a node beside an edge costs this many node steps more.
constexpr float EdgeCost = 3.0f;
// Bodies one ground ray passes through at most, and how far below a body's surface it goes on.
constexpr int MaxBodiesPerRay = 8;
constexpr float BodySkip = 0.01f;

// The height of the first static collider below (x, top, z) within `length` on `groundMask`;
// bodies (units, the hero itself) are not ground, the ray goes on below them.
bool GroundHeight(glm::vec2 at, float top, float length, int groundMask, float& height) {
    glm::vec3 from(at.x, top, at.y);
    float left = length;
    engine::RaycastHit hit;
    for (int bodies = 0; bodies < MaxBodiesPerRay; ++bodies) {
        if (!engine::Physics::Raycast(from, {0, -1, 0}, hit, left, groundMask, engine::QueryTriggerInteraction::Ignore))
            return false;
        if (!hit.rigidbody) {
            height = hit.point.y;
            return true;
        }
        // Shortening by the distance covered keeps the ray's end at one height: from y 10 with
        // length 10, a body hit at y 6 leaves 5.99 to go from y 5.99, still ending at 0.
        left -= hit.distance + BodySkip;
        from.y = hit.point.y - BodySkip;
        if (left <= 0.0f) return false;
    }
    return false;
}

}  // namespace

void NavGrid::Build(const glm::vec3& lowest, const glm::vec3& highest, float spacing, float maxStep, int groundMask) {
    nodes_.clear();
    const glm::vec3 extent = glm::max(highest - lowest, glm::vec3(0.0f));
    // The largest value wins: a side of 510 at spacing 1 becomes 510 / 255 = 2, giving 256 nodes.
    // The 1e-3 floor keeps the divisions by the spacing valid when box and request are both zero.
    spacing_ = std::max({spacing, extent.x / (MaxSide - 1), extent.z / (MaxSide - 1), 1e-3f});
    maxStep_ = maxStep;
    origin_ = {lowest.x, lowest.z};
    sizeX_ = static_cast<int>(std::floor(extent.x / spacing_)) + 1;
    sizeZ_ = static_cast<int>(std::floor(extent.z / spacing_)) + 1;
    nodes_.resize(static_cast<std::size_t>(sizeX_) * static_cast<std::size_t>(sizeZ_));
    // Rays start a little above the box so that ground at its very top is found too.
    const float top = highest.y + 1.0f;
    // Reaches one unit below the box: for heights 0 to 5 the ray starts at 6 and ends at -1.
    const float length = top - lowest.y + 1.0f;
    for (int z = 0; z < sizeZ_; ++z) {
        for (int x = 0; x < sizeX_; ++x) {
            Node& node = nodes_[static_cast<std::size_t>(Index({x, z}))];
            const glm::vec2 centre(origin_.x + x * spacing_, origin_.y + z * spacing_);
            float centreHeight = 0.0f;
            // A miss at the centre leaves the node a gap, whatever the rays around it would hit.
            if (!GroundHeight(centre, top, length, groundMask, centreHeight)) continue;
            // The highest of a few rays across the node's square: thin posts and rails between
            // node centres still block it.
            node.ground = true;
            node.height = centreHeight;
            for (int sz = -1; sz <= 1; ++sz) {
                for (int sx = -1; sx <= 1; ++sx) {
                    float height = 0.0f;
                    // A third spaces the samples evenly across nodes: at spacing 1.5 they lie at
                    // -0.5, 0 and 0.5, and those of the next node begin at 1.
                    const glm::vec2 offset = glm::vec2(sx, sz) * (spacing_ / 3.0f);
                    if ((sx != 0 || sz != 0) && GroundHeight(centre + offset, top, length, groundMask, height))
                        node.height = std::max(node.height, height);
                }
            }
        }
    }
    // This needs its own pass, because Connected() compares heights that must already be sampled
    // for the neighbours.
    for (int z = 0; z < sizeZ_; ++z) {
        for (int x = 0; x < sizeX_; ++x) {
            const glm::ivec2 node(x, z);
            if (!HasGround(node)) continue;
            for (const glm::ivec2& d : Neighbours) {
                // Neighbours outside the lattice have no ground, so border nodes are charged too.
                // The break charges a node once however many sides fail: 1.5 at spacing 0.5.
                if (!Connected(node, node + d)) {
                    nodes_[static_cast<std::size_t>(Index(node))].extraCost += EdgeCost * spacing_;
                    break;
                }
            }
        }
    }
}

glm::ivec2 NavGrid::NodeAt(const glm::vec3& position) const {
    const int x = static_cast<int>(std::lround((position.x - origin_.x) / spacing_));
    const int z = static_cast<int>(std::lround((position.z - origin_.y) / spacing_));
    // The inner max keeps the clamp's bounds in order on an empty lattice, where the result is (0,
    // 0).
    return {std::clamp(x, 0, std::max(sizeX_ - 1, 0)), std::clamp(z, 0, std::max(sizeZ_ - 1, 0))};
}

bool NavGrid::HasGround(glm::ivec2 node) const {
    return Inside(node) && nodes_[static_cast<std::size_t>(Index(node))].ground;
}

glm::vec3 NavGrid::Point(glm::ivec2 node) const {
    const float height = Inside(node) ? nodes_[static_cast<std::size_t>(Index(node))].height : 0.0f;
    return {origin_.x + node.x * spacing_, height, origin_.y + node.y * spacing_};
}

bool NavGrid::StepOk(glm::ivec2 a, glm::ivec2 b) const {
    if (!HasGround(a) || !HasGround(b)) return false;
    return std::abs(nodes_[static_cast<std::size_t>(Index(a))].height -
                    nodes_[static_cast<std::size_t>(Index(b))].height) <= maxStep_;
}

bool NavGrid::Connected(glm::ivec2 a, glm::ivec2 b) const {
    const glm::ivec2 d = b - a;
    if (d.x == 0 || d.y == 0) return StepOk(a, b);
    // From (2, 2) to (3, 3) these are (3, 2) and (2, 3). Both ways round must be passable, so a
    // path does not cut a corner.
    const glm::ivec2 viaX(a.x + d.x, a.y);
    const glm::ivec2 viaZ(a.x, a.y + d.y);
    return StepOk(a, b) && StepOk(a, viaX) && StepOk(a, viaZ) && StepOk(viaX, b) && StepOk(viaZ, b);
}

glm::ivec2 NavGrid::NearestWithGround(glm::ivec2 node) const {
    if (HasGround(node)) return node;
    const int rings = std::max(sizeX_, sizeZ_);
    for (int r = 1; r < rings; ++r) {
        for (int dz = -r; dz <= r; ++dz) {
            for (int dx = -r; dx <= r; ++dx) {
                // Inner cells were covered by smaller rings. A diagonal step counts as one ring,
                // and within a ring the first hit wins: lowest z, then lowest x.
                if (std::max(std::abs(dx), std::abs(dz)) != r) continue;
                const glm::ivec2 n(node.x + dx, node.y + dz);
                if (HasGround(n)) return n;
            }
        }
    }
    return {-1, -1};
}

std::vector<glm::vec3> NavGrid::FindPath(const glm::vec3& from, const glm::vec3& to) const {
    std::vector<glm::vec3> path;
    if (Empty()) return path;
    const glm::ivec2 start = NearestWithGround(NodeAt(from));
    const glm::ivec2 goal = NearestWithGround(NodeAt(to));
    if (start.x < 0 || goal.x < 0 || start == goal) return path;

    const std::size_t count = nodes_.size();
    std::vector<float> cost(count, std::numeric_limits<float>::infinity());
    std::vector<int> cameFrom(count, -1);
    std::vector<char> closed(count, 0);
    // (estimate, insertion order, node): the order makes equal estimates pop first-in first.
    using Entry = std::tuple<float, std::int64_t, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    std::int64_t order = 0;
    auto estimate = [&](glm::ivec2 n) {
        const glm::vec2 d = glm::abs(glm::vec2(n - goal));
        // Octile distance: never above the true cost, so the way found is a cheapest one.
        return spacing_ * (std::max(d.x, d.y) + (std::sqrt(2.0f) - 1.0f) * std::min(d.x, d.y));
    };
    cost[static_cast<std::size_t>(Index(start))] = 0.0f;
    open.emplace(estimate(start), order++, Index(start));
    const int goalIndex = Index(goal);
    while (!open.empty()) {
        const int current = std::get<2>(open.top());
        open.pop();
        // A node is queued again each time a cheaper way to it turns up, so its older entries
        // surface here after it is closed.
        if (closed[static_cast<std::size_t>(current)]) continue;
        closed[static_cast<std::size_t>(current)] = 1;
        // Stopping when the goal is popped, not when it is first queued, leaves room for a cheaper
        // way found in between.
        if (current == goalIndex) break;
        const glm::ivec2 node(current % sizeX_, current / sizeX_);
        for (const glm::ivec2& d : Neighbours) {
            const glm::ivec2 next = node + d;
            if (!Connected(node, next)) continue;
            const int ni = Index(next);
            if (closed[static_cast<std::size_t>(ni)]) continue;
            const float step = (d.x != 0 && d.y != 0 ? std::sqrt(2.0f) : 1.0f) * spacing_;
            const float g = cost[static_cast<std::size_t>(current)] + step + nodes_[static_cast<std::size_t>(ni)].extraCost;
            if (g >= cost[static_cast<std::size_t>(ni)]) continue;
            cost[static_cast<std::size_t>(ni)] = g;
            cameFrom[static_cast<std::size_t>(ni)] = current;
            open.emplace(g + estimate(next), order++, ni);
        }
    }
    // Start and goal differ here, so a reached goal has a predecessor; -1 means the search ran
    // dry.
    if (cameFrom[static_cast<std::size_t>(goalIndex)] < 0) return path;
    // Walks back from the goal and stops before the start, so the list leaves the start out and
    // needs reversing.
    for (int i = goalIndex; i != Index(start); i = cameFrom[static_cast<std::size_t>(i)])
        path.push_back(Point({i % sizeX_, i / sizeX_}));
    std::reverse(path.begin(), path.end());
    return path;
}

void NavGrid::Penalise(glm::ivec2 node, float cost) {
    if (Inside(node)) nodes_[static_cast<std::size_t>(Index(node))].extraCost += cost;
}

}  // namespace Voltrik::Components
