#pragma once
// NavGrid: where a hovering unit can travel over static ground, and the way between two points.
// Build() samples the ground height under a square lattice over a box: one ray straight down per
// node against the ground layers, passing through rigid bodies (units are not ground). Two
// neighbouring nodes connect when both have ground and their heights differ by at most
// `maxStep`; a diagonal only when both straight neighbours it passes also connect. Nodes beside a
// gap, a wall or a ledge cost more to enter, so ways keep off edges where a unit's body would
// scrape. FindPath() is A* over the eight neighbours with a fixed order of ties: the same ground
// gives the same way. Penalise() makes a node dearer (one where a unit got stuck). Plain data, no
// scene object; build it again when the ground changes.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Voltrik::Components {

class NavGrid {
public:
    // Nodes one side of the lattice may have; Build() widens the spacing to keep within it.
    static constexpr int MaxSide = 256;

    // Samples the ground in the box [lowest, highest] every `spacing` along x and z.
    void Build(const glm::vec3& lowest, const glm::vec3& highest, float spacing, float maxStep, int groundMask);

    bool Empty() const { return nodes_.empty(); }
    glm::ivec2 Size() const { return {sizeX_, sizeZ_}; }
    float Spacing() const { return spacing_; }
    // The node nearest to `position` (clamped into the lattice).
    glm::ivec2 NodeAt(const glm::vec3& position) const;
    // Whether the node has ground, and the point on it.
    bool HasGround(glm::ivec2 node) const;
    glm::vec3 Point(glm::ivec2 node) const;
    // Whether a unit can go straight from node `a` to its neighbour `b`.
    bool Connected(glm::ivec2 a, glm::ivec2 b) const;

    // The node points from the node after `from`'s to the node of `to`, both taken as the nearest
    // node with ground; empty when there is no way (or `from` and `to` share a node).
    std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to) const;
    // Adds `cost` to entering `node`.
    void Penalise(glm::ivec2 node, float cost);

private:
    struct Node {
        float height = 0.0f;
        bool ground = false;
        float extraCost = 0.0f;
    };
    int Index(glm::ivec2 node) const { return node.y * sizeX_ + node.x; }
    bool Inside(glm::ivec2 node) const { return node.x >= 0 && node.y >= 0 && node.x < sizeX_ && node.y < sizeZ_; }
    bool StepOk(glm::ivec2 a, glm::ivec2 b) const;
    // The node with ground nearest to `node` (searched in growing rings), or (-1, -1).
    glm::ivec2 NearestWithGround(glm::ivec2 node) const;

    std::vector<Node> nodes_;
    glm::vec2 origin_{0.0f};
    float spacing_ = 1.0f;
    float maxStep_ = 1.0f;
    int sizeX_ = 0;
    int sizeZ_ = 0;
};

}  // namespace Voltrik::Components
